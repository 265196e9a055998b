/*
 * Builds the `info` descriptions that need no GIF or JPEG parsing: the lookup from a file-type key
 * to its own describer, the format field each description starts with, a BMP's size, pixel format
 * and palette, and a generic width and height through the picture holder. Both describers here
 * load the file before adding any field, so a file that fails to load raises and yields no partial
 * description.
 */
#include "cli/Describers.h"

#include <array>
#include <utility>

#include "app/core/SourceLoading.h"
#include "platform/Bitmap.h"
#include "platform/Picture.h"

namespace pixmoor::cli {

namespace {

// Indexes the table by the enumerator's value, so the entries must keep the order of
// TPixelFormat's enumerators.
std::string PixelFormatName(TPixelFormat format) {
    static constexpr std::array names{"pfDevice", "pf1bit",  "pf4bit",  "pf8bit",  "pf15bit",
                                      "pf16bit",  "pf24bit", "pf32bit", "pfCustom"};
    return names[static_cast<std::size_t>(format)];
}

// The same order as PixelFormatName, in words for the plain printout.
std::string PixelFormatWords(TPixelFormat format) {
    static constexpr std::array words{"the screen's", "1-bit",  "4-bit",  "8-bit",     "15-bit",
                                      "16-bit",       "24-bit", "32-bit", "bit fields"};
    return words[static_cast<std::size_t>(format)];
}

// The format's short name for JSON and its name in words for people, by file-type key.
std::pair<std::string, std::string> FormatNames(const std::string& key) {
    // Keys are upper case with a leading dot. Two keys can share a name, as .JPG and .JPEG both
    // give "JPEG" and .HEIF gives "HEIC".
    static constexpr std::array<std::array<const char*, 3>, 12> names{{
        {".BMP", "BMP", "Windows bitmap (BMP)"},
        {".ICO", "ICO", "Windows icon (ICO)"},
        {".WMF", "WMF", "Windows metafile (WMF)"},
        {".EMF", "EMF", "Enhanced metafile (EMF)"},
        {".JPG", "JPEG", "JPEG"},
        {".JPEG", "JPEG", "JPEG"},
        {".GIF", "GIF", "GIF"},
        {".PNG", "PNG", "PNG"},
        {".WEBP", "WebP", "WebP"},
        {".AVIF", "AVIF", "AVIF"},
        {".HEIC", "HEIC", "HEIC"},
        {".HEIF", "HEIC", "HEIC"},
    }};
    for (const auto& [known, name, words] : names) {
        if (key == known) {
            return {name, words};
        }
    }
    // An unknown key is used as both names, so ".TIF" reports ".TIF" in JSON and in words.
    return {key, key};
}

}  // namespace

// Only BMP, GIF and JPEG have their own describers, and .JPG and .JPEG share one. Any other key
// gets null, and the caller then falls back to DescribePicture.
Describer FindDescriber(const std::string& key) {
    static constexpr std::array<std::pair<const char*, Describer>, 4> describers{{
        {".BMP", DescribeBitmap},
        {".GIF", DescribeGif},
        {".JPG", DescribeJpeg},
        {".JPEG", DescribeJpeg},
    }};
    for (const auto& [describedKey, describer] : describers) {
        if (key == describedKey) {
            return describer;
        }
    }
    return nullptr;
}

InfoObject& AddFormat(InfoObject& info, const std::string& key) {
    const auto [name, words] = FormatNames(key);
    return info.Add("format", name, words);
}

InfoObject DescribeBitmap(const std::string& fileName) {
    TBitmap bitmap;
    bitmap.LoadFromFile(fileName);
    InfoObject info;
    // "colors" is the size of the bitmap's palette, so it is likely 0 for formats without one.
    AddFormat(info, ".BMP")
        .Add("width", std::int64_t{bitmap.Width()})
        .Add("height", std::int64_t{bitmap.Height()})
        .Add("pixelFormat", PixelFormatName(bitmap.PixelFormat()),
             PixelFormatWords(bitmap.PixelFormat()))
        .Add("colors", static_cast<std::int64_t>(bitmap.Palette().Count()));
    return info;
}

InfoObject DescribePicture(const std::string& fileName) {
    TPicture picture;
    picture.LoadFromFile(fileName);
    InfoObject info;
    // The key comes from the file name, so the reported format follows the name's extension.
    AddFormat(info, FileTypeKey(fileName))
        .Add("width", std::int64_t{picture.Width()})
        .Add("height", std::int64_t{picture.Height()});
    return info;
}

}  // namespace pixmoor::cli
