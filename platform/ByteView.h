#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "platform/Exceptions.h"

namespace pixmoor {

// Little-endian fields of a file held in memory. Every read is checked against the end,
// so a size or offset that lies in a hostile file becomes a clear EInvalidGraphic with
// the owner's message instead of a read beyond the buffer.
class TByteView {
public:
    TByteView(std::span<const std::uint8_t> bytes, const char* invalidText)
        : m_bytes(bytes), m_invalidText(invalidText) {}

    std::size_t Size() const { return m_bytes.size(); }
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }

    std::uint8_t U8(std::size_t offset) const { return Checked(offset, 1)[0]; }
    std::uint16_t U16(std::size_t offset) const {
        const std::uint8_t* p = Checked(offset, 2);
        return static_cast<std::uint16_t>(p[0] | p[1] << 8);
    }
    std::int16_t S16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
    std::uint32_t U32(std::size_t offset) const {
        const std::uint8_t* p = Checked(offset, 4);
        return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }
    std::int32_t S32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
    float F32(std::size_t offset) const { return std::bit_cast<float>(U32(offset)); }

    // A checked part of the bytes, viewed with the same message.
    TByteView Sub(std::size_t offset, std::size_t count) const {
        return {std::span(Checked(offset, count), count), m_invalidText};
    }
    std::span<const std::uint8_t> Bytes() const { return m_bytes; }

    [[noreturn]] void Fail(const std::string& reason) const {
        throw EInvalidGraphic(std::string(m_invalidText) + ": " + reason);
    }

private:
    const std::uint8_t* Checked(std::size_t offset, std::size_t count) const {
        if (!Has(offset, count)) {
            Fail("the data is cut short");
        }
        return m_bytes.data() + offset;
    }

    std::span<const std::uint8_t> m_bytes;
    const char* m_invalidText;
};

}  // namespace pixmoor
