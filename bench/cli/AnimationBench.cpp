// The animated avatar beside gifsicle and ImageMagick doing the same job on the same
// animations: two real ones (muybridge.gif, and gifplayer-muybridge.gif, whose first
// frame is black) and two made here (a photographic pan, a cartoon with transparency and
// disposal 2). First a table of quality and size: the mean PSNR of the composed frames
// against an area-averaged shrink of the composed source frames, and the bytes, for
// gifsicle's --resize-fit 102x102 -O3, ours with either filter, and ImageMagick's
// -coalesce -resize 102x102; then ours within gifsicle's own size, and everyone under a
// byte limit of 0.6 x gifsicle's size, gifsicle's best found by searching --colors and
// --lossy. Then what giving up colours or frames costs ours (the measurements behind the
// byte limit's search). Last the time of whole runs of each program, as ratios of the
// processor time each program used. A peer that is not installed is skipped with a
// message.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/core/PictureFormats.h"
#include "app/core/animation/AnimationEncoding.h"
#include "app/core/animation/AnimationSource.h"
#include "app/core/animation/FrameThinning.h"
#include "bench/cli/AnimationQuality.h"
#include "bench/cli/MadeAnimations.h"
#include "bench/support/PeerRatio.h"
#include "bench/support/Programs.h"
#include "platform/Stream.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using bench::TCommand;

constexpr const char* Fit = "102x102";
constexpr double LimitShare = 0.6;
constexpr int GifsicleColors[] = {256, 128, 64, 32, 16, 8, 4, 2};
constexpr int GifsicleLossiness[] = {0, 20, 40, 60, 80, 120, 160, 200};
constexpr const char* Filters[] = {"bilinear", "smooth"};

bool GifsicleInstalled() {
    return bench::Installed({"gifsicle", "--version"});
}

bool ImageMagickInstalled() {
    return bench::Installed({"convert", "-version"});
}

struct TCase {
    std::string Label;
    std::string Source;
};

TCommand Pixmoor(const TCase& animation, const char* filter, const std::string& output,
                 std::optional<std::size_t> maxBytes = std::nullopt) {
    TCommand command{PIXMOOR_CLI, "avatar", animation.Source, output, "--animate",
                     "--filter",  filter};
    if (maxBytes) {
        command.insert(command.end(), {"--max-bytes", std::to_string(*maxBytes)});
    }
    return command;
}

TCommand Gifsicle(const TCase& animation, const std::string& output, int colors = 256,
                  int lossiness = 0) {
    TCommand command{"gifsicle", "--resize-fit", Fit, "-O3", animation.Source, "-o", output};
    if (colors < 256) {
        command.insert(command.end(), {"--colors", std::to_string(colors)});
    }
    if (lossiness > 0) {
        command.push_back("--lossy=" + std::to_string(lossiness));
    }
    return command;
}

TCommand ImageMagick(const TCase& animation, const std::string& output) {
    return {"convert", animation.Source, "-coalesce", "-resize", Fit, output};
}

struct TOutcome {
    bool Made = false;
    std::size_t Bytes = 0;
    double Psnr = 0;
};

TOutcome Measure(bench::TQualityJudge& judge, const TCommand& command, const std::string& output) {
    std::filesystem::remove(output);
    if (!bench::RunCommand(command) || !std::filesystem::exists(output)) {
        return {};
    }
    return {true, static_cast<std::size_t>(std::filesystem::file_size(output)),
            judge.MeanPsnr(bench::ShowAnimation(output))};
}

void PrintOutcome(const char* who, const TOutcome& outcome, const TOutcome& gifsicle) {
    if (!outcome.Made) {
        std::printf("    %-34s not made\n", who);
        return;
    }
    std::printf("    %-34s %7.2f dB %8zu bytes", who, outcome.Psnr, outcome.Bytes);
    if (gifsicle.Made && &outcome != &gifsicle) {
        std::printf("   %+6.2f dB  %5.2fx the bytes", outcome.Psnr - gifsicle.Psnr,
                    static_cast<double>(outcome.Bytes) / static_cast<double>(gifsicle.Bytes));
    }
    std::printf("\n");
}

// gifsicle's highest PSNR within the limit over its colour counts and lossiness.
TOutcome GifsicleBest(bench::TQualityJudge& judge, const TCase& animation, std::size_t limit,
                      const std::string& output) {
    TOutcome best;
    for (const int colors : GifsicleColors) {
        for (const int lossiness : GifsicleLossiness) {
            const TOutcome outcome =
                Measure(judge, Gifsicle(animation, output, colors, lossiness), output);
            if (outcome.Made && outcome.Bytes <= limit &&
                (!best.Made || outcome.Psnr > best.Psnr)) {
                best = outcome;
            }
        }
    }
    return best;
}

void PrintQuality(const TCase& animation, const test::TempDir& folder) {
    bench::TQualityJudge judge(bench::ShowAnimation(animation.Source));
    const bench::TShownAnimation& source = judge.Source();
    const std::string output = folder.File("measured.gif").string();
    std::printf("\n%s (%d x %d, %zu frames)\n", animation.Label.c_str(), source.Width,
                source.Height, source.Pictures.size());
    TOutcome gifsicle;
    if (GifsicleInstalled()) {
        gifsicle = Measure(judge, Gifsicle(animation, output), output);
        PrintOutcome("gifsicle --resize-fit -O3", gifsicle, gifsicle);
    } else {
        std::printf("    gifsicle is not installed; no peer to compare with\n");
    }
    for (const char* filter : Filters) {
        PrintOutcome((std::string("pixmoor --animate --filter ") + filter).c_str(),
                     Measure(judge, Pixmoor(animation, filter, output), output), gifsicle);
    }
    if (ImageMagickInstalled()) {
        PrintOutcome("convert -coalesce -resize",
                     Measure(judge, ImageMagick(animation, output), output), gifsicle);
    }
    if (!gifsicle.Made) {
        return;
    }
    std::printf("  within gifsicle's own %zu bytes, at least its quality:\n", gifsicle.Bytes);
    for (const char* filter : Filters) {
        PrintOutcome((std::string("pixmoor --max-bytes --filter ") + filter).c_str(),
                     Measure(judge, Pixmoor(animation, filter, output, gifsicle.Bytes), output),
                     gifsicle);
    }
    const auto limit = static_cast<std::size_t>(LimitShare * static_cast<double>(gifsicle.Bytes));
    std::printf("  within %zu bytes (0.6 x gifsicle's):\n", limit);
    const TOutcome best = GifsicleBest(judge, animation, limit, output);
    PrintOutcome("gifsicle best (--colors, --lossy)", best, best);
    for (const char* filter : Filters) {
        PrintOutcome((std::string("pixmoor --max-bytes --filter ") + filter).c_str(),
                     Measure(judge, Pixmoor(animation, filter, output, limit), output), best);
    }
}

// What each way of giving up costs, the measurements behind the order in which a byte
// limit gives things up: the animation at the avatar's size (smooth filter) coded with
// fewer colours and with fewer frames, each as PSNR and bytes.
void PrintGivingUp(const TCase& animation, const test::TempDir& folder) {
    constexpr int Colors[] = {256, 128, 64, 32, 16, 8, 4};
    constexpr double Kept[] = {1.0, 0.75, 0.5, 1.0 / 3, 0.25};
    bench::TQualityJudge judge(bench::ShowAnimation(animation.Source));
    const std::unique_ptr<TAnimationReader> reader = OpenAnimation(animation.Source);
    const TAvatarAnimation full = ReadAvatarAnimation(*reader, 102, 102, TShrinkFilter::Smooth);
    const std::string output = folder.File("given-up.gif").string();
    std::printf("\n%s: PSNR dB / bytes by colours (rows) and share of frames kept\n       ",
                animation.Label.c_str());
    for (const double kept : Kept) {
        std::printf("  %15.0f%%", kept * 100);
    }
    std::printf("\n");
    for (const int colors : Colors) {
        std::printf("  %4d ", colors);
        for (const double kept : Kept) {
            const TAvatarAnimation thinned = KeepFrames(
                full,
                FramesToKeep(full, static_cast<std::size_t>(std::ceil(kept * full.Frames.size()))));
            TMemoryStream file(EncodeAnimation(thinned, {TAnimationColors::Octree, colors}));
            file.SaveToFile(output);
            std::printf("  %6.2f / %7lld", judge.MeanPsnr(bench::ShowAnimation(output)),
                        static_cast<long long>(file.Size()));
        }
        std::printf("\n");
    }
}

void TimePixmoor(benchmark::State& state, TCase animation, const char* filter, std::string output) {
    bench::TimeCommand(state, Pixmoor(animation, filter, output));
}

void TimeGifsicle(benchmark::State& state, TCase animation, std::string output) {
    if (!GifsicleInstalled()) {
        state.SkipWithError("gifsicle is not installed; no peer to compare with");
        return;
    }
    bench::TimeCommand(state, Gifsicle(animation, output));
}

void TimeImageMagick(benchmark::State& state, TCase animation, std::string output) {
    if (!ImageMagickInstalled()) {
        state.SkipWithError("ImageMagick's convert is not installed; no peer to compare with");
        return;
    }
    bench::TimeCommand(state, ImageMagick(animation, output));
}

std::vector<bench::TPeerPair> RegisterTimes(const std::vector<TCase>& cases,
                                            const test::TempDir& folder) {
    std::vector<bench::TPeerPair> pairs;
    const std::string output = folder.File("timed.gif").string();
    for (const TCase& animation : cases) {
        const std::string gifsicle = "Gifsicle/" + animation.Label;
        const std::string magick = "ImageMagick/" + animation.Label;
        benchmark::RegisterBenchmark(gifsicle.c_str(), TimeGifsicle, animation, output)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        benchmark::RegisterBenchmark(magick.c_str(), TimeImageMagick, animation, output)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        for (const char* filter : Filters) {
            const std::string ours = "Pixmoor/" + animation.Label + "/" + filter;
            benchmark::RegisterBenchmark(ours.c_str(), TimePixmoor, animation, filter, output)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
            // Benchmarks timed by hand carry this in their names.
            const std::string timed = "/manual_time";
            pairs.push_back(
                {animation.Label + " " + filter + " vs gifsicle", ours + timed, gifsicle + timed});
            pairs.push_back(
                {animation.Label + " " + filter + " vs convert", ours + timed, magick + timed});
        }
    }
    return pairs;
}

std::string Fixture(const char* name) {
    return (std::filesystem::path(PIXMOOR_FIXTURES) / "wuffs" / name).string();
}

}  // namespace
}  // namespace pixmoor

int main(int argc, char** argv) {
    using namespace pixmoor;
    const PictureFormatsScope formats;
    const test::TempDir folder;
    const std::string pan = folder.File("pan.gif").string();
    const std::string cartoon = folder.File("cartoon.gif").string();
    bench::WritePan(pan);
    bench::WriteCartoon(cartoon);
    const std::vector<TCase> cases{{"muybridge", Fixture("muybridge.gif")},
                                   {"gifplayer-muybridge", Fixture("gifplayer-muybridge.gif")},
                                   {"pan", pan},
                                   {"cartoon", cartoon}};
    std::printf("Mean PSNR against an area-averaged shrink of the source, and bytes:\n");
    for (const TCase& animation : cases) {
        PrintQuality(animation, folder);
    }
    for (const TCase& animation : cases) {
        PrintGivingUp(animation, folder);
    }
    std::printf("\n");
    return bench::RunWithRatios(argc, argv, RegisterTimes(cases, folder));
}
