#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Bitmap.h"

namespace pixmoor {

// The best quality, the slider's default.
inline constexpr int FullQuality = 100;
// The bytes of a KB in a size limit, the wizard's and pixmoor-cli's alike.
inline constexpr std::size_t BytesPerKB = 1024;
// The octree's colours, as bits: 8 gives up to 256.
inline constexpr int FullOctreeDepth = 8;
// The most colours a GIF avatar can have.
inline constexpr int FullGifColors = 256;

enum class TAvatarFormat { Jpeg, Gif, Png, Webp };

// How an avatar is encoded: JPEG and WebP at Quality, GIF by the rule the quality chooses
// (octree above 75, web cube and optimizer at 75 or below), PNG without loss. Colors, when
// above 0, replaces that rule for a GIF that must be smaller: an octree palette of that
// many colours (1..256), then the optimizer; a PNG then keeps only that many colours. A
// format without alpha (JPEG) shows an avatar with alpha over Background. A WebP codes its
// alpha without loss at the full AlphaQuality, and with fewer levels below it.
struct TAvatarEncoding {
    TAvatarFormat Format = TAvatarFormat::Jpeg;
    int Quality = FullQuality;
    int Colors = 0;
    TColor Background = clWhite;
    int AlphaQuality = FullQuality;

    bool operator==(const TAvatarEncoding&) const = default;
};

// An encoding with the file it gives.
struct TFittedAvatar {
    TAvatarEncoding Encoding;
    std::vector<std::uint8_t> Bytes;
    // For a GIF or PNG encoding with Colors, chosen to fit: the colours a viewer sees in the file,
    // which the octree may leave below the count asked of it.
    int ShownColors = 0;
};

class TSizeTrial;

// One kind of file an avatar can be saved as: the keys that choose it, the words that
// offer it, and how it is written, brought within a byte limit and shown as saved. The
// saving, the save dialog, the wizard's texts and pixmoor-cli all read the table of
// these, so another output format is another entry.
struct TAvatarOutputFormat {
    TAvatarFormat Format;
    // The file-type keys (as FileTypeKey gives them) that choose it.
    std::span<const char* const> Keys;
    // The extension it is offered under, lower case without the dot: the save dialog's
    // pattern and the extension of a batch's files.
    const char* Extension;
    // Its short name, as the saved sizes name it.
    const char* Name;
    // Its description in the save dialog's filter.
    const char* Description;
    // The file's bytes for an encoding of this format.
    std::vector<std::uint8_t> (*Encode)(const TBitmap& avatar, const TAvatarEncoding& encoding);
    // The best encoding whose file the trial finds within its limit, searched from the
    // asked one; nothing when none fits.
    std::optional<TFittedAvatar> (*FitToBytes)(TSizeTrial& trial, const TAvatarEncoding& asked);
    // The avatar as a viewer shows the bytes that Encode wrote.
    TBitmap (*AsSaved)(const TBitmap& avatar, const std::vector<std::uint8_t>& bytes);
};

// Every output format in the save dialog's order; the first is the one a name without an
// extension gets.
std::span<const TAvatarOutputFormat> AvatarOutputFormats();
// The output format a file-type key chooses, or null when none has that key.
const TAvatarOutputFormat* FindAvatarOutputFormat(const std::string& key);
const TAvatarOutputFormat& AvatarOutputFormat(TAvatarFormat format);

// The save dialog's filter: "Description (*.ext)|*.ext" for every output format.
std::string AvatarSaveFilter();
// The words as one choice in a sentence: "a", "a or b", "a, b or c".
std::string JoinAsChoice(const std::vector<std::string>& words);
// The output formats' extensions as one choice, each between the quotes: "jpg or gif".
std::string AvatarExtensionChoice(const std::string& quote = "");
// Every key of the output formats in lower case as one choice: ".jpg, .jpeg or .gif".
std::string AvatarKeyChoice();

// The bytes of the file the graphic saves.
std::vector<std::uint8_t> SavedBytes(const TGraphic& graphic);
// The picture a file of the graphic class holds, as a bitmap.
TBitmap DecodedAsSaved(const TGraphicClass& graphicClass, const std::vector<std::uint8_t>& bytes);

}  // namespace pixmoor
