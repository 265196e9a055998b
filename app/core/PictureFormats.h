#pragma once

#include <memory>

#include "gif/model/GIFLayers.h"

namespace pixmoor {

class TGIFImage;

// The one place where the layers are wired together at start-up, for both programs and
// for every test that needs the whole picture machinery; main() makes one and keeps it
// for the program's life. It wires the GIF document model with its rendering layer
// (drawing, copying into bitmaps, the painters; whether the display is a palette display
// is sampled here, once) and its colour layer (importing bitmaps and other graphics),
// and registers every picture format, in the one order the program relies on: the
// platform's own formats first, then GIF (with its clipboard format, through which a
// picture holder exchanges GIF documents), then JPEG, then PNG, WebP, AVIF and HEIC. The
// class registered for GIF makes documents wired with those layers; the model itself
// knows neither layer but through what it is handed. Only the first of several scopes
// alive at once registers, and only the last one's destruction unregisters the formats,
// in reverse; documents made meanwhile keep their layers.
class PictureFormatsScope {
public:
    PictureFormatsScope();
    ~PictureFormatsScope();
    PictureFormatsScope(const PictureFormatsScope&) = delete;
    PictureFormatsScope& operator=(const PictureFormatsScope&) = delete;

    const std::shared_ptr<const TGIFLayers>& GIFLayers() const { return m_gifLayers; }

private:
    std::shared_ptr<const TGIFLayers> m_gifLayers;
};

// A new GIF document made by the class registered for GIF files, and so wired with its
// layers; without a registered GIF format, one that can only read and write files.
std::unique_ptr<TGIFImage> NewGIFDocument();

}  // namespace pixmoor
