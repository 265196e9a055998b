/*
 * Entry point of the command-line tool. The table of commands holds each one's name, usage forms
 * (one a line), summary and handler, and drives both the help text and the dispatch. main answers
 * help and version itself, finds the command by its first word, and runs it with the remaining
 * words inside the picture-format scope. Usage errors print the message and the command's usage
 * and exit 2; other errors print one line and exit 1.
 */
#include <array>
#include <cstring>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/PictureFormats.h"
#include "app/core/Version.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/HelpText.h"
#include "cli/Messages.h"
#include "platform/PixelBudget.h"

namespace {

using pixmoor::cli::Command;

// The avatar first: it is what most people come for.
constexpr std::array commands{
    Command{"avatar",
            "avatar SRC DEST [--max WxH] [--quality N] [--transparent] [--max-bytes N] "
            "[--filter bilinear|smooth] [--animate] [--no-auto-orient] [--background RRGGBB] "
            "[--square] [--crop WxH+X+Y]\navatar SRC... --out-dir DIR "
            "[--format jpg|gif|png|webp] [the same options]",
            "the wizard's whole road: convert SRC and save DEST by its extension as the wizard "
            "saves (.jpg, .jpeg, .gif, .png or .webp; quality 1..100, default 100; GIF: octree "
            "above 75, web cube and optimizer at 75 or below; PNG: lossless, a palette when 256 "
            "colours do; WebP: lossy at the quality); SRC must pass the wizard's trial load; a "
            "source with alpha keeps it in PNG and WebP, is clear below half alpha in GIF and "
            "is shown over --background (default ffffff, white) in JPEG; --max above 150 is "
            "brought to 150 as the wizard does; --transparent as the Transparent box; "
            "--max-bytes the largest file allowed, in bytes or with K in KB of 1024 bytes as "
            "the wizard's Size limit (the best quality, or for GIF and PNG the most colours, "
            "that fits; what it gave up is said on stderr); --filter smooth averages instead of "
            "sampling when shrinking; --animate keeps the animation of an animated GIF or WebP "
            "source in a .gif avatar (within --max-bytes by fewer colours, then fewer frames, "
            "saying what it gave up); --square and --crop as for resize, on every frame of an "
            "animation; with --out-dir every SRC becomes DIR/NAME.jpg (or .gif, .png, .webp), "
            "on every core",
            pixmoor::cli::RunAvatar},
    Command{"decode", "decode SRC OUT.bmp [--no-auto-orient]",
            "load SRC as the wizard loads a source and write the working bitmap as BMP",
            pixmoor::cli::RunDecode},
    Command{"info", "info FILE [--json]",
            "what the file holds: format, size, pixel format and, for GIF, its frames",
            pixmoor::cli::RunInfo},
    Command{"resize",
            "resize SRC OUT.bmp [--max WxH] [--filter bilinear|smooth] [--no-auto-orient] "
            "[--square] [--crop WxH+X+Y]",
            "decode, then fit and resample as the wizard converts (default 102x102, above 150 "
            "brought to 150); write the avatar bitmap as BMP; --filter smooth averages instead "
            "of sampling when shrinking; --crop keeps only that rectangle of the upright source "
            "(W x H pixels from column X, row Y; one not inside the picture is wrong usage), "
            "--square the largest centred square of it (an odd extra row or column is cut from "
            "the bottom or right), both before fitting",
            pixmoor::cli::RunResize},
    Command{"copy", "copy IN.gif OUT.gif [--coding lzw|rle]",
            "load a GIF document and write it back unchanged with the chosen pixel coder",
            pixmoor::cli::RunCopy},
    Command{"gif",
            "gif SRC OUT.gif [--reduction KIND] [--dither KIND] [--depth N] [--coding lzw|rle] "
            "[--tidy N] [--transparent] [--no-auto-orient]",
            "import SRC's working bitmap into a new GIF with those settings, optionally tidy it "
            "(options 0..31), write it; --transparent makes the bottom-left colour transparent. "
            "KIND for --reduction: none, system20, halftone, system-gray, bw, gray, webcube "
            "(default), octree, octree-system; for --dither: nearest (default), floyd-steinberg, "
            "stucki, sierra, jjn, stevenson-arce, burkes",
            pixmoor::cli::RunGif},
    Command{"frames", "frames IN.gif OUTDIR [--max-output MB]",
            "play one pass of the animation on a white screen and write the picture after "
            "every frame as OUTDIR/frame-0001.bmp, frame-0002.bmp, ... (24-bit BMP); refused "
            "before writing when the frames would take more than --max-output megabytes "
            "(default 1024)",
            pixmoor::cli::RunFrames},
};

// The usage forms of a command, one a line in its Usage.
std::vector<std::string> UsageForms(const Command& command) {
    std::vector<std::string> forms;
    // Splitting on newlines gives avatar its two forms; a Usage without a newline is one form, and
    // no empty form follows the last line.
    std::istringstream lines(command.Usage);
    for (std::string form; std::getline(lines, form);) {
        forms.push_back(form);
    }
    return forms;
}

void PrintHelp(std::ostream& out) {
    using pixmoor::cli::FillHelpLines;
    // The help goes to the given stream, so the same text serves --help on stdout and a bare call
    // on stderr.
    out << "pixmoor-cli: turn pictures into forum avatars without a window\n\n"
           "usage: pixmoor-cli COMMAND ARGUMENTS\n\n";
    for (const Command& command : commands) {
        for (const std::string& form : UsageForms(command)) {
            // Every form of a command is listed before its summary, which is indented further than
            // the forms.
            out << FillHelpLines(form, "  ", "    ");
        }
        out << FillHelpLines(command.Summary, "      ", "      ");
    }
    // The budget is spelled from DefaultPixelBudget, so the help follows that constant instead of
    // repeating a number.
    out << "\n  --version\n      the program's version\n\n"
        << FillHelpLines(
               "SRC is BMP, ICO, WMF, EMF, JPEG, GIF, PNG, WebP, AVIF or HEIC. A photo "
               "taken turned or mirrored is made upright unless --no-auto-orient is "
               "given. A picture may have at most " +
                   std::to_string(pixmoor::DefaultPixelBudget) +
                   " pixels; --max-pixels N sets another budget.",
               "", "")
        << "\n"
        << FillHelpLines(
               "Options take their value as --name value or --name=value; COMMAND "
               "--help shows one command's usage; -- ends the options. Errors print "
               "one line on stderr and exit 1; wrong usage exits 2.",
               "", "");
}

// "usage: pixmoor-cli " and each of the command's usage forms.
void PrintUsage(std::ostream& out, const Command& command) {
    // Each form goes on under "pixmoor-cli", a little indented.
    constexpr std::size_t continuationIndent = 11;
    // Only the first form starts with "usage:"; later forms get seven spaces in its place, so
    // every "pixmoor-cli" lines up in one column, and continuation lines sit four columns further
    // in (7 + 4 = 11).
    std::string lead = "usage: pixmoor-cli ";
    for (const std::string& form : UsageForms(command)) {
        out << pixmoor::cli::FillHelpLines(form, lead, std::string(continuationIndent, ' '));
        lead = "       pixmoor-cli ";
    }
}

// The command's usage, then, after a blank line, what it does.
void PrintCommandHelp(std::ostream& out, const Command& command) {
    PrintUsage(out, command);
    out << "\n" << pixmoor::cli::FillHelpLines(command.Summary, "    ", "    ");
}

bool AsksForHelp(const std::string& word) {
    // Three spellings count, so "pixmoor-cli help" and "pixmoor-cli gif -h" work like --help.
    return word == "--help" || word == "-h" || word == "help";
}

// A linear search of the table by exact, case-sensitive name; nullptr when no command has that
// name.
const Command* FindCommand(const std::string& name) {
    for (const Command& command : commands) {
        if (name == command.Name) {
            return &command;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // argv[0] is the program's own path and is left out; with an argc of 1 the vector is empty.
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty()) {
        // No arguments at all is wrong usage: the help goes to stderr and the exit status is 2,
        // unlike help that was asked for.
        PrintHelp(std::cerr);
        return 2;
    }
    if (AsksForHelp(words[0])) {
        PrintHelp(std::cout);
        return 0;
    }
    if (words[0] == "--version") {
        std::cout << "pixmoor-cli " << pixmoor::ProgramVersion << "\n";
        return 0;
    }
    using pixmoor::cli::ProgramPrefix;
    const Command* command = FindCommand(words[0]);
    // An unknown name is wrong usage (exit 2); it is escaped with OneLine because it comes
    // straight from the command line.
    if (command == nullptr) {
        std::cerr << ProgramPrefix << "unknown command \"" << pixmoor::cli::OneLine(words[0])
                  << "\" (try --help)\n";
        return 2;
    }
    // A command's help is recognised only as the second word, so "resize a.jpg --help" is handed
    // to RunResize.
    if (words.size() > 1 && AsksForHelp(words[1])) {
        PrintCommandHelp(std::cout, *command);
        return 0;
    }
    // The format scope is made only on the path that runs a command, and outside the try, so it
    // lives until main returns, after either handler has printed.
    const pixmoor::PictureFormatsScope formats;
    try {
        // The command sees its arguments without its own name; its return value is the exit
        // status.
        return command->Run(std::vector<std::string>(words.begin() + 1, words.end()));
    } catch (const pixmoor::cli::UsageError& error) {
        std::cerr << ProgramPrefix << pixmoor::cli::OneLine(error.what()) << "\n";
        PrintUsage(std::cerr, *command);
        return 2;
    } catch (const std::exception& error) {
        // ErrorMessage may join two texts; OneLine keeps the joined result on one line.
        std::cerr << ProgramPrefix << pixmoor::cli::OneLine(pixmoor::cli::ErrorMessage(error))
                  << "\n";
        return 1;
    }
}
