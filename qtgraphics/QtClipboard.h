#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clipboard.h"

namespace pixmoor::qtclipboard {

// The desktop's clipboard through QClipboard, there only while a GUI application object
// exists. A named format travels under its MIME types; a bitmap as an image.
bool SetContent(const TClipboardContent& content, const TClipboardMimeTypes& mimeTypes);
bool HasImage();
bool HasAny(const std::vector<std::string>& mimeTypes);
std::optional<std::vector<std::uint8_t>> Data(const std::vector<std::string>& mimeTypes);
// Pictures copied with transparent parts come drawn on white, as icons are.
std::optional<TBitmap> Bitmap();

}  // namespace pixmoor::qtclipboard
