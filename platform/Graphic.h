#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ClipboardFormat.h"
#include "platform/Geometry.h"
#include "platform/Palette.h"
#include "platform/Persistent.h"

namespace pixmoor {

struct TClipboardContent;

class TCanvas;
class TGraphic;
class TStream;

enum class TProgressStage { psStarting, psRunning, psEnding };

using TNotifyEvent = std::function<void(TObject& sender)>;
// The sender is the object the work is on; a listener looks at it but never changes it, so
// work on a const object can report too.
using TProgressEvent =
    std::function<void(const TObject& sender, TProgressStage stage, std::uint8_t percentDone,
                       bool redrawNow, const TRect& rect, const std::string& message)>;

// Identity of a graphic class for the file-format registry: its name and how to make an
// empty instance. A plain graphic class owns exactly one of these; a class whose
// instances need collaborators (a GIF document and the layers that draw it) gets one per
// wiring, whose Create hands them over.
struct TGraphicClass {
    std::string_view Name;
    std::function<std::unique_ptr<TGraphic>()> Create;
};

// A picture of some kind that can load and save itself, report its size and draw itself
// on a canvas.
class TGraphic : public TPersistent {
public:
    std::string_view ClassName() const override { return "TGraphic"; }
    virtual const TGraphicClass& GraphicClass() const = 0;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
    virtual bool Empty() const = 0;

    virtual bool Transparent() const { return m_transparent; }
    virtual void SetTransparent(bool transparent);

    // The graphic's palette; empty when it has none.
    virtual TPalette Palette() const { return {}; }
    virtual void SetPalette(const TPalette&) {}

    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) const = 0;
    void LoadFromFile(const std::string& fileName);
    // Goes through a temporary file, so a failed save keeps the old file.
    void SaveToFile(const std::string& fileName) const;

    // The clipboard exchange of the picture machinery. A graphic loads from the formats
    // registered for its class (FileFormats.h); one that knows no clipboard format
    // refuses with EInvalidGraphic "Unsupported clipboard format" and puts nothing there.
    virtual void LoadFromClipboardFormat(TClipboardFormat format);
    virtual void SaveToClipboardFormat(TClipboardContent& content) const;

    // Draws the graphic stretched into the rectangle of the canvas.
    virtual void Draw(TCanvas& canvas, const TRect& rect) const = 0;

    virtual bool Equals(const TGraphic& other) const { return this == &other; }

    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    TNotifyEvent OnChange;
    TProgressEvent OnProgress;

protected:
    // Marks the graphic modified and tells the change observer.
    virtual void Changed();
    void Progress(const TObject& sender, TProgressStage stage, std::uint8_t percentDone,
                  bool redrawNow, const TRect& rect, const std::string& message) const;

private:
    bool m_transparent = false;
    bool m_modified = false;
};

}  // namespace pixmoor
