#include "gif/model/LZWDecoder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "gif/model/GIFException.h"
#include "gif/model/GIFFormat.h"
#include "gif/model/GIFItem.h"
#include "gif/model/GIFStreamUtils.h"
#include "gif/model/GIFTexts.h"

namespace pixmoor {

namespace {

using gifformat::MaxLZWBits;
using gifformat::MaxLZWCodes;

// Results of a decoding step that produced no pixels.
constexpr int WantOfData = -1;
constexpr int EndOfData = -2;

// The bit buffer holds the last two bytes of the previous sub-block, then the current
// one (up to 255 bytes). A code is taken from three consecutive bytes, so the buffer has
// zeroed slack behind the largest sub-block.
constexpr int CarriedBytes = 2;
constexpr int BitBufferSize = CarriedBytes + 255 + 3;

class TLZWDecoder {
public:
    TLZWDecoder(TStream& stream, TGIFItem& reporter, int minCodeSize)
        : m_stream(stream),
          m_reporter(reporter),
          m_minCodeSize(minCodeSize),
          m_clearCode(1 << minCodeSize),
          m_endCode(m_clearCode + 1) {
        ResetTables();
    }

    void Decode(std::span<std::uint8_t> pixels);

private:
    int ReadCode();
    int ReadCodeAfterRefill();
    std::uint32_t BitsAt(std::int64_t bit) const;
    void ResetTables();
    int DecodeStep(std::uint8_t* out, std::int64_t room);
    int DecodeString(int incode, std::uint8_t* out, std::int64_t room);
    int DecodeUnordered(int incode, std::uint8_t* out, std::int64_t room);
    void AddEntry();
    void SkipRemainingBlocks();

    TStream& m_stream;
    TGIFItem& m_reporter;
    const int m_minCodeSize;
    const int m_clearCode;
    const int m_endCode;

    int m_codeWidth = 0;
    int m_nextCode = 0;   // F, the next free table entry
    int m_growLimit = 0;  // G, where the code width grows
    int m_oldCode = 0;
    std::uint8_t m_first = 0;
    // Set once an entry was made from a code that was not yet in the table: chains may
    // then point forward or loop, so strings are walked the careful way until the next
    // clear code.
    bool m_unordered = false;
    // Pixels of the last string that did not fit in the frame (still on the "stack").
    bool m_pending = false;

    std::array<std::uint16_t, MaxLZWCodes> m_prefix{};
    std::array<std::uint8_t, MaxLZWCodes> m_suffix{};
    std::array<std::uint16_t, MaxLZWCodes> m_length{};
    std::array<std::uint8_t, MaxLZWCodes + 1> m_stack{};

    std::array<std::uint8_t, BitBufferSize> m_buffer{};
    std::int64_t m_curBit = 0;
    std::int64_t m_lastBit = 0;
    int m_lastByte = CarriedBytes;
    bool m_done = false;
    bool m_terminatorSeen = false;
    bool m_firstCall = true;
};

std::uint32_t TLZWDecoder::BitsAt(std::int64_t bit) const {
    // Past a sub-block that ended early, codes may reach beyond the buffer; such bits
    // read as zero.
    std::uint32_t value = 0;
    for (int i = 0; i < 3; ++i) {
        const std::int64_t index = bit / 8 + i;
        if (index < BitBufferSize) {
            value |= static_cast<std::uint32_t>(m_buffer[static_cast<std::size_t>(index)])
                     << (8 * i);
        }
    }
    return value >> (bit % 8);
}

int TLZWDecoder::ReadCode() {
    if (m_curBit + m_codeWidth < m_lastBit) {
        const std::size_t byte = static_cast<std::size_t>(m_curBit >> 3);
        const std::uint32_t bits =
            m_buffer[byte] | m_buffer[byte + 1] << 8 | m_buffer[byte + 2] << 16;
        const int code = static_cast<int>((bits >> (m_curBit & 7)) & ((1u << m_codeWidth) - 1));
        m_curBit += m_codeWidth;
        return code;
    }
    if (m_firstCall) {
        // Decoding always starts as if after a clear code.
        m_firstCall = false;
        return m_clearCode;
    }
    return ReadCodeAfterRefill();
}

int TLZWDecoder::ReadCodeAfterRefill() {
    if (m_done) {
        if (m_curBit >= m_lastBit) {
            m_reporter.ReportWarning(1, giftexts::BitBufferUnderrun);
        }
        return WantOfData;
    }
    m_buffer[0] = m_buffer[static_cast<std::size_t>(m_lastByte - 2)];
    m_buffer[1] = m_buffer[static_cast<std::size_t>(m_lastByte - 1)];
    const std::optional<std::uint8_t> length = ReadOptionalByte(m_stream);
    if (!length) {
        return WantOfData;
    }
    std::int64_t count = *length;
    if (count == 0) {
        m_done = true;
        m_terminatorSeen = true;
    } else {
        count = ReadFully(m_stream, m_buffer.data() + CarriedBytes, count);
        if (count < *length) {
            m_reporter.ReportWarning(1, giftexts::PrematureEnd);
        }
    }
    m_lastByte = CarriedBytes + static_cast<int>(count);
    m_curBit = m_curBit - m_lastBit + 8 * CarriedBytes;
    m_lastBit = 8 * m_lastByte;
    const int code = static_cast<int>(BitsAt(m_curBit) & ((1u << m_codeWidth) - 1));
    m_curBit += m_codeWidth;
    return code;
}

void TLZWDecoder::ResetTables() {
    for (int code = 0; code < MaxLZWCodes; ++code) {
        const bool root = code < m_clearCode;
        m_prefix[code] = 0;
        m_suffix[code] = root ? static_cast<std::uint8_t>(code) : 0;
        // An entry not yet made walks as its suffix 0 after the root 0: two pixels.
        m_length[code] = root ? 1 : 2;
    }
    m_codeWidth = m_minCodeSize + 1;
    m_growLimit = 2 * m_clearCode;
    m_nextCode = m_clearCode + 2;
    m_unordered = false;
}

void TLZWDecoder::SkipRemainingBlocks() {
    if (m_terminatorSeen) {
        return;
    }
    std::optional<std::uint8_t> length = ReadOptionalByte(m_stream);
    while (length && *length != 0) {
        SkipBytes(m_stream, *length);
        length = ReadOptionalByte(m_stream);
    }
}

void TLZWDecoder::AddEntry() {
    if (m_nextCode < MaxLZWCodes) {
        if (m_oldCode >= m_nextCode) {
            m_unordered = true;
        }
        m_prefix[m_nextCode] = static_cast<std::uint16_t>(m_oldCode);
        m_suffix[m_nextCode] = m_first;
        m_length[m_nextCode] = static_cast<std::uint16_t>(m_length[m_oldCode] + 1);
        ++m_nextCode;
        if (m_nextCode >= m_growLimit && m_growLimit < MaxLZWCodes) {
            m_growLimit *= 2;
            ++m_codeWidth;
        }
    }
}

// Walks the chain into a stack, as a decoder that cannot trust the table must: a chain
// longer than the table holds entries can only be a loop.
int TLZWDecoder::DecodeUnordered(int incode, std::uint8_t* out, std::int64_t room) {
    int code = incode;
    std::size_t depth = 0;
    if (code >= m_nextCode) {
        m_stack[depth++] = m_first;
        code = m_oldCode;
    }
    while (code >= m_clearCode) {
        if (m_prefix[code] == code || depth >= MaxLZWCodes) {
            RaiseGIFError(giftexts::CircularTableEntry);
        }
        m_stack[depth++] = m_suffix[code];
        code = m_prefix[code];
    }
    m_first = m_suffix[code];
    m_stack[depth++] = m_first;
    const std::int64_t written = std::min<std::int64_t>(static_cast<std::int64_t>(depth), room);
    for (std::int64_t i = 0; i < written; ++i) {
        out[i] = m_stack[depth - 1 - static_cast<std::size_t>(i)];
    }
    m_pending = written < static_cast<std::int64_t>(depth);
    AddEntry();
    m_oldCode = incode;
    return static_cast<int>(written);
}

// The string of a code whose chain only points backwards: its length is known, so it is
// written straight into place from its last pixel to its first.
int TLZWDecoder::DecodeString(int incode, std::uint8_t* out, std::int64_t room) {
    if (m_unordered) {
        return DecodeUnordered(incode, out, room);
    }
    int code = incode;
    std::int64_t length = m_length[code];
    std::int64_t end = length;  // one past the last pixel of the chain walked below
    const bool repeat = code >= m_nextCode;
    if (repeat) {
        // The code being defined right now: the previous string plus its own first pixel.
        code = m_oldCode;
        length = m_length[code] + 1;
        end = length - 1;
        if (end < room) {
            out[end] = m_first;
        }
    }
    std::int64_t at = end - 1;
    if (length <= room) {
        while (code >= m_clearCode) {
            out[at--] = m_suffix[code];
            code = m_prefix[code];
        }
    } else {
        while (code >= m_clearCode) {
            if (at < room) {
                out[at] = m_suffix[code];
            }
            --at;
            code = m_prefix[code];
        }
    }
    m_first = m_suffix[code];
    if (room > 0) {
        out[0] = m_first;
    }
    const std::int64_t written = std::min(length, room);
    m_pending = written < length;
    AddEntry();
    m_oldCode = incode;
    return static_cast<int>(written);
}

// Decodes the next code into at most room pixels; returns how many it produced, or a
// negative value when the data ended.
int TLZWDecoder::DecodeStep(std::uint8_t* out, std::int64_t room) {
    int code = ReadCode();
    if (code < 0) {
        return code;
    }
    if (code == m_clearCode) {
        ResetTables();
        do {
            code = ReadCode();
        } while (code == m_clearCode);
        if (code < 0) {
            return code;
        }
        m_first = static_cast<std::uint8_t>(code);
        m_oldCode = code;
        m_pending = room < 1;
        if (room > 0) {
            out[0] = m_first;
        }
        return room > 0 ? 1 : 0;
    }
    if (code == m_endCode) {
        SkipRemainingBlocks();
        return EndOfData;
    }
    return DecodeString(code, out, room);
}

void TLZWDecoder::Decode(std::span<std::uint8_t> pixels) {
    const std::int64_t total = static_cast<std::int64_t>(pixels.size());
    std::int64_t position = 0;
    int result = 0;
    while (position < total) {
        result = DecodeStep(pixels.data() + position, total - position);
        if (result < 0) {
            break;
        }
        position += result;
    }
    // One more code normally reads the end code and so skips to the Block Terminator;
    // pixels of the last string beyond the frame answer that request without reading.
    if (result != EndOfData && !m_pending) {
        DecodeStep(pixels.data(), 0);
    }
}

}  // namespace

void DecodeLZW(TStream& stream, TGIFItem& reporter, std::span<std::uint8_t> pixels) {
    const std::optional<std::uint8_t> minCodeSize = ReadOptionalByte(stream);
    if (!minCodeSize) {
        return;
    }
    // Pixel values have at most 8 bits; codes wider than 12 bits would index beyond the
    // tables.
    if (*minCodeSize > MaxLZWBits - 1) {
        RaiseGIFError(giftexts::UnsupportedCodeSize);
    }
    // The tables are large; keep them off the stack.
    auto decoder = std::make_unique<TLZWDecoder>(stream, reporter, *minCodeSize);
    decoder->Decode(pixels);
}

}  // namespace pixmoor
