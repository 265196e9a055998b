#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Color.h"

namespace pixmoor {

// A colour as a web page writes it, "RRGGBB" in hexadecimal: how pixmoor-cli's
// --background takes it and the wizard's settings keep it.
std::string ColorText(TColor color);
// The colour of six hexadecimal digits; none for any other text.
std::optional<TColor> ColorFromText(std::string_view text);

}  // namespace pixmoor
