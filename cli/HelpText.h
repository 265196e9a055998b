#pragma once

#include <cstddef>
#include <string>

namespace pixmoor::cli {

// The columns a help text fits in, as a terminal's default width.
inline constexpr std::size_t HelpWidth = 80;

// The text's lines filled to HelpWidth columns: the first after firstPrefix, every other
// after prefix. Lines break only between words, and a bracketed part such as
// "[--filter bilinear|smooth]" counts as one word, so an option never parts from its value.
// A word longer than a line stands on a line of its own.
std::string FillHelpLines(const std::string& text, const std::string& firstPrefix,
                          const std::string& prefix);

}  // namespace pixmoor::cli
