#pragma once

#include <cstdint>
#include <vector>

namespace pixmoor {

// One raw data sub-block (1..255 bytes, or empty) of an application extension.
class TGIFBlock {
public:
    explicit TGIFBlock(std::uint8_t length) : m_bytes(length, 0) {}

    std::uint8_t BlockLength() const { return static_cast<std::uint8_t>(m_bytes.size()); }
    std::uint8_t* BlockBytes() { return m_bytes.data(); }
    const std::uint8_t* BlockBytes() const { return m_bytes.data(); }

private:
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace pixmoor
