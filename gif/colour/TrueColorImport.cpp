/*
 * Copies a 24-bit bitmap into a frame's local table and pixel indices, with no colour reduction.
 */
#include "gif/colour/TrueColorImport.h"

#include <cstdint>

#include "gif/colour/ColorSlotCache.h"
#include "gif/colour/DIBReader.h"
#include "gif/colour/ImportProgress.h"
#include "gif/model/GIFSubImage.h"

namespace pixmoor {

void ImportTrueColorRows(TGIFSubImage& frame, TDIBReader& reader) {
    TGIFLocalColorMap& colors = frame.LocalColors();
    colors.MakeEmpty();
    TColorSlotCache cache;
    const int width = frame.FrameWidth();
    for (int row = 0; row < frame.FrameHeight(); ++row) {
        ReportConvertingRow(frame, row);
        const std::uint8_t* source = reader.BitmapRow(row);
        std::uint8_t* target = frame.RowAt(row);
        for (int x = 0; x < width; ++x, source += 3) {
            // Each source pixel is three bytes, in blue, green, red order.
            const TColor color = RGB(source[2], source[1], source[0]);
            // The cache answers repeated colours without the table's linear search. On a miss the
            // colour is added, and AddColor raises on the 257th distinct colour.
            std::optional<int> index = cache.Find(color);
            if (!index) {
                index = colors.AddUniqueColor(color);
                cache.Store(color, *index);
            }
            target[x] = static_cast<std::uint8_t>(*index);
        }
    }
}

}  // namespace pixmoor
