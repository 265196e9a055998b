#pragma once

namespace pixmoor::giftexts {

// Texts of the rendering layer and of the picture-format registration.
inline constexpr const char* Rendering = "Rendering...";
inline constexpr const char* GIFImageDescription = "GIF Image";
inline constexpr const char* GIFClipboardName = "GIF Image";
inline constexpr const char* UnsupportedClipboardFormat = "Unsupported clipboard format";
inline constexpr const char* FailedToStoreOnClipboard = "Failed to store GIF on clipboard";
// A painter thread ended on a failure that says nothing of itself.
inline constexpr const char* UnknownPainterFailure = "The animation stopped on an unknown failure";

}  // namespace pixmoor::giftexts
