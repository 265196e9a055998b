#include "tests/gif/model/GIFBytes.h"

#include <algorithm>

#include "gif/model/GIFException.h"

namespace pixmoor::test {

GIFBytes::GIFBytes(int width, int height, int colors) {
    Raw({'G', 'I', 'F', '8', '9', 'a'});
    Word(width).Word(height);
    int sizeBits = 0;
    while ((2 << sizeBits) < colors) {
        ++sizeBits;
    }
    Raw({colors > 0 ? 0x80 | sizeBits : 0, 0, 0});
    for (int i = 0; i < colors; ++i) {
        Raw({i, i, i});
    }
}

GIFBytes& GIFBytes::Raw(std::initializer_list<int> bytes) {
    for (int value : bytes) {
        m_bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return *this;
}

GIFBytes& GIFBytes::Raw(const Bytes& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

GIFBytes& GIFBytes::Word(int value) {
    return Raw({value & 0xFF, (value >> 8) & 0xFF});
}

GIFBytes& GIFBytes::Image(int left, int top, int width, int height, int packed) {
    Raw({0x2C});
    return Word(left).Word(top).Word(width).Word(height).Raw({packed});
}

GIFBytes& GIFBytes::Control(bool transparent, int index, int delay, int disposal) {
    Raw({0x21, 0xF9, 4, (disposal << 2) | (transparent ? 1 : 0)});
    return Word(delay).Raw({index, 0});
}

GIFBytes& GIFBytes::Comment(const std::string& text) {
    Raw({0x21, 0xFE, static_cast<int>(text.size())});
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return Raw({0});
}

GIFBytes& GIFBytes::Codes(int minCodeSize, const std::vector<int>& codes, int blockSize,
                          bool terminator) {
    Raw({minCodeSize});
    const Bytes packed = PackCodes(minCodeSize, codes);
    for (std::size_t start = 0; start < packed.size(); start += blockSize) {
        const std::size_t length = std::min<std::size_t>(blockSize, packed.size() - start);
        Raw({static_cast<int>(length)});
        m_bytes.insert(m_bytes.end(), packed.begin() + start, packed.begin() + start + length);
    }
    if (terminator) {
        Raw({0});
    }
    return *this;
}

Bytes PackCodes(int minCodeSize, const std::vector<int>& codes) {
    const int clear = 1 << minCodeSize;
    int width = minCodeSize + 1;
    int next = clear + 2;
    int limit = 2 * clear;
    bool afterClear = true;
    Bytes out;
    std::uint32_t accumulator = 0;
    int bits = 0;
    for (int code : codes) {
        accumulator |= static_cast<std::uint32_t>(code) << bits;
        bits += width;
        while (bits >= 8) {
            out.push_back(static_cast<std::uint8_t>(accumulator));
            accumulator >>= 8;
            bits -= 8;
        }
        if (code == clear) {
            width = minCodeSize + 1;
            next = clear + 2;
            limit = 2 * clear;
            afterClear = true;
        } else if (afterClear) {
            afterClear = false;
        } else if (next < 4096) {
            ++next;
            if (next >= limit && limit < 4096) {
                limit *= 2;
                ++width;
            }
        }
    }
    if (bits > 0) {
        out.push_back(static_cast<std::uint8_t>(accumulator));
    }
    return out;
}

LoadResult Load(TGIFImage& document, TStream& stream) {
    LoadResult result;
    document.OnWarningReport = [&result](const TObject&, std::uint8_t, const std::string& text) {
        result.Warnings.push_back(text);
    };
    try {
        document.LoadFromStream(stream);
    } catch (const GIFException& error) {
        result.Error = error.what();
    }
    result.PositionAfter = stream.Position();
    return result;
}

LoadResult Load(TGIFImage& document, const Bytes& bytes) {
    TMemoryStream stream(bytes);
    return Load(document, stream);
}

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const GIFException& error) {
        return error.what();
    }
    return {};
}

Bytes PixelsOf(const TGIFSubImage& frame) {
    return Bytes(frame.PixelData(), frame.PixelData() + frame.DataSize());
}

}  // namespace pixmoor::test
