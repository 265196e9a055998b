/*
 * Picks an animation reader from the file's type key. A GIF is loaded into a document that passes
 * its warnings and its transparency to the optional report. A WebP file is read whole into bytes.
 * Either one yields a reader only when it has at least FewestAnimationFrames frames, counting only
 * GIF frames that are not empty. Otherwise the result is null, and the caller treats the source as
 * a still picture.
 */
#include "app/core/animation/AnimationSource.h"

#include "app/core/PictureFormats.h"
#include "app/core/animation/GifAnimationReader.h"
#include "app/core/animation/WebPAnimationReader.h"
#include "gif/model/GIFImage.h"
#include "gif/render/ScreenBitmap.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

constexpr int FewestAnimationFrames = 2;

// Counts only frames whose IsEmpty is false, so a GIF of three frames with one empty counts 2 and
// still animates.
int FramesWithPixels(const TGIFImage& document) {
    int count = 0;
    for (int f = 0; f < document.Frames().ItemCount(); ++f) {
        count += document.Frames().ItemAt(f).IsEmpty() ? 0 : 1;
    }
    return count;
}

std::unique_ptr<TAnimationReader> OpenGif(const std::string& fileName, TSourceReport* report) {
    std::unique_ptr<TGIFImage> document = NewGIFDocument();
    if (report != nullptr) {
        document->OnWarningReport = [report](const TObject&, std::uint8_t,
                                             const std::string& message) {
            report->Warnings.push_back(message);
        };
    }
    document->LoadFromFile(fileName);
    // The document lives on inside the reader, so the handler that holds the report pointer is
    // dropped before returning.
    document->OnWarningReport = nullptr;
    if (report != nullptr) {
        // Set before the frame count is checked, so the report learns about transparency even when
        // the result is null.
        report->GifTransparent = AnyFrameTransparent(*document);
    }
    if (FramesWithPixels(*document) < FewestAnimationFrames) {
        return nullptr;
    }
    return std::make_unique<TGifAnimationReader>(std::move(document));
}

std::unique_ptr<TAnimationReader> OpenWebP(const std::string& fileName) {
    TMemoryStream file;
    file.LoadFromFile(fileName);
    std::vector<std::uint8_t> bytes = file.Bytes();
    // IsWebPAnimation is checked first, so TWebPAnimation only parses bytes that passed it.
    if (!IsWebPAnimation(bytes) || TWebPAnimation(bytes).FrameCount() < FewestAnimationFrames) {
        return nullptr;
    }
    return std::make_unique<TWebPAnimationReader>(std::move(bytes));
}

}  // namespace

std::unique_ptr<TAnimationReader> OpenAnimation(const std::string& fileName,
                                                TSourceReport* report) {
    const std::string key = FileTypeKey(fileName);
    if (key == ".GIF") {
        return OpenGif(fileName, report);
    }
    if (key == ".WEBP") {
        return OpenWebP(fileName);
    }
    return nullptr;
}

}  // namespace pixmoor
