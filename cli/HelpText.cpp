/*
 * Word-wraps help text to HelpWidth columns. First the text is split into words, with bracketed
 * groups kept whole. Then words are packed greedily onto lines, starting a new line, after the
 * prefix, whenever the next word would not fit.
 */
#include "cli/HelpText.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace pixmoor::cli {

namespace {

// The text split at blanks, a bracketed part kept whole.
std::vector<std::string> HelpWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream blanks(text);
    std::string word;
    // How many '[' are still open. While it is above zero, each word joins the previous one.
    int depth = 0;
    while (blanks >> word) {
        if (depth > 0) {
            words.back() += " " + word;
        } else {
            words.push_back(word);
        }
        for (const char c : word) {
            // For example, "[--filter" raises depth to 1, so "bilinear|smooth]" joins it and
            // closes it.
            depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        }
        // Clamped so a stray ']' cannot drive depth below zero.
        depth = std::max(depth, 0);
    }
    return words;
}

}  // namespace

std::string FillHelpLines(const std::string& text, const std::string& firstPrefix,
                          const std::string& prefix) {
    std::string filled;
    std::string line = firstPrefix;
    bool lineEmpty = true;
    for (const std::string& word : HelpWords(text)) {
        // A word never starts a new line when the current one is empty, so an overlong word stays
        // on its own line.
        if (!lineEmpty && line.size() + 1 + word.size() > HelpWidth) {
            filled += line + "\n";
            line = prefix;
            lineEmpty = true;
        }
        line += (lineEmpty ? "" : " ") + word;
        lineEmpty = false;
    }
    // The last line is always added, so empty text gives firstPrefix and a newline.
    return filled + line + "\n";
}

}  // namespace pixmoor::cli
