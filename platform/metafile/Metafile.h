#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Graphic.h"

namespace pixmoor {

class TMetafilePicture;

// A Windows metafile: placeable or plain WMF, or EMF. Its natural size comes from the
// header at 96 dpi; drawing plays its records onto the canvas and leaves untouched
// whatever they do not paint.
class TMetafile : public TGraphic {
public:
    static const TGraphicClass Class;

    TMetafile();
    ~TMetafile() override;

    std::string_view ClassName() const override { return "TMetafile"; }
    const TGraphicClass& GraphicClass() const override { return Class; }

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    // Change the size the metafile is drawn at by Draw(x, y); the records stay.
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    bool Empty() const override { return m_file.empty(); }
    // True for an EMF, false for a WMF.
    bool Enhanced() const;

    // Raises EInvalidGraphic "Metafile is not valid: ..." for a damaged or unsupported
    // file (such as an EMF whose drawing is all EMF+); the metafile then keeps what it had.
    void LoadFromStream(TStream& stream) override;
    // Writes the file as it was read.
    void SaveToStream(TStream& stream) const override;
    // Raises EInvalidGraphic for a record that breaks the file's structure. A file that asks
    // for more work than any real picture needs is drawn up to the player's budget, and
    // OnWarning hears why the rest was not.
    void Draw(TCanvas& canvas, const TRect& rect) const override;
    void Assign(const TPersistent& source) override;

    std::function<void(const std::string& message)> OnWarning;

private:
    std::vector<std::uint8_t> m_file;
    std::shared_ptr<const TMetafilePicture> m_picture;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace pixmoor
