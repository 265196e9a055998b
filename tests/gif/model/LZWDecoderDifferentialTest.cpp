// The decoder copies strings out of the pixels it already wrote and walks the table only
// once a damaged stream makes that necessary. These tests hold it to the plain textbook
// decoder, which walks every string through the table, over many random code streams:
// well-formed ones, and ones with codes beyond the table, table codes after a clear,
// strings cut off by the frame's end and tables that loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "gif/model/GIFImage.h"
#include "gif/model/GIFTexts.h"
#include "tests/gif/model/GIFBytes.h"

namespace pixmoor {
namespace {

using test::Bytes;
using test::GIFBytes;

constexpr int MaxCodes = 4096;

// The textbook decoder over a list of codes: every string walked back through prefix and
// suffix into a stack. Nothing when the table loops. Like the decoder under test it takes
// whatever follows a clear code as a pixel value, reads a code beyond the table as the
// string being defined, keeps the fill where no string reached and, once the frame is
// exactly full, still reads one more code.
class TTextbookDecoder {
public:
    // Pixels are kept up to `kept`; a frame of `total` pixels stops the decoding.
    TTextbookDecoder(int minCodeSize, std::size_t total, std::size_t kept)
        : m_clear(1 << minCodeSize), m_next(m_clear + 2), m_total(total), m_pixels(kept, 0) {
        for (int code = 0; code < m_clear; ++code) {
            m_suffix[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(code);
        }
    }

    std::optional<Bytes> Decode(const std::vector<int>& codes) {
        bool afterClear = true;
        bool oneMore = false;
        for (const int code : codes) {
            if (m_position > m_total || (m_position == m_total && oneMore)) {
                break;
            }
            ++m_read;
            if (code == m_clear) {
                // Back to a fresh table.
                std::fill(m_prefix.begin() + m_clear + 2, m_prefix.begin() + m_next, 0);
                std::fill(m_suffix.begin() + m_clear + 2, m_suffix.begin() + m_next, 0);
                afterClear = true;
                m_next = m_clear + 2;
                continue;
            }
            // A clear code and the code after it are one step.
            oneMore = m_position == m_total;
            if (afterClear) {
                afterClear = false;
                m_first = static_cast<std::uint8_t>(code);
                Emit({m_first});
            } else if (code == m_clear + 1) {
                break;
            } else if (!Walk(code)) {
                return std::nullopt;
            }
            m_old = code;
        }
        return m_pixels;
    }

    // How many pixels the strings decoded so far hold, those beyond the frame too.
    std::size_t Reached() const { return m_position; }
    // How many codes were read.
    std::size_t Read() const { return m_read; }

private:
    bool Walk(int code) {
        Bytes reversed;
        int at = code;
        if (at >= m_next) {
            reversed.push_back(m_first);
            at = m_old;
        }
        while (at >= m_clear) {
            const auto entry = static_cast<std::size_t>(at);
            if (m_prefix[entry] == at || reversed.size() >= MaxCodes) {
                return false;
            }
            reversed.push_back(m_suffix[entry]);
            at = m_prefix[entry];
        }
        m_first = m_suffix[static_cast<std::size_t>(at)];
        reversed.push_back(m_first);
        Emit(Bytes(reversed.rbegin(), reversed.rend()));
        if (m_next < MaxCodes) {
            m_prefix[static_cast<std::size_t>(m_next)] = static_cast<std::uint16_t>(m_old);
            m_suffix[static_cast<std::size_t>(m_next)] = m_first;
            ++m_next;
        }
        return true;
    }

    void Emit(const Bytes& string) {
        for (const std::uint8_t pixel : string) {
            if (m_position < m_pixels.size()) {
                m_pixels[m_position] = pixel;
            }
            ++m_position;
        }
    }

    const int m_clear;
    int m_next;
    int m_old = 0;
    std::uint8_t m_first = 0;
    std::array<std::uint16_t, MaxCodes> m_prefix{};
    std::array<std::uint8_t, MaxCodes> m_suffix{};
    const std::size_t m_total;
    Bytes m_pixels;
    std::size_t m_position = 0;
    std::size_t m_read = 0;
};

// A random code stream the packer can write: each code fits the width the decoder reads
// it with. damage is the chance of a code beyond the table.
std::vector<int> RandomCodes(std::mt19937& random, int minCodeSize, int count, double damage) {
    const int clear = 1 << minCodeSize;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::vector<int> codes;
    int next = clear + 2;
    int limit = 2 * clear;
    int width = minCodeSize + 1;
    bool afterClear = true;
    for (int i = 0; i < count; ++i) {
        const int widest = (1 << width) - 1;
        int code = 0;
        if (chance(random) < 0.002) {
            code = clear;
        } else if (chance(random) < damage && next < widest) {
            code = std::uniform_int_distribution<int>(next + 1, widest)(random);
        } else if (chance(random) < 0.4) {
            code = std::uniform_int_distribution<int>(0, clear - 1)(random);
        } else {
            // Table codes, the one being defined among them, skewed to the latest entries
            // as a real encoder's are.
            const int newest = std::min(next, widest);
            const int back = std::min(newest - clear - 2, static_cast<int>(random() % 64));
            const bool literal = afterClear || newest < clear + 2;
            code =
                literal ? static_cast<int>(random() % static_cast<unsigned>(clear)) : newest - back;
        }
        codes.push_back(code);
        if (code == clear) {
            next = clear + 2;
            limit = 2 * clear;
            width = minCodeSize + 1;
            afterClear = true;
        } else if (afterClear) {
            afterClear = false;
        } else if (next < MaxCodes && ++next >= limit && limit < MaxCodes) {
            limit *= 2;
            ++width;
        }
    }
    // An end code right after a clear would be taken as a pixel value.
    if (afterClear) {
        codes.push_back(0);
    }
    codes.push_back(clear + 1);
    return codes;
}

// The widest frame a GIF holds.
constexpr int MaxWidth = 65535;

// How many pixels the codes decode to, up to a frame's width; a frame that wide is exactly
// filled.
int DecodedLength(int minCodeSize, const std::vector<int>& codes) {
    TTextbookDecoder decoder(minCodeSize, SIZE_MAX, 0);
    decoder.Decode(codes);
    return static_cast<int>(std::clamp<std::size_t>(decoder.Reached(), 1, MaxWidth));
}

// The codes are cut after the last one a decoder reads for a frame this wide and closed
// with an end code: what a reader makes of the rest of the Image Data is not the
// decoder's business.
void ExpectSameAsTextbook(int minCodeSize, const std::vector<int>& codes, int width) {
    SCOPED_TRACE("width " + std::to_string(width));
    const auto total = static_cast<std::size_t>(width);
    TTextbookDecoder textbook(minCodeSize, total, total);
    const std::optional<Bytes> expected = textbook.Decode(codes);
    std::vector<int> read(codes.begin(),
                          codes.begin() + static_cast<std::ptrdiff_t>(textbook.Read()));
    const int end = (1 << minCodeSize) + 1;
    if (read.back() != end) {
        read.push_back(end);
    }
    GIFBytes gif(width, 1, 256);
    gif.Image(0, 0, width, 1).Codes(minCodeSize, read).Trailer();
    TGIFImage document;
    const test::LoadResult result = test::Load(document, gif.Data());
    if (!expected) {
        EXPECT_EQ(result.Error, giftexts::CircularTableEntry);
        return;
    }
    ASSERT_EQ(result.Error, "");
    EXPECT_EQ(test::PixelsOf(document.Frames().ItemAt(0)), *expected);
}

TEST(LZWDecoderDifferential, WellFormedStreamsMatchTheTextbookDecoder) {
    std::mt19937 random(1);
    for (int round = 0; round < 300; ++round) {
        const int minCodeSize = 2 + round % 7;
        const std::vector<int> codes = RandomCodes(random, minCodeSize, 50 + round * 5, 0.0);
        SCOPED_TRACE("round " + std::to_string(round));
        // Frames the strings fill exactly, overrun and fall short of.
        const int length = DecodedLength(minCodeSize, codes);
        for (const int width : {length, length / 2 + 1, std::min(length + 100, MaxWidth)}) {
            ExpectSameAsTextbook(minCodeSize, codes, width);
        }
    }
}

TEST(LZWDecoderDifferential, DamagedStreamsMatchTheTextbookDecoder) {
    std::mt19937 random(2);
    for (int round = 0; round < 600; ++round) {
        const int minCodeSize = 1 + round % 8;
        const double damage = round % 3 == 0 ? 0.001 : 0.02;
        const std::vector<int> codes = RandomCodes(random, minCodeSize, 20 + round * 5, damage);
        SCOPED_TRACE("round " + std::to_string(round));
        for (const int width : {DecodedLength(minCodeSize, codes), 300, 3000}) {
            ExpectSameAsTextbook(minCodeSize, codes, width);
        }
    }
}

}  // namespace
}  // namespace pixmoor
