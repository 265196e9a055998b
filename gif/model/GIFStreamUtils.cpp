/*
 * Small readers and writers for the pieces of a GIF file. ReadFully loops over short reads, and
 * the exact, optional and required readers build on it; the exact and required ones raise
 * GIFException where the file must go on. Text is kept as data sub-blocks closed by a Block
 * Terminator.
 */
#include "gif/model/GIFStreamUtils.h"

#include <algorithm>
#include <array>

#include "gif/model/GIFException.h"
#include "gif/model/GIFTexts.h"

namespace pixmoor {

void RaiseGIFError(const std::string& message) {
    throw GIFException(message);
}

std::int64_t ReadFully(TStream& stream, void* buffer, std::int64_t count) {
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::int64_t done = 0;
    while (done < count) {
        const std::int64_t got = stream.Read(bytes + done, count - done);
        // A read of zero or fewer bytes is taken as the end of the stream; callers compare the
        // returned count with what they asked for.
        if (got <= 0) {
            break;
        }
        done += got;
    }
    return done;
}

void ReadExact(TStream& stream, void* buffer, std::int64_t count) {
    if (ReadFully(stream, buffer, count) != count) {
        RaiseGIFError(giftexts::PrematureEnd);
    }
}

std::optional<std::uint8_t> ReadOptionalByte(TStream& stream) {
    std::uint8_t value = 0;
    if (ReadFully(stream, &value, 1) != 1) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint8_t> PeekByte(TStream& stream) {
    const std::optional<std::uint8_t> value = ReadOptionalByte(stream);
    if (value) {
        // Steps back over the byte just read, so the stream must be able to seek backwards.
        stream.Seek(-1, TSeekOrigin::soCurrent);
    }
    return value;
}

std::uint8_t ReadRequiredByte(TStream& stream) {
    std::uint8_t value = 0;
    ReadExact(stream, &value, 1);
    return value;
}

void SkipBytes(TStream& stream, std::int64_t count) {
    stream.Seek(count, TSeekOrigin::soCurrent);
}

void WriteTextBlocks(TStream& stream, const std::vector<std::string>& lines) {
    constexpr std::size_t maxBlock = 255;
    for (const std::string& line : lines) {
        // An empty line gives no sub-block, since a zero length byte would end the text. A
        // 300-byte line gives blocks of 255 and 45.
        for (std::size_t start = 0; start < line.size(); start += maxBlock) {
            const std::size_t length = std::min(maxBlock, line.size() - start);
            stream.WriteByte(static_cast<std::uint8_t>(length));
            stream.WriteBuffer(line.data() + start, static_cast<std::int64_t>(length));
        }
    }
    stream.WriteByte(0);
}

void ReadTextBlocks(TStream& stream, std::vector<std::string>& lines) {
    lines.clear();
    std::array<char, 255> block{};
    std::optional<std::uint8_t> length = ReadOptionalByte(stream);
    while (length && *length != 0) {
        ReadExact(stream, block.data(), *length);
        // The line stops at the first 0 byte, and the rest of that block is dropped.
        const auto end = std::find(block.begin(), block.begin() + *length, '\0');
        lines.emplace_back(block.begin(), end);
        length = ReadOptionalByte(stream);
    }
}

int BitsForColors(int n) {
    if (n <= 0) {
        return 0;
    }
    int bits = 1;
    // Smallest count of bits whose power of two reaches n: n of 1 or 2 gives 1, n of 3 gives 2,
    // and n of 256 gives 8.
    while ((1 << bits) < n) {
        ++bits;
    }
    return bits;
}

}  // namespace pixmoor
