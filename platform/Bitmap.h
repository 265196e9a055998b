#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Graphic.h"
#include "platform/ImageSize.h"
#include "platform/Palette.h"
#include "platform/PixelAccess.h"
#include "platform/PixelBytes.h"
#include "platform/PixelFormat.h"

namespace pixmoor {

enum class TTransparentMode { tmAuto, tmFixed };

// The size of the pixels of a bitmap, or EOutOfMemory when it is beyond what one picture
// may take: the refusal that sizing a bitmap gives, for a reader that checks a picture
// it never holds whole.
TImageSize CheckedBitmapSize(int width, int height, int bitsPerPixel);

// A device-independent bitmap in memory. Rows are numbered from the top and padded to
// 32 bits; 24-bit pixels are blue, green, red; 15- and 16-bit pixels are little-endian
// 5-5-5 and 5-6-5 words; indexed formats look their colours up in the palette.
class TBitmap : public TGraphic {
public:
    static const TGraphicClass Class;

    TBitmap();
    TBitmap(const TBitmap& other);
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(const TBitmap& other);
    TBitmap& operator=(TBitmap&& other) noexcept;
    ~TBitmap() override;

    std::string_view ClassName() const override { return "TBitmap"; }
    const TGraphicClass& GraphicClass() const override { return Class; }

    int Width() const override { return m_image.Width; }
    int Height() const override { return m_image.Height; }
    // Growing keeps the old pixels at the top left and fills the new area with white.
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    void SetSize(int width, int height);
    // For a reader that writes every pixel of every row next: the bitmap takes the new
    // size with its pixels unset instead of white, old pixels dropped. Only the padding
    // at the end of each row is cleared, so that a saved bitmap has the same bytes.
    void SetSizeForOverwrite(int width, int height);
    bool Empty() const override { return m_image.Width == 0 || m_image.Height == 0; }

    TPixelFormat PixelFormat() const { return m_image.Format; }
    // Converts the pixels. Towards an indexed format each pixel takes the nearest colour
    // of the bitmap's palette, or of the format's default palette (black and white, the
    // 16 standard colours, the halftone palette) when it has no fitting palette.
    void SetPixelFormat(TPixelFormat format);
    int BitsPerPixel() const { return m_image.BitsPerPixel; }
    TPixelLayout Layout() const;
    // Fits an int: the bitmap's size is capped far below.
    int RowBytes() const {
        return static_cast<int>(BytesPerScanLine(m_image.Width, m_image.BitsPerPixel));
    }

    // The first byte of a row, row 0 on top. Raises EInvalidGraphicOperation
    // "Scan line index out of range" outside 0..Height-1.
    std::uint8_t* ScanLine(int row);
    const std::uint8_t* ScanLine(int row) const;

    // The colour table of an indexed bitmap (kept, but not used for pixels, otherwise).
    TPalette Palette() const override { return m_image.Palette; }
    // Replaces the colour table without touching the pixels' indices; a table longer than
    // the format holds is cut.
    void SetPalette(const TPalette& palette) override;

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    TTransparentMode TransparentMode() const { return m_transparentMode; }
    void SetTransparentMode(TTransparentMode mode);
    // In automatic mode the colour of the bottom-left pixel (white for a 1-bit bitmap,
    // clNone for an empty one); in fixed mode the colour last set.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);
    // A 1-bit bitmap of the same size whose bits are set (white) where the pixel has the
    // transparent colour and clear (black) elsewhere.
    TBitmap MaskBitmap() const;

    TCanvas& Canvas();

    void Assign(const TPersistent& source) override;
    // Takes the picture of the other bitmap (size, format, palette and pixels) without a
    // copy, keeping this bitmap's transparency settings, as loading a file does.
    void TakePicture(TBitmap&& other);
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override;
    // The standard bitmap format only.
    void LoadFromClipboardFormat(TClipboardFormat format) override;
    void SaveToClipboardFormat(TClipboardContent& content) const override;
    void Draw(TCanvas& canvas, const TRect& rect) const override;

    // Tells observers that the pixels were changed from outside (through ScanLine).
    void Modify() { Changed(); }

private:
    // Everything that makes up the picture itself, copied as one.
    struct TImage {
        int Width = 0;
        int Height = 0;
        TPixelFormat Format = TPixelFormat::pfDevice;
        int BitsPerPixel = 0;
        TPixelBytes Bits;
        TPalette Palette;
    };

    void Resize(int width, int height);
    // Every pixel of this bitmap into converted, colour by colour.
    void ConvertPixels(TImage& converted, TPixelLayout from, TPixelLayout to,
                       std::int64_t rowBytes) const;
    void CopyFrom(const TBitmap& other);

    TImage m_image;
    TTransparentMode m_transparentMode = TTransparentMode::tmAuto;
    TColor m_transparentColor = clDefault;
    std::unique_ptr<TCanvas> m_canvas;
};

}  // namespace pixmoor
