#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gif/model/GIFColorMap.h"
#include "gif/model/GIFExtensionList.h"
#include "gif/model/GIFItem.h"
#include "platform/Geometry.h"

namespace pixmoor {

class TGIFGraphicControlExtension;
class TGIFImporter;

// The Image Descriptor exactly as it lies in the file.
struct TImageDescriptor {
    std::uint8_t Separator = 0x2C;
    std::uint16_t Left = 0;
    std::uint16_t Top = 0;
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    std::uint8_t PackedFields = 0;
};

// Bits of the image descriptor's packed byte.
inline constexpr std::uint8_t idLocalColorTable = 0x80;
inline constexpr std::uint8_t idInterlaced = 0x40;
inline constexpr std::uint8_t idSort = 0x20;
inline constexpr std::uint8_t idColorTableSize = 0x07;

// One frame: its extensions, its place on the logical screen, an optional local colour
// table and one colour index per pixel (rows top to bottom, no padding). Whatever is made
// from it to draw it belongs to the document's renderer, which the frame tells when its
// pixels change.
class TGIFSubImage : public TGIFItem {
public:
    static constexpr int DescriptorSize = 10;

    explicit TGIFSubImage(TGIFImage* ownerImage);
    ~TGIFSubImage() override;
    std::string_view ClassName() const override { return "TGIFSubImage"; }

    TGIFExtensionList& FrameExtensions() { return m_frameExtensions; }
    const TGIFExtensionList& FrameExtensions() const { return m_frameExtensions; }
    TGIFLocalColorMap& LocalColors() { return m_localColors; }
    const TGIFLocalColorMap& LocalColors() const { return m_localColors; }
    // The local table when it has entries, else the global one when it has, else the
    // (empty) local one.
    const TGIFColorMap& ActiveColors() const;
    const TImageDescriptor& ImageDescriptor() const { return m_imageDescriptor; }

    // Empties the frame; its position stays.
    void ResetFrame();
    bool IsEmpty() const;

    int FrameLeft() const { return m_imageDescriptor.Left; }
    int FrameTop() const { return m_imageDescriptor.Top; }
    int FrameWidth() const { return m_imageDescriptor.Width; }
    int FrameHeight() const { return m_imageDescriptor.Height; }
    void SetFrameLeft(std::uint16_t left);
    void SetFrameTop(std::uint16_t top);
    void SetFrameWidth(std::uint16_t width);
    void SetFrameHeight(std::uint16_t height);
    // Moves or resizes the frame. A new size gives fresh zeroed pixels; a logical screen
    // too small for the frame grows, with warnings when it was not empty.
    void SetFrameBounds(std::uint16_t left, std::uint16_t top, std::uint16_t width,
                        std::uint16_t height);
    TRect FrameRect() const;
    bool IsInterlaced() const { return (m_imageDescriptor.PackedFields & idInterlaced) != 0; }
    void SetInterlaced(bool interlaced);

    // Keeps the pixels of the rectangle (in frame coordinates, within the frame) and
    // moves the frame by its top left corner. The logical screen is left alone: a
    // smaller frame still fits it.
    void CropFrame(const TRect& rect);

    // Width x height zeroed bytes (none for an empty frame).
    void AllocateData();
    void ReleaseData();
    // Pixels on demand; raises "Image is empty" for a frame of size 0.
    void RequireData();
    std::size_t DataSize() const { return m_pixelData.size(); }
    const std::uint8_t* PixelData() const { return m_pixelData.data(); }
    std::uint8_t* PixelData() { return m_pixelData.data(); }
    std::uint8_t PixelAt(int x, int y);
    std::uint8_t* RowAt(int y);
    // Tells the document's renderer that the pixels were edited through PixelData or
    // RowAt.
    void PixelsChanged();

    int PixelBits() const { return m_localColors.TableBits(); }
    int ColorResolution() const { return PixelBits() - 1; }
    TGIFFormatVersion RequiredVersion() const override;

    bool HasTransparency() const { return m_hasTransparency; }
    void SetHasTransparency(bool transparent) { m_hasTransparency = transparent; }
    TGIFGraphicControlExtension* ControlExtension() const { return m_controlExtension; }
    void SetControlExtension(TGIFGraphicControlExtension* extension) {
        m_controlExtension = extension;
    }

    // Writes the frame's extensions and, when it has an image, its descriptor (with a
    // fresh packed byte), local table and Image Data.
    void SaveToStream(TStream& stream) override;
    // From another frame: a copy with its own extensions; from a picture holder: its
    // graphic; from any graphic: the import of the document's colour layer.
    void Assign(const TPersistent& source) override;

    // Reads the frame's extensions, descriptor, local table and pixels.
    void LoadFromStream(TStream& stream) override;
    // Recomputes the local table's bits of the packed byte; interlace and reserved bits
    // stay.
    void PrepareImageDescriptor();
    // Writes the pixels as Image Data with the document's pixel coder.
    void EncodePixels(TStream& stream);
    // Fills the pixels from the Image Data at the stream position.
    void DecodePixels(TStream& stream);

protected:
    // A bitmap receives a copy of the frame's rendering (through the document's renderer).
    void AssignTo(TPersistent& target) const override;

private:
    // Refuses a frame over the pixel budget, or one far larger than the bytes left in the
    // stream could fill.
    void RequireRoomForPixels(TStream& stream) const;
    const TGIFImporter& RequireImporter() const;
    void CopyFrame(const TGIFSubImage& source);
    void CopyExtensions(const TGIFSubImage& source);
    void ReadImageDescriptor(TStream& stream);
    void AllocateFilled(std::uint8_t fill);
    void AllocatePixels(int width, int height, std::uint8_t fill);

    std::vector<std::uint8_t> m_pixelData;
    TGIFLocalColorMap m_localColors;
    TImageDescriptor m_imageDescriptor;
    TGIFExtensionList m_frameExtensions;
    bool m_hasTransparency = false;
    TGIFGraphicControlExtension* m_controlExtension = nullptr;
};

}  // namespace pixmoor
