#pragma once

#include <cstdint>
#include <memory>

#include "gif/model/GIFEncoder.h"
#include "gif/model/LZWHashTable.h"

namespace pixmoor {

// The classic GIF compressor: grows the longest known string pixel by pixel, sends its
// code when the next pixel makes a new string, and keeps the strings in a hash table.
// When the codes run out (next free code 4095) it starts over with a clear code.
class TLZWEncoder final : public TGIFEncoder {
protected:
    // Also keeps the code width in step with the decoder's table.
    void EmitCode(int code) override;
    void Clear() override;
    void EncodeBody() override;

private:
    void AddPixel(std::uint8_t pixel);

    int m_prefix = 0;
    int m_nextCode = 0;
    std::unique_ptr<THashTable> m_hashTable;
};

}  // namespace pixmoor
