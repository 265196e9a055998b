/*
 * Keeps the table of avatar output formats and answers every lookup from it: by file-type key, by
 * format number, and as the save dialog's filter and the word lists offered to the user. The table
 * is listed in the order of TAvatarFormat, which a compile-time check enforces, so
 * AvatarOutputFormat reaches an entry by indexing alone. SavedBytes and DecodedAsSaved carry a
 * graphic to file bytes, and file bytes back to a bitmap, through a memory stream.
 */
#include "app/core/AvatarFormats.h"

#include <array>
#include <cstddef>
#include <memory>

#include "app/core/GifAvatar.h"
#include "app/core/JpegAvatar.h"
#include "app/core/PngAvatar.h"
#include "app/core/SizeTrial.h"
#include "app/core/WebpAvatar.h"
#include "platform/FileFormats.h"
#include "platform/Stream.h"
#include "platform/StringConvert.h"

namespace pixmoor {

namespace {

// Keys are upper case with their dot, and FindAvatarOutputFormat compares them exactly, so a key
// in any other form matches nothing; AvatarKeyChoice lowers them only for display.
constexpr std::array<const char*, 2> JpegKeys{".JPG", ".JPEG"};
constexpr std::array<const char*, 1> GifKeys{".GIF"};
constexpr std::array<const char*, 1> PngKeys{".PNG"};
constexpr std::array<const char*, 1> WebpKeys{".WEBP"};

// In the order of TAvatarFormat, so a format finds its entry by its number.
constexpr std::array<TAvatarOutputFormat, 4> OutputFormatTable{{
    {TAvatarFormat::Jpeg, JpegKeys, "jpg", "JPEG", "JPEG Image File", EncodeJpegAvatar,
     FitQualityToBytes, JpegAvatarAsSaved},
    {TAvatarFormat::Gif, GifKeys, "gif", "GIF", "GIF Image File", EncodeGifAvatar, FitGifToBytes,
     GifAvatarAsSaved},
    {TAvatarFormat::Png, PngKeys, "png", "PNG", "PNG Image File", EncodePngAvatar, FitPngToBytes,
     PngAvatarAsSaved},
    {TAvatarFormat::Webp, WebpKeys, "webp", "WebP", "WebP Image File", EncodeWebpAvatar,
     FitWebpToBytes, WebpAvatarAsSaved},
}};

// Evaluated at compile time: if an entry is moved out of place, the static_assert below stops the
// build instead of letting AvatarOutputFormat return another format's entry.
constexpr bool InFormatOrder() {
    for (std::size_t index = 0; index < OutputFormatTable.size(); ++index) {
        if (static_cast<std::size_t>(OutputFormatTable[index].Format) != index) {
            return false;
        }
    }
    return true;
}
static_assert(InFormatOrder(), "the output formats must be listed in the order of TAvatarFormat");

}  // namespace

std::span<const TAvatarOutputFormat> AvatarOutputFormats() {
    return OutputFormatTable;
}

// Searches every key of every entry and returns the first match; an empty or lower-case key finds
// nothing and gives null.
const TAvatarOutputFormat* FindAvatarOutputFormat(const std::string& key) {
    for (const TAvatarOutputFormat& output : OutputFormatTable) {
        for (const char* outputKey : output.Keys) {
            if (key == outputKey) {
                return &output;
            }
        }
    }
    return nullptr;
}

// at() raises std::out_of_range for a number outside the table instead of reading past its end.
const TAvatarOutputFormat& AvatarOutputFormat(TAvatarFormat format) {
    return OutputFormatTable.at(static_cast<std::size_t>(format));
}

std::string AvatarSaveFilter() {
    std::string filter;
    for (const TAvatarOutputFormat& output : OutputFormatTable) {
        // The separator goes only between entries, so no "|" leads or trails: two entries give "A
        // (*.a)|*.a|B (*.b)|*.b".
        filter += (filter.empty() ? "" : "|") + FilterEntry(output.Description, output.Extension);
    }
    return filter;
}

// Traced for {"a", "b", "c"}: index 0 adds "a", index 1 is not last and adds ", b", index 2 is
// last and adds " or c", giving "a, b or c". One word comes back alone, and no words give "".
std::string JoinAsChoice(const std::vector<std::string>& words) {
    std::string choice;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const bool last = index + 1 == words.size();
        choice += (index == 0 ? "" : last ? " or " : ", ") + words[index];
    }
    return choice;
}

std::string AvatarExtensionChoice(const std::string& quote) {
    std::vector<std::string> extensions;
    for (const TAvatarOutputFormat& output : OutputFormatTable) {
        extensions.push_back(quote + output.Extension + quote);
    }
    return JoinAsChoice(extensions);
}

std::string AvatarKeyChoice() {
    std::vector<std::string> keys;
    for (const TAvatarOutputFormat& output : OutputFormatTable) {
        for (const char* key : output.Keys) {
            keys.push_back(LowerCase(key));
        }
    }
    return JoinAsChoice(keys);
}

std::vector<std::uint8_t> SavedBytes(const TGraphic& graphic) {
    TMemoryStream stream;
    graphic.SaveToStream(stream);
    return stream.Bytes();
}

// The new graphic is owned by the unique_ptr, so it is freed on return and also when loading
// raises; the bitmap takes the decoded picture by Assign.
TBitmap DecodedAsSaved(const TGraphicClass& graphicClass, const std::vector<std::uint8_t>& bytes) {
    TMemoryStream file(bytes);
    const std::unique_ptr<TGraphic> graphic = graphicClass.Create();
    graphic->LoadFromStream(file);
    TBitmap shown;
    shown.Assign(*graphic);
    return shown;
}

}  // namespace pixmoor
