#pragma once

#include <memory>

#include "platform/Bitmap.h"
#include "platform/Graphic.h"
#include "platform/Stream.h"

namespace pixmoor {

// The bytes of one JPEG file and what its header says. Images copied from one another
// share one block; loading, encoding or taking a bitmap gives an image a fresh one, so a
// block never changes once it is shared.
struct TJPEGData {
    std::unique_ptr<TMemoryStream> Stream;  // null: no data at all
    int Width = 0;
    int Height = 0;
    bool Grayscale = false;
};

// A JPEG picture. Loading keeps the file's bytes and reads only the header; the bitmap is
// decoded on first demand and kept until the data changes. Saving writes the bytes as
// they are, encoding the bitmap at Quality first when the image holds none.
class TJPEGImage : public TGraphic {
public:
    static const TGraphicClass Class;
    static constexpr int DefaultQuality = 90;

    TJPEGImage();
    ~TJPEGImage() override;
    TJPEGImage(const TJPEGImage&) = delete;
    TJPEGImage& operator=(const TJPEGImage&) = delete;

    std::string_view ClassName() const override { return "TJPEGImage"; }
    const TGraphicClass& GraphicClass() const override { return Class; }

    // The decoded bitmap's size once there is one, else the header's.
    int Width() const override;
    int Height() const override;
    // A JPEG image is never resized: both raise EInvalidGraphicOperation.
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    bool Empty() const override;

    int Quality() const { return m_quality; }
    // Kept within 1..100, the range the library works with.
    void SetQuality(int quality);
    bool Grayscale() const { return m_data->Grayscale; }

    // The decoded picture (decoding it now if needed); raises EJPEG for bad data.
    const TBitmap& Bitmap() const;
    // The library's message code for the first damage that the last decode worked around
    // (a file cut short, corrupt data), 0 when there was none or nothing was decoded.
    int DecodeWarning() const { return m_decodeWarning; }

    // Shares another TJPEGImage's data, or takes a copy of a TBitmap to encode later.
    void Assign(const TPersistent& source) override;
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override;
    void Draw(TCanvas& canvas, const TRect& rect) const override;

protected:
    // Copying into a TBitmap gives it the decoded picture. When none is decoded yet, the
    // target receives it without a copy and none is kept here: a large photo then lives
    // in memory once.
    void AssignTo(TPersistent& target) const override;

private:
    void ReadJPEGHeader(TStream& stream);
    TBitmap DecodeData() const;
    void DecodeJPEG() const;
    void EncodeJPEG() const;

    // Decoding and encoding fill these in on demand, also from const operations such as
    // drawing and saving; they are caches of the picture, not its value.
    mutable std::shared_ptr<TJPEGData> m_data;
    mutable std::unique_ptr<TBitmap> m_bitmap;
    mutable int m_decodeWarning = 0;
    int m_quality = DefaultQuality;
};

// True when colour pictures, too, are decoded to 8 bits: on a display of 8 bits or less.
bool EightBitOutput();

// The library's own text for a message code, without the details it fills in when it
// reports one ("Not a JPEG file" for code 53); empty for an unknown code.
std::string JPEGMessage(int code);

}  // namespace pixmoor
