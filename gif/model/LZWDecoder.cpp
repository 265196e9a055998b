#include "gif/model/LZWDecoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>

#include "gif/model/GIFException.h"
#include "gif/model/GIFFormat.h"
#include "gif/model/GIFItem.h"
#include "gif/model/GIFLimits.h"
#include "gif/model/GIFStreamUtils.h"
#include "gif/model/GIFTexts.h"

namespace pixmoor {

namespace {

using gifformat::MaxLZWBits;
using gifformat::MaxLZWCodes;
using gifformat::MaxPixelBits;

// Results of a decoding step that produced no pixels.
constexpr int WantOfData = -1;
constexpr int EndOfData = -2;

// The bit buffer holds the bytes of the bits not yet taken (no more than a code, so at
// most two bytes), then the next sub-block (up to 255 bytes). A code is loaded from the four
// bytes at its first bit, so zeroed slack follows the data.
constexpr int MaxKeptBytes = 2;
constexpr int SlackBytes = 3;
constexpr int BitBufferSize = MaxKeptBytes + 255 + SlackBytes;
static_assert(giflimits::MaxFramePixels <= UINT32_MAX, "positions are kept in 32 bits");
static_assert(std::endian::native == std::endian::little, "codes are read as little-endian words");

// The four buffer bytes from the one holding bit on, least significant first. The buffer
// has zeroed slack behind its last data byte, so this stays inside it and bits past the
// data read as zero.
inline std::uint32_t LoadBits(const std::uint8_t* buffer, std::int64_t bit) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, buffer + (bit >> 3), sizeof bits);
    return bits;
}

// The first pixels of a string, up to eight, packed first in the lowest byte: a string of
// that length or shorter is written with one store.
using TLeadingPixels = std::uint64_t;
constexpr int LeadingPixelCount = sizeof(TLeadingPixels);

// The leading pixels of a string of length pixels followed by one more pixel.
inline TLeadingPixels Extend(TLeadingPixels leading, std::int64_t length, std::uint8_t pixel) {
    return length < LeadingPixelCount ? leading | TLeadingPixels{pixel} << (8 * length) : leading;
}

inline std::uint8_t FirstOf(TLeadingPixels leading) {
    return static_cast<std::uint8_t>(leading);
}

// The leading pixels of a string of length pixels followed by its own first pixel: the
// string of the code being defined right now.
inline TLeadingPixels Repeated(TLeadingPixels leading, std::int64_t length) {
    return Extend(leading, length, FirstOf(leading));
}

// Every pixel value in order: the table entries of the pixel codes.
template <class T>
constexpr std::array<T, 1 << MaxPixelBits> PixelValues = [] {
    std::array<T, 1 << MaxPixelBits> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = static_cast<T>(i);
    }
    return values;
}();

// The length of every pixel code's string.
constexpr std::array<std::uint16_t, 1 << MaxPixelBits> PixelLengths = [] {
    std::array<std::uint16_t, 1 << MaxPixelBits> lengths{};
    lengths.fill(1);
    return lengths;
}();

// The width of the codes being read, with its mask and the next free entry at which it
// grows: once every code of the current width is made. At the widest it stays.
struct TCodeWidth {
    int Bits = 0;
    std::uint32_t Mask = 0;
    int GrowsAt = 0;

    void Set(int bits) {
        Bits = bits;
        Mask = (1u << bits) - 1;
        GrowsAt = bits < MaxLZWBits ? 1 << bits : MaxLZWCodes + 1;
    }
};

// The string of the previous code: the code, where the string lies in the pixels, its
// length and its leading pixels. The leading pixels are not kept up while the table is
// unordered, which lasts until the next clear code.
struct TPreviousString {
    int Code = 0;
    std::int64_t Position = 0;
    std::int64_t Length = 0;
    TLeadingPixels Leading = 0;
};

class TLZWDecoder {
public:
    TLZWDecoder(TStream& stream, TGIFItem& reporter, int minCodeSize)
        : m_stream(stream),
          m_reporter(reporter),
          m_minCodeSize(minCodeSize),
          m_clearCode(1 << minCodeSize),
          m_endCode(m_clearCode + 1) {
        // Copied from tables rather than made in a loop: a small frame costs little more.
        std::copy_n(PixelValues<std::uint8_t>.begin(), m_clearCode, m_suffix.begin());
        std::copy_n(PixelValues<TLeadingPixels>.begin(), m_clearCode, m_leading.begin());
        std::copy_n(PixelLengths.begin(), m_clearCode, m_length.begin());
        std::fill_n(m_length.begin() + m_clearCode, 2, 0);
        // The clear and end codes are never made, yet a damaged table can point at them.
        std::fill_n(m_prefix.begin() + m_clearCode, 2, 0);
        std::fill_n(m_suffix.begin() + m_clearCode, 2, 0);
        ResetTables();
    }

    void Decode(std::span<std::uint8_t> pixels, std::uint8_t fill);

private:
    int ReadCode();
    int ReadCodeAfterRefill();
    int TakeCode();
    bool ReadSubBlock();
    void ResetTables();
    void MarkUnordered();
    std::int64_t DecodeRun(std::int64_t position);
    std::int64_t DecodeStep(std::int64_t position);
    std::int64_t DecodeString(int incode, std::int64_t position);
    std::int64_t DecodeUnordered(int incode, std::int64_t position);
    static void CopyForward(std::uint8_t* out, const std::uint8_t* source, std::int64_t count);
    static void CopyChunks(std::uint8_t* out, const std::uint8_t* source, std::int64_t count);
    static void CountEntry(int& next, TCodeWidth& width);
    void AddEntry(int& next, TCodeWidth& width, const TPreviousString& previous,
                  std::uint8_t first);
    void AddEntry();
    void AddLinkedEntry();
    bool MadeInOrder(int code) const;
    std::size_t PushOrderedString(int code, std::size_t depth);
    void Remember(int incode, std::int64_t position, std::int64_t length, TLeadingPixels leading);
    void SkipRemainingBlocks();

    TStream& m_stream;
    TGIFItem& m_reporter;
    const int m_minCodeSize;
    const int m_clearCode;
    const int m_endCode;

    TCodeWidth m_width;
    int m_nextCode = 0;  // F, the next free table entry
    TPreviousString m_previous;
    std::uint8_t m_first = 0;
    // Set once a code beyond the table was met: entries may then point forward or loop,
    // so strings are walked through the table until the next clear code.
    bool m_unordered = false;
    // The entries below this one were made while the table was ordered.
    int m_orderedEnd = 0;

    std::uint8_t* m_pixels = nullptr;
    std::int64_t m_total = 0;
    std::uint8_t m_fill = 0;
    // End of the bytes chunked copies may have written past the decoded pixels.
    std::int64_t m_scribbledEnd = 0;

    // The tables are written before they are read: entries as they are made, the stack as
    // it is pushed, the bit buffer as sub-blocks arrive. Only a damaged file walks entries
    // never made; those must read as a fresh table's zeros, and MarkUnordered clears them
    // when such a walk becomes possible. Clearing the tables for every frame cost an
    // animation of small frames more than decoding.
    //
    // An entry made in order is where its string lies in the pixels: its length, offset
    // and leading pixels. One made in an unordered table is a link: its prefix, the entry
    // of all but its last pixel, and its suffix, that last pixel.
    std::array<std::uint16_t, MaxLZWCodes> m_prefix;
    std::array<std::uint8_t, MaxLZWCodes> m_suffix;
    std::array<std::uint16_t, MaxLZWCodes> m_length;
    // Pixel positions fit in 32 bits under the frame size cap; a small table stays in cache.
    std::array<std::uint32_t, MaxLZWCodes> m_offset;
    std::array<TLeadingPixels, MaxLZWCodes> m_leading;
    std::array<std::uint8_t, MaxLZWCodes + 1> m_stack;

    std::array<std::uint8_t, BitBufferSize> m_buffer;
    std::int64_t m_curBit = 0;
    std::int64_t m_lastBit = 0;
    int m_lastByte = 0;
    bool m_done = false;
    bool m_terminatorSeen = false;
    bool m_firstCall = true;
};

int TLZWDecoder::ReadCode() {
    if (m_curBit + m_width.Bits < m_lastBit) {
        return TakeCode();
    }
    if (m_firstCall) {
        // Decoding always starts as if after a clear code.
        m_firstCall = false;
        return m_clearCode;
    }
    return ReadCodeAfterRefill();
}

// A code is taken once a bit beyond it is held, or once the Block Terminator was read;
// then missing bits read as zero. Sub-blocks may be as short as one byte, so a code can
// span several of them: they are gathered until that holds.
int TLZWDecoder::ReadCodeAfterRefill() {
    do {
        if (m_done) {
            if (m_curBit >= m_lastBit) {
                m_reporter.ReportWarning(1, giftexts::BitBufferUnderrun);
            }
            return WantOfData;
        }
        if (!ReadSubBlock()) {
            return WantOfData;
        }
    } while (m_curBit + m_width.Bits >= m_lastBit && !m_done);
    return TakeCode();
}

int TLZWDecoder::TakeCode() {
    const int code =
        static_cast<int>((LoadBits(m_buffer.data(), m_curBit) >> (m_curBit & 7)) & m_width.Mask);
    m_curBit += m_width.Bits;
    return code;
}

// Moves the bytes of the bits not yet taken to the front and appends the next sub-block
// behind them; false when the stream ends before its length byte.
bool TLZWDecoder::ReadSubBlock() {
    const std::int64_t takenBytes = m_curBit >> 3;
    const int kept = m_lastByte - static_cast<int>(takenBytes);
    std::memmove(m_buffer.data(), m_buffer.data() + takenBytes, static_cast<std::size_t>(kept));
    m_curBit &= 7;
    const std::optional<std::uint8_t> length = ReadOptionalByte(m_stream);
    if (!length) {
        return false;
    }
    std::int64_t count = 0;
    if (*length == 0) {
        m_done = true;
        m_terminatorSeen = true;
    } else {
        count = ReadFully(m_stream, m_buffer.data() + kept, *length);
        if (count < *length) {
            m_reporter.ReportWarning(1, giftexts::PrematureEnd);
        }
    }
    m_lastByte = kept + static_cast<int>(count);
    m_lastBit = 8 * std::int64_t{m_lastByte};
    std::memset(m_buffer.data() + m_lastByte, 0, SlackBytes);
    return true;
}

void TLZWDecoder::ResetTables() {
    m_width.Set(m_minCodeSize + 1);
    m_nextCode = m_clearCode + 2;
    m_unordered = false;
}

// From here on strings are walked through the table, and a damaged one can lead to
// entries not made since the last clear code: they read as a fresh table's.
void TLZWDecoder::MarkUnordered() {
    if (!m_unordered) {
        std::fill(m_prefix.begin() + m_nextCode, m_prefix.end(), 0);
        std::fill(m_suffix.begin() + m_nextCode, m_suffix.end(), 0);
        m_orderedEnd = m_nextCode;
        m_unordered = true;
    }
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

inline void TLZWDecoder::CountEntry(int& next, TCodeWidth& width) {
    ++next;
    if (next >= width.GrowsAt) {
        width.Set(width.Bits + 1);
    }
}

// Makes entry `next` of an ordered table from the previous string and the first pixel of
// the current one; the new string lies in the pixels right where the previous one began.
// The table state is passed in so that the fast loop can keep it in local variables.
inline void TLZWDecoder::AddEntry(int& next, TCodeWidth& width, const TPreviousString& previous,
                                  std::uint8_t first) {
    if (next < MaxLZWCodes) {
        m_length[next] = static_cast<std::uint16_t>(previous.Length + 1);
        m_offset[next] = static_cast<std::uint32_t>(previous.Position);
        m_leading[next] = Extend(previous.Leading, previous.Length, first);
        CountEntry(next, width);
    }
}

void TLZWDecoder::AddEntry() {
    AddEntry(m_nextCode, m_width, m_previous, m_first);
}

// The same in an unordered table: a link to the previous code and the pixel.
void TLZWDecoder::AddLinkedEntry() {
    if (m_nextCode < MaxLZWCodes) {
        m_prefix[m_nextCode] = static_cast<std::uint16_t>(m_previous.Code);
        m_suffix[m_nextCode] = m_first;
        CountEntry(m_nextCode, m_width);
    }
}

bool TLZWDecoder::MadeInOrder(int code) const {
    return code > m_endCode && code < m_orderedEnd;
}

// Pushes the string of an entry made in order from the pixels, last pixel first, as the
// walk through its links would have: the pixels before the current string are final.
std::size_t TLZWDecoder::PushOrderedString(int code, std::size_t depth) {
    const std::size_t length = m_length[code];
    if (depth + length > m_stack.size()) {
        RaiseGIFError(giftexts::CircularTableEntry);
    }
    const std::uint8_t* string = m_pixels + m_offset[code];
    std::reverse_copy(string, string + length,
                      m_stack.begin() + static_cast<std::ptrdiff_t>(depth));
    m_first = string[0];
    return depth + length;
}

void TLZWDecoder::Remember(int incode, std::int64_t position, std::int64_t length,
                           TLeadingPixels leading) {
    m_previous = {incode, position, length, leading};
    // A code beyond the table makes the next entry point forward: from now on until the
    // next clear code, strings are walked through the table the careful way.
    if (incode >= m_nextCode) {
        MarkUnordered();
    }
}

// Walks the chain into a stack, as a decoder that cannot trust the table must: a chain
// longer than the table holds entries can only be a loop.
std::int64_t TLZWDecoder::DecodeUnordered(int incode, std::int64_t position) {
    int code = incode;
    std::size_t depth = 0;
    if (code >= m_nextCode) {
        m_stack[depth++] = m_first;
        code = m_previous.Code;
    }
    while (code >= m_clearCode && !MadeInOrder(code)) {
        if (m_prefix[code] == code || depth >= MaxLZWCodes) {
            RaiseGIFError(giftexts::CircularTableEntry);
        }
        m_stack[depth++] = m_suffix[code];
        code = m_prefix[code];
    }
    if (MadeInOrder(code)) {
        depth = PushOrderedString(code, depth);
    } else {
        m_first = m_suffix[code];
        m_stack[depth++] = m_first;
    }
    const std::int64_t length = static_cast<std::int64_t>(depth);
    const std::int64_t written = std::min(length, m_total - position);
    for (std::int64_t i = 0; i < written; ++i) {
        m_pixels[position + i] = m_stack[depth - 1 - static_cast<std::size_t>(i)];
    }
    AddLinkedEntry();
    // Leading pixels serve the ordered table only, which returns with the next clear code.
    Remember(incode, position, length, m_first);
    return length;
}

// While every entry was made in order, each string of the table lies somewhere in the
// pixels already decoded: a code is a copy from there.
std::int64_t TLZWDecoder::DecodeString(int incode, std::int64_t position) {
    if (m_unordered) {
        return DecodeUnordered(incode, position);
    }
    std::uint8_t* out = m_pixels + position;
    const std::int64_t room = m_total - position;
    std::int64_t length = 1;
    TLeadingPixels leading = 0;
    if (incode < m_clearCode) {
        m_first = static_cast<std::uint8_t>(incode);
        leading = m_first;
        if (room > 0) {
            out[0] = m_first;
        }
    } else if (incode < m_nextCode) {
        const std::uint8_t* source = m_pixels + m_offset[incode];
        length = m_length[incode];
        leading = m_leading[incode];
        m_first = source[0];
        CopyForward(out, source, std::min(length, room));
    } else {
        // The code being defined right now: the previous string and its own first pixel,
        // which the forward copy picks up from the start of this string.
        length = m_previous.Length + 1;
        leading = Repeated(m_previous.Leading, m_previous.Length);
        CopyForward(out, m_pixels + m_previous.Position, std::min(length, room));
    }
    AddEntry();
    Remember(incode, position, length, leading);
    return length;
}

// Copies whole 8-byte chunks; the bytes past the string are scribbled over and either
// overwritten by the strings that follow or given back their fill value at the end.
// Each chunk is read before it is written, and a string's bytes lie before the target,
// so the copy is right even where the chunks overlap it; only a repeat's last byte lies
// at the target's start, and the caller stores that one again.
void TLZWDecoder::CopyChunks(std::uint8_t* out, const std::uint8_t* source, std::int64_t count) {
    for (std::int64_t at = 0; at < count; at += 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, source + at, sizeof chunk);
        std::memcpy(out + at, &chunk, sizeof chunk);
    }
}

void TLZWDecoder::CopyForward(std::uint8_t* out, const std::uint8_t* source, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        out[i] = source[i];
    }
}

// The common case, kept in local variables so that the pixel stores cannot make the
// compiler reload the decoder state: codes that fit the bit buffer and an ordered table,
// strings whose whole 8-byte chunks fit the frame. Stops, without consuming it, at any
// code that needs more.
//
// The locals are the members of the same name: curBit the next unread bit, width the code
// width with its mask, next the next free table entry, and previousCode, previousLength and
// previousLeading the previous code's string, which ends where the current one begins. A
// code below clear is a pixel; a code from clear + 2 up to next - 1 is a string already in
// the table; next itself is the previous string followed by its own first pixel (the
// repeat); the clear and end codes, and codes past next, are left to DecodeStep. The
// locals are few, so that the compiler can keep the busiest of them in registers.
//
// Every code is a table entry here, pixels included, and most strings are no longer than
// their leading pixels: one store writes them, from a table rather than from pixels just
// written, which the processor would have to wait for. A longer string copies the rest
// from where it lies in the pixels.
std::int64_t TLZWDecoder::DecodeRun(std::int64_t position) {
    if (m_unordered) {
        return position;
    }
    std::int64_t curBit = m_curBit;
    TCodeWidth width = m_width;
    int next = m_nextCode;
    int previousCode = m_previous.Code;
    std::int64_t previousLength = m_previous.Length;
    TLeadingPixels previousLeading = m_previous.Leading;
    std::uint8_t* const pixels = m_pixels;
    // The last position where a string of leading pixels alone still has room.
    const std::int64_t lastShortPosition = m_total - LeadingPixelCount;
    const std::int64_t start = position;
    const std::int64_t lastBit = m_lastBit;
    while (curBit + width.Bits < lastBit) {
        const int code =
            static_cast<int>((LoadBits(m_buffer.data(), curBit) >> (curBit & 7)) & width.Mask);
        if (code > next || position > lastShortPosition) {
            break;
        }
        const bool repeat = code == next;
        // The clear and end codes have no length.
        const std::int64_t length = repeat ? previousLength + 1 : m_length[code];
        if (length == 0) {
            break;
        }
        const std::int64_t chunked = (length + 7) & ~std::int64_t{7};
        if (length > LeadingPixelCount) {
            if (chunked > m_total - position) {
                break;
            }
            const std::int64_t source = repeat ? position - previousLength : m_offset[code];
            CopyChunks(pixels + position + LeadingPixelCount, pixels + source + LeadingPixelCount,
                       chunked - LeadingPixelCount);
            // A repeat's last pixel lies where its copy starts.
            if (repeat) {
                pixels[position + previousLength] = FirstOf(previousLeading);
            }
        }
        const TLeadingPixels leading =
            repeat ? Repeated(previousLeading, previousLength) : m_leading[code];
        std::memcpy(pixels + position, &leading, sizeof leading);
        curBit += width.Bits;
        AddEntry(next, width,
                 {previousCode, position - previousLength, previousLength, previousLeading},
                 FirstOf(leading));
        previousCode = code;
        previousLength = length;
        previousLeading = leading;
        position += length;
    }
    if (position > start) {
        m_previous = {previousCode, position - previousLength, previousLength, previousLeading};
        m_first = FirstOf(previousLeading);
        // Each string's chunks end before the next string's first chunk does, so the
        // last string's reach furthest.
        const std::int64_t lastChunked = (previousLength + 7) & ~std::int64_t{7};
        m_scribbledEnd = std::max(m_scribbledEnd, m_previous.Position + lastChunked);
    }
    m_curBit = curBit;
    m_width = width;
    m_nextCode = next;
    return position;
}

// Decodes the next code into the pixels from position on; returns the length of its
// string (pixels beyond the frame are dropped), or a negative value when the data ended.
std::int64_t TLZWDecoder::DecodeStep(std::int64_t position) {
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
        // Whatever follows a clear code is taken as a pixel value, even a table code.
        m_first = static_cast<std::uint8_t>(code);
        if (position < m_total) {
            m_pixels[position] = m_first;
        }
        if (code >= m_clearCode) {
            MarkUnordered();
        }
        m_previous = {code, position, 1, m_first};
        return 1;
    }
    if (code == m_endCode) {
        SkipRemainingBlocks();
        return EndOfData;
    }
    return DecodeString(code, position);
}

void TLZWDecoder::Decode(std::span<std::uint8_t> pixels, std::uint8_t fill) {
    m_pixels = pixels.data();
    m_fill = fill;
    m_total = static_cast<std::int64_t>(pixels.size());
    std::int64_t position = 0;
    std::int64_t result = 0;
    while (position < m_total) {
        position = DecodeRun(position);
        if (position >= m_total) {
            break;
        }
        result = DecodeStep(position);
        if (result < 0) {
            break;
        }
        position += result;
    }
    // One more code normally reads the end code and so skips to the Block Terminator.
    // Pixels of the last string beyond the frame answer that request without reading.
    if (result != EndOfData && position <= m_total) {
        DecodeStep(m_total);
    }
    if (position < m_scribbledEnd) {
        std::fill(m_pixels + position, m_pixels + m_scribbledEnd, m_fill);
    }
}

}  // namespace

void DecodeLZW(TStream& stream, TGIFItem& reporter, std::span<std::uint8_t> pixels,
               std::uint8_t fill) {
    const std::optional<std::uint8_t> minCodeSize = ReadOptionalByte(stream);
    if (!minCodeSize) {
        return;
    }
    // Pixel values have at most 8 bits, and the tables of pixel codes hold that many
    // entries: a larger size can only be damage, and its codes would read past them.
    if (*minCodeSize > MaxPixelBits) {
        RaiseGIFError(giftexts::UnsupportedCodeSize);
    }
    // The tables are large; keep them off the stack.
    auto decoder = std::make_unique<TLZWDecoder>(stream, reporter, *minCodeSize);
    decoder->Decode(pixels, fill);
}

}  // namespace pixmoor
