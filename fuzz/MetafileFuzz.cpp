// Fuzz target for the WMF and the EMF player (one program each, with its own corpus):
// any bytes load and draw, or fail with EInvalidGraphic.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"
#include "platform/metafile/Metafile.h"

namespace {

// Drawing is clipped to the bitmap, so a small one keeps each run fast while every record
// is still played.
constexpr int MaxSide = 128;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pixmoor::TMemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    pixmoor::TMetafile metafile;
    try {
        metafile.LoadFromStream(stream);
        pixmoor::TBitmap bitmap;
        bitmap.SetSize(std::min(metafile.Width(), MaxSide), std::min(metafile.Height(), MaxSide));
        bitmap.Canvas().Draw(0, 0, metafile);
    } catch (const pixmoor::EInvalidGraphic&) {
        return 0;
    }
    return 0;
}
