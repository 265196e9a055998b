/*
 * Registers a clipboard format for whole GIF files once and moves documents between the clipboard
 * and that format or the bitmap format. The format value lives in a file-level variable that stays
 * zero until RegisterGIFClipboardFormat runs. Saving offers both the screen bitmap and the full
 * file bytes, and loading prefers the GIF bytes and falls back to a bitmap.
 */
#include "gif/render/GIFClipboard.h"

#include "gif/model/GIFException.h"
#include "gif/model/GIFImage.h"
#include "gif/render/RenderTexts.h"
#include "gif/render/ScreenBitmap.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

// Zero means not registered yet; RegisterGIFClipboardFormat tests it so that repeated calls
// register the name only once.
TClipboardFormat gifFormat = 0;

constexpr const char* GifMimeType = "image/gif";

}  // namespace

TClipboardFormat GIFClipboardFormat() {
    return gifFormat;
}

void RegisterGIFClipboardFormat() {
    if (gifFormat == 0) {
        gifFormat = RegisterClipboardFormat(giftexts::GIFClipboardName);
        AddClipboardMimeType(gifFormat, GifMimeType);
    }
}

void LoadFromClipboardFormat(TGIFImage& document, TClipboardFormat format) {
    // The non-zero test keeps a zero format from taking the GIF path while the format is still
    // unregistered.
    if (format == GIFClipboardFormat() && format != 0) {
        if (std::optional<std::vector<std::uint8_t>> bytes = ClipboardData(format)) {
            TMemoryStream stream(std::move(*bytes));
            document.LoadFromStream(stream);
            return;
        }
    } else if (format == CF_BITMAP) {
        if (const std::optional<TBitmap> bitmap = ClipboardBitmap()) {
            document.Assign(*bitmap);
            return;
        }
    }
    // Reached for any other format, and also when a matching format holds no data on the
    // clipboard.
    RaiseGIFError(giftexts::UnsupportedClipboardFormat);
}

void LoadFromClipboard(TGIFImage& document) {
    LoadFromClipboardFormat(
        document, ClipboardHasFormat(GIFClipboardFormat()) ? GIFClipboardFormat() : CF_BITMAP);
}

void SaveToClipboardFormat(TGIFImage& document, TClipboardContent& content) {
    if (document.IsEmpty()) {
        return;
    }
    // With no screen bitmap, only the GIF file bytes are offered.
    if (const TBitmap* screen = ScreenBitmap(document)) {
        content.Bitmap = *screen;
    }
    TMemoryStream file;
    document.SaveToStream(file);
    content.Data[GIFClipboardFormat()] = file.Bytes();
}

void CopyToClipboard(TGIFImage& document) {
    if (document.IsEmpty()) {
        return;
    }
    TClipboardContent content;
    SaveToClipboardFormat(document, content);
    if (!SetClipboardContent(content)) {
        RaiseGIFError(giftexts::FailedToStoreOnClipboard);
    }
}

}  // namespace pixmoor
