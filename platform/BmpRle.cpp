#include "platform/BmpRle.h"

#include <algorithm>
#include <string>

#include "platform/Exceptions.h"
#include "platform/PlatformTexts.h"

namespace pixmoor::bmp {

namespace {

[[noreturn]] void Invalid(const char* reason) {
    throw EInvalidGraphic(std::string(texts::InvalidBitmap) + ": " + reason);
}

// Walks the compressed bytes and the picture together. Pixels past the end of a row are
// dropped, as the format's own decoders do (some writers code a row's padding as pixels);
// a step above the top of the picture ends decoding.
class RleCursor {
public:
    RleCursor(const std::vector<std::uint8_t>& data, int width, int height)
        : m_data(data),
          m_width(width),
          m_height(height),
          m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

    bool AtEnd() const { return m_offset >= m_data.size(); }
    std::uint8_t Next() {
        if (AtEnd()) {
            Invalid("the compressed data ends early");
        }
        return m_data[m_offset++];
    }
    void SkipPadding() {
        if (m_offset % 2 != 0) {
            Next();
        }
    }
    void Put(std::uint8_t index) {
        if (m_y >= m_height) {
            Invalid("a compressed run leaves the picture");
        }
        if (m_x < m_width) {
            m_pixels[static_cast<std::size_t>(m_y) * m_width + m_x] = index;
            ++m_x;
        }
    }
    void EndOfLine() {
        m_x = 0;
        ++m_y;
    }
    void Delta(int dx, int dy) {
        // Every place past the row's end drops its pixels alike, so x stops there.
        m_x = std::min(m_x + dx, m_width);
        m_y += dy;
        if (m_y > m_height || (m_y == m_height && m_x > 0)) {
            Invalid("a compressed delta leaves the picture");
        }
    }
    std::vector<std::uint8_t> TakePixels() { return std::move(m_pixels); }

private:
    const std::vector<std::uint8_t>& m_data;
    std::size_t m_offset = 0;
    int m_width;
    int m_height;
    int m_x = 0;
    int m_y = 0;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace

std::vector<std::uint8_t> DecodeRle(const std::vector<std::uint8_t>& data, int width, int height,
                                    bool fourBit) {
    RleCursor cursor(data, width, height);
    for (;;) {
        const int count = cursor.Next();
        const std::uint8_t code = cursor.Next();
        if (count > 0) {
            // An encoded run; RLE4 alternates the two nibbles of its byte.
            for (int i = 0; i < count; ++i) {
                cursor.Put(fourBit ? ((i % 2 == 0) ? code >> 4 : code & 0x0F) : code);
            }
            continue;
        }
        switch (code) {
            case 0:
                cursor.EndOfLine();
                break;
            case 1:
                return cursor.TakePixels();
            case 2: {
                const int dx = cursor.Next();
                const int dy = cursor.Next();
                cursor.Delta(dx, dy);
                break;
            }
            default: {
                // An absolute run of `code` pixels, padded to a 16-bit boundary.
                std::uint8_t pair = 0;
                for (int i = 0; i < code; ++i) {
                    if (!fourBit) {
                        cursor.Put(cursor.Next());
                    } else {
                        if (i % 2 == 0) {
                            pair = cursor.Next();
                        }
                        cursor.Put((i % 2 == 0) ? pair >> 4 : pair & 0x0F);
                    }
                }
                cursor.SkipPadding();
                break;
            }
        }
    }
}

}  // namespace pixmoor::bmp
