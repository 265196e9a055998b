#include "jpeg/DecodeSettings.h"

#include <utility>
#include <vector>

namespace pixmoor::jpeg {

namespace {

constexpr int QuantizedColors = 236;

}  // namespace

void ConfigureDecoding(jpeg_decompress_struct& info, bool eightBitOutput) {
    info.scale_num = 1;
    info.scale_denom = 1;
    info.do_block_smoothing = TRUE;
    // This library's default is the integer DCT; our pictures are decoded with the float one.
    info.dct_method = JDCT_FLOAT;
    if (info.out_color_space == JCS_CMYK) {
        return;
    }
    // Colour output in the bitmap's own byte order; a colour space the library cannot
    // turn into it is refused by the library when decoding starts.
    if (info.out_color_space != JCS_GRAYSCALE) {
        info.out_color_space = JCS_EXT_BGR;
    }
    if (eightBitOutput || info.out_color_space == JCS_GRAYSCALE) {
        info.quantize_colors = TRUE;
        info.desired_number_of_colors = QuantizedColors;
    }
}

TPalette PaletteFromColorMap(const jpeg_decompress_struct& info) {
    const bool gray = info.out_color_space == JCS_GRAYSCALE;
    std::vector<TPaletteEntry> entries(static_cast<std::size_t>(info.actual_number_of_colors));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const JSAMPLE first = info.colormap[0][i];
        entries[i] = gray ? TPaletteEntry{first, first, first, 0}
                          : TPaletteEntry{info.colormap[2][i], info.colormap[1][i], first, 0};
    }
    return TPalette(std::move(entries));
}

}  // namespace pixmoor::jpeg
