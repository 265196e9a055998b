/*
 * TStream builds sizing, exact reads and writes, little-endian integers and copying on top of the
 * virtual Read, Write, Seek and Position that subclasses provide. Exact reads and writes raise
 * EReadError or EWriteError on any shortfall. TMemoryStream keeps its bytes in a vector with a
 * position that never goes below zero but may lie past the end. It loads files through TFileStream
 * and saves them through SaveFileAtomically.
 */
#include "platform/Stream.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/FileStream.h"
#include "platform/PlatformTexts.h"

namespace pixmoor {

std::int64_t TStream::Size() {
    // Seeking to the end yields the size; the position is then restored so the call leaves the
    // stream where it was.
    const std::int64_t position = Position();
    const std::int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(position, TSeekOrigin::soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
    // A zero count makes no Read call at all, so an empty read never fails.
    if (count != 0 && Read(buffer, count) != count) {
        throw EReadError(texts::StreamRead);
    }
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
    if (count != 0 && Write(buffer, count) != count) {
        throw EWriteError(texts::StreamWrite);
    }
}

std::uint8_t TStream::ReadByte() {
    std::uint8_t value = 0;
    ReadBuffer(&value, 1);
    return value;
}

std::uint16_t TStream::ReadUInt16LE() {
    std::array<std::uint8_t, 2> bytes{};
    ReadBuffer(bytes.data(), 2);
    // Bytes 0x34, 0x12 give 0x1234.
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t TStream::ReadUInt32LE() {
    std::array<std::uint8_t, 4> bytes{};
    ReadBuffer(bytes.data(), 4);
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void TStream::WriteByte(std::uint8_t value) {
    WriteBuffer(&value, 1);
}

void TStream::WriteUInt16LE(std::uint16_t value) {
    const std::array<std::uint8_t, 2> bytes{static_cast<std::uint8_t>(value),
                                            static_cast<std::uint8_t>(value >> 8)};
    WriteBuffer(bytes.data(), 2);
}

void TStream::WriteUInt32LE(std::uint32_t value) {
    const std::array<std::uint8_t, 4> bytes{
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    WriteBuffer(bytes.data(), 4);
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
    // A count of zero means the whole source from its start, not nothing.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    std::array<std::uint8_t, 64 * 1024> buffer{};
    std::int64_t remaining = count;
    while (remaining > 0) {
        // Copies in 64 KiB chunks: 150,000 bytes go as 65,536, 65,536 and 18,928.
        const std::int64_t chunk = std::min<std::int64_t>(remaining, buffer.size());
        source.ReadBuffer(buffer.data(), chunk);
        WriteBuffer(buffer.data(), chunk);
        remaining -= chunk;
    }
    return count;
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
    // A position past the end leaves nothing available, and a negative count takes nothing.
    const std::int64_t available = std::max<std::int64_t>(Size() - m_position, 0);
    const std::int64_t taken = std::clamp<std::int64_t>(count, 0, available);
    if (taken > 0) {
        std::memcpy(buffer, m_bytes.data() + m_position, static_cast<std::size_t>(taken));
        m_position += taken;
    }
    return taken;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0) {
        return 0;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    const std::int64_t end = m_position + count;
    // Appending is the common case: the bytes go in without first being zeroed.
    if (m_position == Size()) {
        m_bytes.insert(m_bytes.end(), bytes, bytes + count);
        m_position = end;
        return count;
    }
    // Writing after a gap left by seeking beyond the end grows the vector, which zeroes the gap:
    // size 10, position 15 and two bytes give size 17 with bytes 10 to 14 zero.
    if (end > Size()) {
        m_bytes.resize(static_cast<std::size_t>(end));
    }
    std::memcpy(m_bytes.data() + m_position, bytes, static_cast<std::size_t>(count));
    m_position = end;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    switch (origin) {
        case TSeekOrigin::soBeginning:
            m_position = offset;
            break;
        case TSeekOrigin::soCurrent:
            m_position += offset;
            break;
        case TSeekOrigin::soEnd:
            m_position = Size() + offset;
            break;
    }
    // Positions are clamped at zero only; seeking past the end is allowed, and Write fills the
    // gap.
    m_position = std::max<std::int64_t>(m_position, 0);
    return m_position;
}

void TMemoryStream::SetSize(std::int64_t size) {
    m_bytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
    // Shrinking pulls a position beyond the new end back to it.
    m_position = std::min(m_position, Size());
}

void TMemoryStream::Clear() {
    m_bytes.clear();
    m_position = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
    source.SetPosition(0);
    const std::int64_t size = source.Size();
    // Reading into a separate vector first leaves the old contents intact if ReadBuffer throws.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    source.ReadBuffer(bytes.data(), size);
    m_bytes = std::move(bytes);
    m_position = 0;
}

void TMemoryStream::SaveToStream(TStream& target) const {
    target.WriteBuffer(m_bytes.data(), static_cast<std::int64_t>(m_bytes.size()));
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    TFileStream file(fileName, TFileMode::fmOpenRead);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const std::string& fileName) const {
    SaveFileAtomically(fileName, m_bytes);
}

}  // namespace pixmoor
