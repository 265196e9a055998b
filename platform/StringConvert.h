#pragma once

#include <string>

namespace pixmoor {

// A whole number typed by the user: optional leading and trailing blanks, an optional
// sign and decimal digits within the int range. Anything else raises EConvertError
// "'%s' is not a valid integer value" with the text as given.
int StrToInt(const std::string& text);

// The text with its ASCII letters in lower case, as file extensions are compared.
std::string LowerCase(std::string text);

}  // namespace pixmoor
