#pragma once

#include <cstdint>

namespace pixmoor::jpeg {

// Turns one row of four-component samples (cyan, magenta, yellow, black, as the library
// delivers CMYK and YCCK files) into blue-green-red pixels. Adobe's programs store the
// samples inverted (255 = no ink), which their APP14 marker tells.
void CmykRowToBgr(const std::uint8_t* cmyk, std::uint8_t* bgr, int width, bool inverted);

}  // namespace pixmoor::jpeg
