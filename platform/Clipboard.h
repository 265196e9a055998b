#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/ClipboardFormat.h"

namespace pixmoor {

// The desktop's clipboard, with formats as numbers: the standard bitmap format and
// formats registered by name. A named format travels as the MIME type that desktop
// programs use for such names ("application/x-qt-windows-mime;value=\"NAME\""), and as
// any further MIME types given for it (for example image/gif); a bitmap travels as an
// image that every program can paste.
// The number of a named format, the same for the same name while the program runs.
// Raises ERangeError when the numbers are used up (beyond 0xFFFF).
TClipboardFormat RegisterClipboardFormat(const std::string& name);
// A further MIME type under which a registered format's data also travels.
void AddClipboardMimeType(TClipboardFormat format, const std::string& mimeType);

// The MIME types each named format travels as.
using TClipboardMimeTypes = std::map<TClipboardFormat, std::vector<std::string>>;

// Everything put on the clipboard at once.
struct TClipboardContent {
    std::optional<TBitmap> Bitmap;
    std::map<TClipboardFormat, std::vector<std::uint8_t>> Data;
};

// Replaces what the clipboard holds; false when there is no clipboard to put it on.
bool SetClipboardContent(const TClipboardContent& content);
bool ClipboardHasFormat(TClipboardFormat format);
// The data of a registered format, or of the bitmap format as a 24- or 32-bit bitmap;
// nothing when the clipboard does not hold it.
std::optional<std::vector<std::uint8_t>> ClipboardData(TClipboardFormat format);
std::optional<TBitmap> ClipboardBitmap();

}  // namespace pixmoor
