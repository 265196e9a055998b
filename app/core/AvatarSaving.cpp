#include "app/core/AvatarSaving.h"

#include <algorithm>
#include <limits>

#include "app/core/PictureFormats.h"
#include "app/core/SourceLoading.h"
#include "gif/colour/GIFOptimizer.h"
#include "gif/model/GIFImage.h"
#include "jpeg/JPEGImage.h"
#include "platform/AtomicFile.h"
#include "platform/Format.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

// Crop, clean up, compact the colour table and reduce its colours: the optimizer's work
// groups for a single-frame avatar.
constexpr TTidyOptions AvatarTidyOptions = toCrop | toCleanup | toColorTable | toReduceColors;
constexpr int LowestQuality = 1;
constexpr int LowestOctreeDepth = 1;

std::vector<std::uint8_t> Encoded(const TGraphic& graphic) {
    TMemoryStream stream;
    graphic.SaveToStream(stream);
    return stream.Bytes();
}

std::vector<std::uint8_t> EncodeJpeg(const TBitmap& avatar, int quality) {
    TJPEGImage jpeg;
    jpeg.Assign(avatar);
    jpeg.SetQuality(quality);
    return Encoded(jpeg);
}

std::vector<std::uint8_t> EncodeGif(const TBitmap& avatar, int quality, int octreeDepth) {
    const std::unique_ptr<TGIFImage> made = NewGIFDocument();
    TGIFImage& gif = *made;
    const bool tidied = quality <= HighestTidiedGifQuality;
    if (!tidied) {
        gif.ReductionKind = TReductionKind::rkOctree;
        gif.ReductionDepth = octreeDepth;
    }
    gif.Assign(avatar);
    if (tidied) {
        Tidy(gif, AvatarTidyOptions, TReductionKind::rkOctree, TDitherKind::dkNearest,
             FullOctreeDepth);
    }
    return Encoded(gif);
}

// The encodings a size limit tries, best first.
std::vector<TAvatarEncoding> Candidates(const TAvatarEncoding& asked) {
    std::vector<TAvatarEncoding> candidates;
    if (asked.Format == TAvatarFormat::Jpeg) {
        for (int quality = asked.Quality; quality >= LowestQuality; --quality) {
            candidates.push_back({TAvatarFormat::Jpeg, quality});
        }
        return candidates;
    }
    const TAvatarEncoding octree{TAvatarFormat::Gif, 100, FullOctreeDepth};
    const TAvatarEncoding cube{TAvatarFormat::Gif, HighestTidiedGifQuality, FullOctreeDepth};
    const bool cubeAsked = asked.Quality <= HighestTidiedGifQuality;
    candidates.push_back(cubeAsked ? cube : octree);
    candidates.push_back(cubeAsked ? octree : cube);
    for (int depth = FullOctreeDepth - 1; depth >= LowestOctreeDepth; --depth) {
        candidates.push_back({TAvatarFormat::Gif, 100, depth});
    }
    return candidates;
}

}  // namespace

bool IsAvatarKey(const std::string& key) {
    return key == ".JPG" || key == ".JPEG" || key == ".GIF";
}

TAvatarFormat AvatarFormatOf(const std::string& key) {
    return key == ".GIF" ? TAvatarFormat::Gif : TAvatarFormat::Jpeg;
}

std::string UnsupportedTypeMessage(const std::string& key) {
    return "\"" + key + "\" Is not a supported file type";
}

std::vector<std::uint8_t> EncodeAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding) {
    return encoding.Format == TAvatarFormat::Gif
               ? EncodeGif(avatar, encoding.Quality, encoding.OctreeDepth)
               : EncodeJpeg(avatar, encoding.Quality);
}

TBitmap AvatarAsSaved(const TBitmap& avatar, const std::vector<std::uint8_t>& bytes,
                      TAvatarFormat format) {
    TMemoryStream file(bytes);
    TBitmap shown;
    if (format == TAvatarFormat::Jpeg) {
        TJPEGImage jpeg;
        jpeg.LoadFromStream(file);
        shown.Assign(jpeg);
        return shown;
    }
    const std::unique_ptr<TGIFImage> made = NewGIFDocument();
    TGIFImage& gif = *made;
    gif.LoadFromStream(file);
    shown.Assign(gif);
    if (avatar.Transparent()) {
        // The file holds the pixels of the transparent colour as its transparent entry,
        // whose own colour means nothing; they are shown in the avatar's colour again.
        const TColor clear = avatar.TransparentColor();
        shown.SetPixelFormat(TPixelFormat::pf24bit);
        for (int y = 0; y < avatar.Height(); ++y) {
            for (int x = 0; x < avatar.Width(); ++x) {
                if (avatar.Pixel(x, y) == clear) {
                    shown.SetPixel(x, y, clear);
                }
            }
        }
        shown.SetTransparentMode(TTransparentMode::tmFixed);
        shown.SetTransparentColor(clear);
        shown.SetTransparent(true);
    }
    return shown;
}

// Size does not fall strictly with quality, so every candidate is tried in order until one
// fits; an avatar of at most 150 x 150 encodes in a millisecond or two.
TFittedAvatar FitAvatarToBytes(const TBitmap& avatar, const TAvatarEncoding& asked,
                               std::size_t maxBytes) {
    std::size_t smallest = std::numeric_limits<std::size_t>::max();
    for (const TAvatarEncoding& candidate : Candidates(asked)) {
        std::vector<std::uint8_t> bytes = EncodeAvatar(avatar, candidate);
        if (bytes.size() <= maxBytes) {
            return {candidate, std::move(bytes)};
        }
        smallest = std::min(smallest, bytes.size());
    }
    throw EAvatarTooLarge(
        Format("The avatar does not fit in %zu bytes: the smallest file came "
               "to %zu bytes",
               maxBytes, smallest));
}

void SaveAvatarFile(const TBitmap& avatar, const std::string& fileName, int quality,
                    std::optional<std::size_t> maxBytes) {
    const std::string key = FileTypeKey(fileName);
    if (!IsAvatarKey(key)) {
        throw EInvalidGraphic(UnsupportedTypeMessage(key));
    }
    const TAvatarEncoding asked{AvatarFormatOf(key), quality};
    SaveFileAtomically(fileName, maxBytes ? FitAvatarToBytes(avatar, asked, *maxBytes).Bytes
                                          : EncodeAvatar(avatar, asked));
}

}  // namespace pixmoor
