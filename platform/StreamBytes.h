#pragma once

#include <cstdint>
#include <vector>

#include "platform/Stream.h"

namespace pixmoor {

// Everything from the stream's position to its end, for readers that parse a whole file
// in memory. A stream longer than limit raises EInvalidGraphic with invalidText, before
// anything is allocated.
std::vector<std::uint8_t> ReadStreamBytes(TStream& stream, std::int64_t limit,
                                          const char* invalidText);

// How many bytes lie from the stream's position to its end, for readers that decode a
// file as they read it: the same refusal as ReadStreamBytes beyond limit.
std::int64_t StreamBytesWithin(TStream& stream, std::int64_t limit, const char* invalidText);

}  // namespace pixmoor
