// Avatars of large photos by pixmoor-cli beside libvips' vipsthumbnail (and ImageMagick's
// convert for the small photo), each run as a whole program in the same process and
// interleaved with its peers, so both meet the same load. For each it reports the median
// wall time, CPU time and peak resident memory over the runs, and how many times better
// ours is (the peer's figure divided by ours).
//
//   photo_avatar_bench [--runs N] [--batch]
//
// The photos are made on the spot (9500 x 6750 and 4750 x 3375 pixels, photo-like
// texture, 4:2:0 at quality 90; and a 6000 x 4000 PNG of 8-bit colour) in a temporary
// folder. --batch adds 100 photos of 12 MP
// shrunk in one go, ours with --out-dir, vipsthumbnail as two programs with half each,
// so both use both cores. The start of the program (--help beside /bin/true) is timed
// over 50 starts in a row per run. A missing peer is skipped with a message.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/support/ChildRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SyntheticJpeg.h"
#include "tests/support/SyntheticPng.h"

namespace pixmoor {
namespace {

using bench::TChildUsage;
using bench::TCommand;

// One program run (or a few at once) that the benchmark times. A job of a millisecond is
// run Repeats times in a row and its figures are those of one run: a single start that
// short is mostly the noise of whatever ran just before it.
struct TJob {
    std::string Name;
    std::vector<TCommand> Commands;
    int Repeats = 1;
};

struct TComparison {
    std::string Label;
    std::string Ours;
    std::string Peer;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

bool Installed(const TCommand& probe) {
    return bench::RunChild(probe).Succeeded;
}

class TBench {
public:
    explicit TBench(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    void Add(TJob job) { m_jobs.push_back(std::move(job)); }

    // Every job once per round, rounds after one another.
    void Run(int rounds) {
        for (int round = 0; round < rounds; ++round) {
            for (const TJob& job : m_jobs) {
                RunJob(job);
            }
            std::fprintf(stderr, "round %d of %d done\n", round + 1, rounds);
        }
    }

    void PrintFigures() const {
        std::printf("\n%-34s %10s %10s %10s\n", "median of the runs", "wall s", "CPU s", "peak MB");
        for (const TJob& job : m_jobs) {
            if (!Measured(job.Name)) {
                continue;
            }
            std::printf("%-34s %10.4f %10.4f %10.1f\n", job.Name.c_str(), Wall(job.Name),
                        Cpu(job.Name), Peak(job.Name));
        }
    }

    void PrintComparisons(const std::vector<TComparison>& comparisons) const {
        std::printf("\nHow many times better than the peer (peer's figure / ours):\n");
        std::printf("%-44s %8s %8s %8s\n", "", "wall", "CPU", "memory");
        for (const TComparison& c : comparisons) {
            if (!Measured(c.Ours) || !Measured(c.Peer)) {
                std::printf("%-44s not measured\n", c.Label.c_str());
                continue;
            }
            std::printf("%-44s %7.2fx %7.2fx %7.2fx\n", c.Label.c_str(),
                        Wall(c.Peer) / Wall(c.Ours), Cpu(c.Peer) / Cpu(c.Ours),
                        Peak(c.Peer) / Peak(c.Ours));
        }
    }

    double Peak(const std::string& name) const { return MedianOf(m_peak, name); }

private:
    void RunJob(const TJob& job) {
        TChildUsage total;
        for (int repeat = 0; repeat < job.Repeats; ++repeat) {
            const TChildUsage usage = bench::RunChildren(job.Commands);
            if (!usage.Succeeded) {
                std::printf("  %s failed\n", job.Name.c_str());
                return;
            }
            total.WallSeconds += usage.WallSeconds;
            total.CpuSeconds += usage.CpuSeconds;
            total.PeakKilobytes = std::max(total.PeakKilobytes, usage.PeakKilobytes);
        }
        m_wall[job.Name].push_back(total.WallSeconds / job.Repeats);
        m_cpu[job.Name].push_back(total.CpuSeconds / job.Repeats);
        m_peak[job.Name].push_back(static_cast<double>(total.PeakKilobytes) / 1024);
    }

    bool Measured(const std::string& name) const { return m_wall.contains(name); }
    double Wall(const std::string& name) const { return MedianOf(m_wall, name); }
    double Cpu(const std::string& name) const { return MedianOf(m_cpu, name); }
    static double MedianOf(const std::map<std::string, std::vector<double>>& figures,
                           const std::string& name) {
        const auto found = figures.find(name);
        return found == figures.end() ? 0 : Median(found->second);
    }

    std::filesystem::path m_folder;
    std::vector<TJob> m_jobs;
    std::map<std::string, std::vector<double>> m_wall;
    std::map<std::string, std::vector<double>> m_cpu;
    std::map<std::string, std::vector<double>> m_peak;
};

TCommand Ours(const std::string& source, const std::string& target,
              const std::vector<std::string>& options = {}) {
    TCommand command{PIXMOOR_CLI, "avatar", source, target};
    command.insert(command.end(), options.begin(), options.end());
    return command;
}

// The same avatar: within 102 x 102, JPEG at quality 100, as pixmoor-cli writes by default.
TCommand Vips(const std::string& source, const std::string& target) {
    return {"vipsthumbnail", source, "--size", "102x102", "-o", target + "[Q=100]"};
}

TCommand Convert(const std::string& source, const std::string& target) {
    return {"convert", source, "-resize", "102x102", "-quality", "100", target};
}

struct TOptions {
    int Runs = 5;
    bool Batch = false;
};

TOptions ParseOptions(int argc, char** argv) {
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            options.Runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--batch") == 0) {
            options.Batch = true;
        }
    }
    return options;
}

// Ours with --out-dir over every photo; the peer as two programs with half the photos each.
void AddBatch(TBench& bench, const test::TempDir& folder, bool vips) {
    constexpr int Photos = 100;
    std::vector<std::string> sources;
    std::fprintf(stderr, "making %d photos of 12 MP...\n", Photos);
    for (int i = 0; i < Photos; ++i) {
        const std::string file = folder.File("batch" + std::to_string(i) + ".jpg").string();
        test::WriteSyntheticJpeg(file, 4000 + i, 3000, {.Quality = 85 + i % 10});
        sources.push_back(file);
    }
    std::filesystem::create_directory(folder.File("ours"));
    TCommand ours{PIXMOOR_CLI, "avatar", "--out-dir", folder.File("ours").string()};
    ours.insert(ours.end(), sources.begin(), sources.end());
    bench.Add({"batch of 100 x 12 MP: pixmoor-cli", {ours}});
    if (!vips) {
        return;
    }
    std::vector<TCommand> halves(2, TCommand{"vipsthumbnail", "--size", "102x102", "-o",
                                             folder.File("vips-%s.jpg[Q=100]").string()});
    for (int i = 0; i < Photos; ++i) {
        halves[static_cast<std::size_t>(i % 2)].push_back(sources[static_cast<std::size_t>(i)]);
    }
    bench.Add({"batch of 100 x 12 MP: vipsthumbnail", halves});
}

int Main(int argc, char** argv) {
    const TOptions options = ParseOptions(argc, argv);
    const test::TempDir folder;
    const std::string photo64 = folder.File("photo64.jpg").string();
    const std::string photo16 = folder.File("photo16.jpg").string();
    const std::string picturePng = folder.File("picture24.png").string();
    const std::string harvesters =
        (std::filesystem::path(PIXMOOR_FIXTURES) / "wuffs" / "harvesters.jpeg").string();
    std::fprintf(stderr, "making the photos...\n");
    test::WriteSyntheticJpeg(photo64, 9500, 6750);
    test::WriteSyntheticJpeg(photo16, 4750, 3375);
    test::WriteSyntheticPng(picturePng, 6000, 4000);
    std::printf("64 MP photo: %.1f MB, 16 MP photo: %.1f MB, 24 MP PNG: %.1f MB\n",
                static_cast<double>(std::filesystem::file_size(photo64)) / 1e6,
                static_cast<double>(std::filesystem::file_size(photo16)) / 1e6,
                static_cast<double>(std::filesystem::file_size(picturePng)) / 1e6);
    const auto out = [&folder](const std::string& name) { return folder.File(name).string(); };

    const bool vips = Installed({"vipsthumbnail", "--version"});
    const bool convert = Installed({"convert", "-version"});
    if (!vips) {
        std::printf(
            "vipsthumbnail is not installed (Debian: libvips-tools); no peer for the "
            "photos\n");
    }
    if (!convert) {
        std::printf("ImageMagick's convert is not installed; no peer for harvesters.jpeg\n");
    }

    TBench bench(folder.Path());
    bench.Add({"64 MP: pixmoor-cli", {Ours(photo64, out("ours64.jpg"))}});
    bench.Add({"64 MP smooth: pixmoor-cli",
               {Ours(photo64, out("smooth64.jpg"), {"--filter", "smooth"})}});
    bench.Add({"16 MP: pixmoor-cli", {Ours(photo16, out("ours16.jpg"))}});
    bench.Add({"1 MP harvesters: pixmoor-cli", {Ours(harvesters, out("harvesters.jpg"))}});
    bench.Add({"24 MP PNG: pixmoor-cli", {Ours(picturePng, out("ourspng.jpg"))}});
    constexpr int StartRepeats = 50;
    bench.Add({"--help: pixmoor-cli", {{PIXMOOR_CLI, "--help"}}, StartRepeats});
    bench.Add({"/bin/true", {{"/bin/true"}}, StartRepeats});
    if (vips) {
        bench.Add({"64 MP: vipsthumbnail", {Vips(photo64, out("vips64.jpg"))}});
        bench.Add({"16 MP: vipsthumbnail", {Vips(photo16, out("vips16.jpg"))}});
        bench.Add({"1 MP harvesters: vipsthumbnail", {Vips(harvesters, out("vipsh.jpg"))}});
        bench.Add({"24 MP PNG: vipsthumbnail", {Vips(picturePng, out("vipspng.jpg"))}});
    }
    if (convert) {
        bench.Add({"1 MP harvesters: convert", {Convert(harvesters, out("converth.jpg"))}});
    }
    if (options.Batch) {
        AddBatch(bench, folder, vips);
    }
    bench.Run(options.Runs);
    bench.PrintFigures();
    bench.PrintComparisons({
        {"64 MP avatar vs vipsthumbnail", "64 MP: pixmoor-cli", "64 MP: vipsthumbnail"},
        {"64 MP smooth avatar vs vipsthumbnail", "64 MP smooth: pixmoor-cli",
         "64 MP: vipsthumbnail"},
        {"16 MP avatar vs vipsthumbnail", "16 MP: pixmoor-cli", "16 MP: vipsthumbnail"},
        {"1 MP harvesters vs convert", "1 MP harvesters: pixmoor-cli", "1 MP harvesters: convert"},
        {"1 MP harvesters vs vipsthumbnail", "1 MP harvesters: pixmoor-cli",
         "1 MP harvesters: vipsthumbnail"},
        {"24 MP PNG avatar vs vipsthumbnail", "24 MP PNG: pixmoor-cli", "24 MP PNG: vipsthumbnail"},
        {"batch of 100 x 12 MP vs vipsthumbnail", "batch of 100 x 12 MP: pixmoor-cli",
         "batch of 100 x 12 MP: vipsthumbnail"},
        {"--help vs /bin/true (below 1: slower)", "--help: pixmoor-cli", "/bin/true"},
    });
    std::printf("\nPeak memory of the 64 MP avatar minus the 16 MP one: %.1f MB\n",
                bench.Peak("64 MP: pixmoor-cli") - bench.Peak("16 MP: pixmoor-cli"));
    return 0;
}

}  // namespace
}  // namespace pixmoor

int main(int argc, char** argv) {
    return pixmoor::Main(argc, argv);
}
