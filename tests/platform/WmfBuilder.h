#pragma once

#include <cstdint>
#include <vector>

#include "tests/platform/ByteWriter.h"

namespace pixmoor::test {

// A placeable WMF built record by record; words are given as the file stores them.
class WmfBuilder {
public:
    WmfBuilder(int right, int bottom, int unitsPerInch) {
        Put32(m_bytes, 0x9AC6CDD7);
        Put16(m_bytes, 0);
        for (int value : {0, 0, right, bottom, unitsPerInch}) {
            Put16(m_bytes, static_cast<std::uint16_t>(value));
        }
        Put32(m_bytes, 0);
        Put16(m_bytes, 0);
        for (std::uint32_t value : {1u, 9u, 0x300u, 0u, 0u, 4u, 0u, 0u, 0u}) {
            Put16(m_bytes, value);  // type, header words, version, size, objects, ...
        }
    }
    WmfBuilder& Record(std::uint16_t function, const std::vector<int>& words) {
        Put32(m_bytes, static_cast<std::uint32_t>(3 + words.size()));
        Put16(m_bytes, function);
        for (int word : words) {
            Put16(m_bytes, static_cast<std::uint16_t>(word));
        }
        return *this;
    }
    Bytes Finish() {
        Record(0, {});
        return m_bytes;
    }

private:
    Bytes m_bytes;
};

}  // namespace pixmoor::test
