#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Graphic.h"

namespace pixmoor {

// Far beyond any real photo; a larger file is refused before it is read or decoded.
inline constexpr std::int64_t MaxDecodedFileBytes = 256LL << 20;

// A picture of a format that a codec library decodes whole: loading keeps the file's
// bytes and decodes them at once into a bitmap (KeepingAlpha: 24 bits, or 32 with the
// alpha of a picture that has any), so a damaged file fails the load itself and never a
// later drawing. Drawing shows a picture with alpha on white. Saving
// writes the bytes as they were read. Its size is the picture's and cannot be changed.
class TDecodedGraphic : public TGraphic {
public:
    int Width() const override { return m_picture ? m_picture->Width() : 0; }
    int Height() const override { return m_picture ? m_picture->Height() : 0; }
    // Raise EInvalidGraphicOperation "Cannot change the size of a <format> image".
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    bool Empty() const override { return m_picture == nullptr; }

    // Whether a photo that says it was taken turned or mirrored is shown upright (the
    // default). Set before loading: it decides how the file is decoded.
    bool AutoOrient() const { return m_autoOrient; }
    void SetAutoOrient(bool autoOrient) { m_autoOrient = autoOrient; }

    // Raises EInvalidGraphic "<format> image is not valid: <reason>" for bad data; the
    // graphic then keeps what it had.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override;
    void Draw(TCanvas& canvas, const TRect& rect) const override;
    void Assign(const TPersistent& source) override;

protected:
    // "PNG", "WebP", ...: the start of every message about this format.
    virtual const char* FormatName() const = 0;
    // The whole picture, upright when autoOrient says so. Raises EInvalidGraphic with
    // InvalidText() and the reason.
    virtual TBitmap Decode(std::span<const std::uint8_t> file, bool autoOrient) const = 0;

    // Copying into a TBitmap gives it the decoded picture.
    void AssignTo(TPersistent& target) const override;

private:
    bool m_autoOrient = true;
    // Shared by copies: neither ever changes once loaded.
    std::shared_ptr<const std::vector<std::uint8_t>> m_file;
    std::shared_ptr<const TBitmap> m_picture;
};

// "<format> image is not valid", the start of every refusal of a file of that format.
std::string InvalidImageText(const char* formatName);

// Raises EInvalidGraphic "<format> image is not valid: <reason>".
[[noreturn]] void RefuseImage(const char* formatName, const std::string& reason);

}  // namespace pixmoor
