#pragma once

#include "platform/Clipboard.h"

namespace pixmoor {

class TGIFImage;

// The clipboard format of whole GIF files, named "GIF Image" (and offered as image/gif,
// which other programs on this desktop read). Registered with the GIF format; zero before.
TClipboardFormat GIFClipboardFormat();
void RegisterGIFClipboardFormat();

// Loads the document from the clipboard's data in that format: a GIF file for the GIF
// format, or a bitmap through the bitmap import for the bitmap format. Any other format,
// or a format the clipboard does not hold, raises "Unsupported clipboard format".
void LoadFromClipboardFormat(TGIFImage& document, TClipboardFormat format);
// The GIF format when the clipboard holds it, else the bitmap format.
void LoadFromClipboard(TGIFImage& document);

// What the document puts on the clipboard: its first frame as the screen shows it, in
// the bitmap format, and the whole file in the GIF format. An empty document gives
// nothing.
void SaveToClipboardFormat(TGIFImage& document, TClipboardContent& content);
// Replaces the clipboard's content with that; raises "Failed to store GIF on clipboard"
// when there is no clipboard. An empty document leaves the clipboard as it was.
void CopyToClipboard(TGIFImage& document);

}  // namespace pixmoor
