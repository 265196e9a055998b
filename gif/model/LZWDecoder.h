#pragma once

#include <cstdint>
#include <span>

namespace pixmoor {

class TGIFItem;
class TStream;

// Decodes one frame's Image Data (minimum code size, data sub-blocks, terminator) from
// the stream position into pixels, in the order the codes give them. The pixels hold the
// fill value on entry; those the data does not reach keep it. Warnings go to the
// reporter.
void DecodeLZW(TStream& stream, TGIFItem& reporter, std::span<std::uint8_t> pixels,
               std::uint8_t fill);

}  // namespace pixmoor
