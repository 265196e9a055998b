#pragma once

namespace pixmoor::giftexts {

// Texts of the rendering layer and of the picture-format registration.
inline constexpr const char* Rendering = "Rendering...";
inline constexpr const char* GIFImageDescription = "GIF Image";

}  // namespace pixmoor::giftexts
