#include "jpeg/CmykConversion.h"

namespace pixmoor::jpeg {

namespace {

// How much light one ink lets through together with the black: (255 - ink) * (255 - black).
std::uint8_t Channel(int ink, int black) {
    return static_cast<std::uint8_t>(((255 - ink) * (255 - black) + 127) / 255);
}

}  // namespace

void CmykRowToBgr(const std::uint8_t* cmyk, std::uint8_t* bgr, int width, bool inverted) {
    const int flip = inverted ? 255 : 0;
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const int black = cmyk[3] ^ flip;
        bgr[0] = Channel(cmyk[2] ^ flip, black);
        bgr[1] = Channel(cmyk[1] ^ flip, black);
        bgr[2] = Channel(cmyk[0] ^ flip, black);
    }
}

}  // namespace pixmoor::jpeg
