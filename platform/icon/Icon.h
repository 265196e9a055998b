#pragma once

#include <memory>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Graphic.h"

namespace pixmoor {

class TIconPicture;

// A Windows icon (.ico). Of the file's images it shows the best source for an avatar:
// the largest, on a tie the deepest. Drawing blends its alpha, or applies its AND mask,
// so that its transparent parts leave the canvas as it was. Its size is the image's and
// cannot be changed.
class TIcon : public TGraphic {
public:
    static const TGraphicClass Class;

    TIcon();
    ~TIcon() override;

    std::string_view ClassName() const override { return "TIcon"; }
    const TGraphicClass& GraphicClass() const override { return Class; }

    int Width() const override;
    int Height() const override;
    // Raise EInvalidGraphicOperation "Cannot change the size of an icon".
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    bool Empty() const override { return m_image == nullptr; }

    // Raises EInvalidGraphic "Icon image is not valid" (with the reason) for bad data;
    // the icon then keeps what it had.
    void LoadFromStream(TStream& stream) override;
    // Writes the file as it was read.
    void SaveToStream(TStream& stream) const override;
    void Draw(TCanvas& canvas, const TRect& rect) const override;
    void Assign(const TPersistent& source) override;

    // The AND mask: a 1-bit bitmap of the icon's size, set where the icon is
    // transparent. Empty for an empty icon.
    TBitmap MaskBitmap() const;
    // The image with its own alpha, when it has one with some pixel not opaque (a 32-bit
    // or PNG image): 32 bits, TAlphaFormat::afDefined. Empty otherwise.
    TBitmap AlphaPicture() const;

private:
    std::vector<std::uint8_t> m_file;
    // Shared by copies: a loaded image never changes.
    std::shared_ptr<const TIconPicture> m_image;
};

}  // namespace pixmoor
