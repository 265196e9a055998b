#include "tests/gif/model/GiflibDecode.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace pixmoor::test {

namespace {

struct MemoryInput {
    const std::vector<std::uint8_t>* Bytes;
    std::size_t Position;
};

int ReadMemory(GifFileType* file, GifByteType* buffer, int count) {
    auto* input = static_cast<MemoryInput*>(file->UserData);
    const std::size_t available = input->Bytes->size() - input->Position;
    const std::size_t taken = std::min<std::size_t>(available, static_cast<std::size_t>(count));
    std::memcpy(buffer, input->Bytes->data() + input->Position, taken);
    input->Position += taken;
    return static_cast<int>(taken);
}

}  // namespace

std::optional<std::vector<GiflibFrame>> GiflibDecode(const std::vector<std::uint8_t>& bytes) {
    MemoryInput input{&bytes, 0};
    int error = 0;
    GifFileType* file = DGifOpen(&input, ReadMemory, &error);
    if (file == nullptr) {
        return std::nullopt;
    }
    std::optional<std::vector<GiflibFrame>> frames;
    if (DGifSlurp(file) == GIF_OK) {
        frames.emplace();
        for (int i = 0; i < file->ImageCount; ++i) {
            const SavedImage& image = file->SavedImages[i];
            const GifImageDesc& desc = image.ImageDesc;
            const std::size_t size = static_cast<std::size_t>(desc.Width) * desc.Height;
            frames->push_back(
                {desc.Left, desc.Top, desc.Width, desc.Height,
                 std::vector<std::uint8_t>(image.RasterBits, image.RasterBits + size)});
        }
    }
    DGifCloseFile(file, &error);
    return frames;
}

}  // namespace pixmoor::test
