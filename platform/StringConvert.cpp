/*
 * Parses a user's whole number with std::from_chars after trimming spaces, and folds ASCII letters
 * to lower case.
 */
#include "platform/StringConvert.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/PlatformTexts.h"

namespace pixmoor {

int StrToInt(const std::string& text) {
    // Only spaces are trimmed, not tabs. Empty or all-space text leaves first at npos and falls
    // through to the error.
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    if (first != std::string::npos) {
        // from_chars takes a leading '-' but not '+', so a plus is skipped by hand. The check
        // below then refuses "+-5", which would otherwise parse as -5.
        const bool plus = text[first] == '+';
        const char* begin = text.data() + first + (plus ? 1 : 0);
        const char* end = text.data() + last + 1;
        int value = 0;
        const auto [stop, error] = std::from_chars(begin, end, value);
        // An overflow reports result_out_of_range, and stop short of end refuses trailing
        // characters, as in "12a".
        if (error == std::errc() && stop == end && !(plus && *begin == '-')) {
            return value;
        }
    }
    throw EConvertError(Format(texts::InvalidInteger, text));
}

std::string LowerCase(std::string text) {
    // The cast to unsigned char keeps bytes above 127 within the range std::tolower accepts.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace pixmoor
