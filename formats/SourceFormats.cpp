/*
 * A five-entry table ties each file-type key and extension to the graphic class that decodes it.
 * Registering, unregistering and lookup all walk that table, and LoadDecodedSource creates the
 * matching class, sets its orientation option and loads the file into the caller's bitmap.
 */
#include "formats/SourceFormats.h"

#include <array>

#include "formats/AVIFImage.h"
#include "formats/HEIFImage.h"
#include "formats/PNGImage.h"
#include "formats/WebPImage.h"
#include "platform/Exceptions.h"
#include "platform/FileFormats.h"

namespace pixmoor {

namespace {

struct TSourceFormat {
    const char* Key;
    const char* Extension;
    const char* Description;
    const TGraphicClass* Class;
};

// .HEIC and .HEIF share THEIFImage::Class, so the unregister loop passes that class twice.
constexpr std::array<TSourceFormat, 5> SourceFormatTable{{
    {".PNG", "png", "Portable Network Graphics", &TPNGImage::Class},
    {".WEBP", "webp", "WebP Image", &TWebPImage::Class},
    {".AVIF", "avif", "AVIF Image", &TAVIFImage::Class},
    {".HEIC", "heic", "HEIC Image", &THEIFImage::Class},
    {".HEIF", "heif", "HEIF Image", &THEIFImage::Class},
}};

}  // namespace

void RegisterSourceFormats() {
    for (const TSourceFormat& format : SourceFormatTable) {
        RegisterFileFormat(format.Extension, format.Description, *format.Class);
    }
}

void UnregisterSourceFormats() {
    for (const TSourceFormat& format : SourceFormatTable) {
        UnregisterGraphicClass(*format.Class);
    }
}

const TGraphicClass* FindSourceFormat(const std::string& key) {
    for (const TSourceFormat& format : SourceFormatTable) {
        // Keys compare exactly, upper case with the leading dot, so ".png" finds nothing.
        if (key == format.Key) {
            return format.Class;
        }
    }
    return nullptr;
}

void LoadDecodedSource(TBitmap& bitmap, const std::string& fileName, const std::string& key,
                       bool autoOrient) {
    const TGraphicClass* graphicClass = FindSourceFormat(key);
    if (graphicClass == nullptr) {
        throw EInvalidGraphic("No decoder for the file type " + key);
    }
    const std::unique_ptr<TGraphic> graphic = graphicClass->Create();
    // A dynamic_cast to a reference throws std::bad_cast when the object is not a TDecodedGraphic,
    // so every class in the table must derive from it.
    auto& decoded = dynamic_cast<TDecodedGraphic&>(*graphic);
    decoded.SetAutoOrient(autoOrient);
    decoded.LoadFromFile(fileName);
    bitmap.Assign(decoded);
}

}  // namespace pixmoor
