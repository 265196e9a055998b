// Whole runs of pixmoor-cli, each beside a peer program run the same way in the same
// process: the avatar road beside ImageMagick's convert making the same 102 x 102 file
// (skipped with a message where ImageMagick is not installed), and the floor of a start
// beside /bin/true: --help and `info` on a small BMP, which load neither Qt nor the photo
// codecs, and on an icon, which loads the Qt module on first use (`info` writes no file,
// whose safe saving would time the disk). Programs are started directly, without a shell,
// with their output thrown away.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/PeerRatio.h"
#include "bench/support/Programs.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using bench::TCommand;

bool ImageMagickInstalled() {
    return bench::Installed({"convert", "-version"});
}

std::string Fixture(const char* name) {
    return (std::filesystem::path(PIXMOOR_FIXTURES) / "wuffs" / name).string();
}

// Runs the command made for a fresh output file in a folder of its own.
template <class MakeCommand>
void TimeCommand(benchmark::State& state, const char* output, MakeCommand make) {
    const test::TempDir folder;
    bench::TimeCommand(state, make(folder.File(output).string()));
}

void PixmoorAvatar(benchmark::State& state, const char* source, const char* output) {
    TimeCommand(state, output, [source](const std::string& target) {
        return TCommand{PIXMOOR_CLI, "avatar", Fixture(source), target};
    });
}

void ConvertResize(benchmark::State& state, const char* source, const char* output) {
    if (!ImageMagickInstalled()) {
        state.SkipWithError("ImageMagick's convert is not installed; no peer to compare with");
        return;
    }
    TimeCommand(state, output, [source](const std::string& target) {
        return TCommand{"convert", Fixture(source), "-resize", "102x102", target};
    });
}

void PixmoorHelp(benchmark::State& state) {
    TimeCommand(state, "unused", [](const std::string&) {
        return TCommand{PIXMOOR_CLI, "--help"};
    });
}

void PixmoorInfo(benchmark::State& state, const std::string& source) {
    TimeCommand(state, "unused", [&source](const std::string&) {
        return TCommand{PIXMOOR_CLI, "info", source};
    });
}

void True(benchmark::State& state) {
    TimeCommand(state, "unused", [](const std::string&) { return TCommand{"/bin/true"}; });
}

struct TAvatarCase {
    const char* Label;
    const char* Source;
    const char* Output;
};

constexpr TAvatarCase AvatarCases[] = {{"jpeg-to-jpg", "harvesters.jpeg", "avatar.jpg"},
                                       {"jpeg-to-gif", "harvesters.jpeg", "avatar.gif"},
                                       {"gif-to-gif", "harvesters.gif", "avatar.gif"}};

std::vector<bench::TPeerPair> RegisterAll() {
    std::vector<bench::TPeerPair> pairs;
    for (const TAvatarCase& avatar : AvatarCases) {
        const std::string ours = std::string("PixmoorAvatar/") + avatar.Label;
        const std::string peer = std::string("ConvertResize/") + avatar.Label;
        benchmark::RegisterBenchmark(ours.c_str(), PixmoorAvatar, avatar.Source, avatar.Output)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(peer.c_str(), ConvertResize, avatar.Source, avatar.Output)
            ->Unit(benchmark::kMillisecond);
        pairs.push_back({std::string("avatar ") + avatar.Label + " vs convert", ours, peer});
    }
    benchmark::RegisterBenchmark("PixmoorHelp", PixmoorHelp)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PixmoorInfo/bmp", PixmoorInfo, Fixture("hat.bmp"))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PixmoorInfo/ico", PixmoorInfo,
                                 test::OwnFixturePath("icon-png256.ico").string())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("True", True)->Unit(benchmark::kMillisecond);
    // Below 1: how many times /bin/true fits into the start of pixmoor-cli.
    pairs.push_back({"--help vs /bin/true", "PixmoorHelp", "True"});
    pairs.push_back({"info .bmp vs /bin/true", "PixmoorInfo/bmp", "True"});
    pairs.push_back({"info .ico (loads Qt) vs /bin/true", "PixmoorInfo/ico", "True"});
    return pairs;
}

}  // namespace
}  // namespace pixmoor

int main(int argc, char** argv) {
    return pixmoor::bench::RunWithRatios(argc, argv, pixmoor::RegisterAll());
}
