#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pixmoor::bench {

// Bytes in memory as giflib's input, so that benchmarks time decoding and not the disk.
struct MemoryInput {
    const std::vector<std::uint8_t>* Data;
    std::size_t Position;
};

inline int ReadMemory(GifFileType* file, GifByteType* buffer, int count) {
    auto* input = static_cast<MemoryInput*>(file->UserData);
    const std::size_t taken = std::min<std::size_t>(input->Data->size() - input->Position,
                                                    static_cast<std::size_t>(count));
    std::memcpy(buffer, input->Data->data() + input->Position, taken);
    input->Position += taken;
    return static_cast<int>(taken);
}

}  // namespace pixmoor::bench
