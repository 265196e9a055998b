/*
 * Test helpers that run libjpeg-turbo's cjpeg and djpeg as child processes, and that write and
 * read PPM and PGM files by hand so reference results can be compared with the program's own
 * decoding. RunDjpeg and RunCjpeg build the command line through RunTool and Run, which reports a
 * failing exit as an exception. WritePpm, ReadPnm and ReadBytes move image data and raw file bytes
 * between files and memory.
 */
#include "tests/jpeg/JpegTools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pixmoor::test {

namespace {

// Runs a program without a shell, its output discarded; raises unless it exits with 0,
// or with 2, which the libjpeg tools use for "finished with warnings".
void Run(const char* program, std::vector<std::string> words) {
    // The program path becomes argv[0]. The argv pointers point into words, so words must not
    // change after they are taken.
    words.insert(words.begin(), program);
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are opened on /dev/null in the child, which discards the tool's output
    // and error text.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int status = -1;
    // If the spawn fails, no child is waited for and status keeps -1, which the check below does
    // not treat as a normal exit, so the run raises.
    if (posix_spawn(&child, program, &actions, nullptr, argv.data(), environ) == 0) {
        waitpid(child, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    // A child that ended by a signal, not by an exit, gets code -1 and so also fails.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code != 0 && code != 2) {
        throw std::runtime_error(std::string(program) + " failed");
    }
}

void RunTool(const char* program, std::vector<std::string> switches,
             const std::filesystem::path& input, const std::filesystem::path& output) {
    // The switches come first, then -outfile with the output path, with the input path last on the
    // command line.
    switches.push_back("-outfile");
    switches.push_back(output.string());
    switches.push_back(input.string());
    Run(program, std::move(switches));
}

}  // namespace

void RunDjpeg(const std::vector<std::string>& switches, const std::filesystem::path& input,
              const std::filesystem::path& output) {
    RunTool(PIXMOOR_DJPEG, switches, input, output);
}

void RunCjpeg(const std::vector<std::string>& switches, const std::filesystem::path& input,
              const std::filesystem::path& output) {
    RunTool(PIXMOOR_CJPEG, switches, input, output);
}

void WritePpm(const TBitmap& bitmap, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << bitmap.Width() << " " << bitmap.Height() << "\n255\n";
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            // The bitmap stores each pixel as blue, green, red, so the bytes are reversed into the
            // red, green, blue order of PPM. The loop reads three bytes per pixel, so the bitmap
            // must be 24-bit.
            const char rgb[3] = {static_cast<char>(row[3 * x + 2]),
                                 static_cast<char>(row[3 * x + 1]), static_cast<char>(row[3 * x])};
            out.write(rgb, 3);
        }
    }
}

PnmPicture ReadPnm(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maximum = 0;
    PnmPicture picture;
    in >> magic >> picture.Width >> picture.Height >> maximum;
    in.get();  // the single white-space character before the samples
    const bool gray = magic == "P5";
    // Only binary P5 or P6 files with a maximum of 255 and a positive size are accepted; anything
    // else raises.
    if ((!gray && magic != "P6") || maximum != 255 || picture.Width <= 0 || picture.Height <= 0) {
        throw std::runtime_error("not an 8-bit binary PGM or PPM: " + file.string());
    }
    const std::size_t channels = gray ? 1 : 3;
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(picture.Width) * picture.Height *
                                      channels);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size()));
    if (!in) {
        throw std::runtime_error("cut short: " + file.string());
    }
    // Each pixel takes one sample in PGM, repeated for red, green and blue, or three samples in
    // PPM.
    for (std::size_t at = 0; at < samples.size(); at += channels) {
        const std::uint8_t* p = samples.data() + at;
        picture.Pixels.push_back(gray ? RGB(p[0], p[0], p[0]) : RGB(p[0], p[1], p[2]));
    }
    return picture;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Reads the whole file. A file that cannot be opened yields an empty vector rather than an
    // error.
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace pixmoor::test
