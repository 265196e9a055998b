/*
 * Writes the one byte that ends a GIF stream, and checks that byte when reading.
 */
#include "gif/model/GIFTrailer.h"

#include "gif/model/GIFFormat.h"
#include "gif/model/GIFStreamUtils.h"
#include "gif/model/GIFTexts.h"

namespace pixmoor {

void TGIFTrailer::SaveToStream(TStream& stream) {
    stream.WriteByte(gifformat::Trailer);
}

void TGIFTrailer::LoadFromStream(TStream& stream) {
    // An empty result at the end of the stream skips the check, so only a wrong byte warns.
    const std::optional<std::uint8_t> value = ReadOptionalByte(stream);
    if (value && *value != gifformat::Trailer) {
        ReportWarning(1, giftexts::InvalidTrailer);
    }
}

}  // namespace pixmoor
