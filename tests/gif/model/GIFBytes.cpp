/*
 * Helpers that build, rewrite, load and save GIF bytes for the model tests. GIFBytes appends bytes
 * through chained calls that each return the builder: the constructor writes the signature, the
 * logical screen descriptor and an optional grey global table, and later calls add descriptors,
 * extensions and LZW data. PackCodes packs codes with the widths a decoder expects, and
 * AppendSubBlocks cuts bytes into length-prefixed sub-blocks. WithImageSubBlocksOf walks a whole
 * file with BlockWalker and re-cuts only the image data. Load, Saved, ErrorOf and PixelsOf wrap
 * the document's stream calls, gathering warnings, error text and bytes.
 */
#include "tests/gif/model/GIFBytes.h"

#include <algorithm>

#include "gif/model/GIFException.h"
#include "tests/support/Fixtures.h"

namespace pixmoor::test {

GIFBytes::GIFBytes(int width, int height, int colors) {
    Raw({'G', 'I', 'F', '8', '9', 'a'});
    Word(width).Word(height);
    // Finds the smallest sizeBits with 2 << sizeBits at least colors, so the table holds
    // 2^(sizeBits+1) entries; for 4 colours, 2 < 4 gives sizeBits 1 and then 4 is not below 4,
    // giving 4 entries.
    int sizeBits = 0;
    while ((2 << sizeBits) < colors) {
        ++sizeBits;
    }
    // The packed screen byte sets the global-table flag (0x80) with the size bits, followed by a
    // background colour index and a pixel aspect ratio of 0; with no colours the whole packed byte
    // is 0.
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
    // Little-endian, low byte first: 300 is written as 0x2C then 0x01.
    return Raw({value & 0xFF, (value >> 8) & 0xFF});
}

GIFBytes& GIFBytes::Image(int left, int top, int width, int height, int packed) {
    // 0x2C is the image separator; the descriptor follows as left, top, width, height and the
    // packed byte.
    Raw({0x2C});
    return Word(left).Word(top).Word(width).Word(height).Raw({packed});
}

GIFBytes& GIFBytes::Control(bool transparent, int index, int delay, int disposal) {
    // Extension introducer, graphic control label and block size 4; in the packed byte the
    // disposal method sits in bits 2 and up and the transparency flag is bit 0.
    Raw({0x21, 0xF9, 4, (disposal << 2) | (transparent ? 1 : 0)});
    // Delay, transparent index, then the block terminator that closes the extension.
    return Word(delay).Raw({index, 0});
}

GIFBytes& GIFBytes::Comment(const std::string& text) {
    // The whole text goes in one sub-block whose length byte is its size, followed by the
    // terminator.
    Raw({0x21, 0xFE, static_cast<int>(text.size())});
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return Raw({0});
}

GIFBytes& GIFBytes::Codes(int minCodeSize, const std::vector<int>& codes, int blockSize,
                          bool terminator) {
    Raw({minCodeSize});
    AppendSubBlocks(m_bytes, PackCodes(minCodeSize, codes), blockSize);
    // Leaving the terminator out lets tests feed the reader image data that is cut short.
    if (terminator) {
        Raw({0});
    }
    return *this;
}

void AppendSubBlocks(Bytes& out, const Bytes& data, int blockSize) {
    // 300 bytes with blockSize 255 become a 255 block and a 45 block; empty data appends nothing.
    for (std::size_t start = 0; start < data.size(); start += blockSize) {
        const std::size_t length = std::min<std::size_t>(blockSize, data.size() - start);
        out.push_back(static_cast<std::uint8_t>(length));
        out.insert(out.end(), data.begin() + start, data.begin() + start + length);
    }
}

namespace {

// Walks a GIF file block by block, copying it, for the rewriting below. Every read is
// checked: a walk that runs off the end or meets a byte no block begins with fails.
class BlockWalker {
public:
    // Holds a reference only, so the file must outlive the walker.
    explicit BlockWalker(const Bytes& file) : m_file(file) {}

    bool Copy(std::size_t count) {
        // Compared as count > size - position so the sum cannot overflow; the position never
        // passes the end.
        if (count > m_file.size() - m_at) {
            return false;
        }
        m_out.insert(m_out.end(), m_file.begin() + m_at, m_file.begin() + m_at + count);
        m_at += count;
        return true;
    }
    std::optional<std::uint8_t> Peek() const {
        return m_at < m_file.size() ? std::optional(m_file[m_at]) : std::nullopt;
    }
    // A colour table of the size the packed byte copied at `at` gives, when its flag is set.
    bool CopyTable(std::size_t at) {
        const std::uint8_t packed = m_out[at];
        // The low three bits n give 2^(n+1) entries of 3 bytes: n = 1 copies 3 << 2 = 12 bytes.
        return (packed & 0x80) == 0 || Copy(3u << ((packed & 7) + 1));
    }
    // Data sub-blocks up to and with the terminator, joined; nothing when cut short.
    std::optional<Bytes> TakeSubBlocks() {
        Bytes data;
        for (;;) {
            const std::optional<std::uint8_t> length = Peek();
            // A block needs its length byte plus that many bytes; Peek has already shown the
            // position is inside the file, so the subtraction cannot wrap.
            if (!length || *length > m_file.size() - m_at - 1) {
                return std::nullopt;
            }
            // The length byte is skipped rather than kept, so the result is the bare data with no
            // block boundaries.
            ++m_at;
            if (*length == 0) {
                return data;
            }
            data.insert(data.end(), m_file.begin() + m_at, m_file.begin() + m_at + *length);
            m_at += *length;
        }
    }
    // Unlike TakeSubBlocks, this copies the length bytes and the terminator unchanged.
    bool CopySubBlocks() {
        for (;;) {
            const std::optional<std::uint8_t> length = Peek();
            if (!length || !Copy(1u + *length)) {
                return false;
            }
            if (*length == 0) {
                return true;
            }
        }
    }
    Bytes& Out() { return m_out; }

private:
    const Bytes& m_file;
    std::size_t m_at = 0;
    Bytes m_out;
};

}  // namespace

std::optional<Bytes> WithImageSubBlocksOf(const Bytes& file, int blockSize) {
    BlockWalker walker(file);
    // 13 bytes are the 6-byte signature plus the 7-byte screen descriptor; its packed byte is at
    // offset 10.
    if (!walker.Copy(13) || !walker.CopyTable(10)) {
        return std::nullopt;
    }
    for (;;) {
        const std::optional<std::uint8_t> introducer = walker.Peek();
        // At the end of the file the introducer is empty, matches no case and ends in the failing
        // branch; bytes after a trailer are never read.
        if (introducer == 0x3B) {
            walker.Copy(1);
            return walker.Out();
        }
        if (introducer == 0x21) {
            // Introducer and label, then the extension's sub-blocks copied unchanged.
            if (!walker.Copy(2) || !walker.CopySubBlocks()) {
                return std::nullopt;
            }
        } else if (introducer == 0x2C) {
            // The descriptor's packed byte is the last one copied, hence Out().size() - 1; the
            // final Copy(1) is the LZW minimum code size.
            if (!walker.Copy(10) || !walker.CopyTable(walker.Out().size() - 1) || !walker.Copy(1)) {
                return std::nullopt;
            }
            const std::optional<Bytes> data = walker.TakeSubBlocks();
            if (!data) {
                return std::nullopt;
            }
            AppendSubBlocks(walker.Out(), *data, blockSize);
            // The re-cut data lacks a terminator, so one is added here.
            walker.Out().push_back(0);
        } else {
            return std::nullopt;
        }
    }
}

// Mirrors a decoder's table: the code right after a clear adds no entry, and each later code adds
// one, widening the code when next reaches limit, up to 12 bits. With minCodeSize 2 and codes {4,
// 1, 1, 1, …}, next goes 6, 7, 8, so the fourth code is still written in 3 bits and the fifth in
// 4.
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
        // Fewer than 8 bits stay pending before each code of at most 12 bits, so the sum fits in
        // 32 bits.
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
    // The last partial byte is padded with zero high bits.
    if (bits > 0) {
        out.push_back(static_cast<std::uint8_t>(accumulator));
    }
    return out;
}

LoadResult Load(TGIFImage& document, TStream& stream) {
    LoadResult result;
    // Replaces any warning handler already on the document so that warnings collect in the result
    // in the order they arrive.
    document.OnWarningReport = [&result](const TObject&, std::uint8_t, const std::string& text) {
        result.Warnings.push_back(text);
    };
    try {
        document.LoadFromStream(stream);
    } catch (const GIFException& error) {
        result.Error = error.what();
    }
    // Recorded whether the load succeeded or failed, so tests can see how far the reader got.
    result.PositionAfter = stream.Position();
    return result;
}

LoadResult Load(TGIFImage& document, const Bytes& bytes) {
    TMemoryStream stream(bytes);
    return Load(document, stream);
}

std::string ErrorOf(const std::function<void()>& action) {
    return MessageOf<GIFException>(action);
}

Bytes Saved(const TGIFImage& document) {
    TMemoryStream stream;
    // Saving can throw, for example an empty document fails with UnsupportedVersion.
    document.SaveToStream(stream);
    return stream.Bytes();
}

Bytes PixelsOf(const TGIFSubImage& frame) {
    // Copies DataSize bytes starting at PixelData.
    return Bytes(frame.PixelData(), frame.PixelData() + frame.DataSize());
}

}  // namespace pixmoor::test
