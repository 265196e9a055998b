/*
 * Runs giflib's decoder over an in-memory byte vector and copies what it finds into plain vectors
 * for tests. `GiflibDecodeFile` opens giflib with `ReadMemory` reading through a `MemoryInput`
 * cursor and reads the whole file with `DGifSlurp`. `Collect` then copies the screen fields,
 * global colors, each saved image with its extension blocks, and the trailing extensions, and the
 * giflib handle is closed afterwards. `GiflibDecode` keeps only the frames.
 */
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

// Copies at most count bytes from the cursor and returns how many it copied: with 10 bytes,
// position 8 and count 4, it copies 2 and the position becomes 10.
int ReadMemory(GifFileType* file, GifByteType* buffer, int count) {
    auto* input = static_cast<MemoryInput*>(file->UserData);
    const std::size_t available = input->Bytes->size() - input->Position;
    const std::size_t taken = std::min<std::size_t>(available, static_cast<std::size_t>(count));
    std::memcpy(buffer, input->Bytes->data() + input->Position, taken);
    input->Position += taken;
    return static_cast<int>(taken);
}

// A null map gives an empty vector; otherwise three bytes per entry in red, green, blue order.
std::vector<std::uint8_t> ColorsOf(const ColorMapObject* map) {
    std::vector<std::uint8_t> colors;
    if (map != nullptr) {
        for (int i = 0; i < map->ColorCount; ++i) {
            colors.insert(colors.end(),
                          {map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
        }
    }
    return colors;
}

// Each giflib block, including those that continue an extension, becomes one entry with its bytes
// copied.
std::vector<GiflibExtensionBlock> ExtensionsOf(const ExtensionBlock* blocks, int count) {
    std::vector<GiflibExtensionBlock> extensions;
    for (int i = 0; i < count; ++i) {
        extensions.push_back(
            {blocks[i].Function,
             std::vector<std::uint8_t>(blocks[i].Bytes, blocks[i].Bytes + blocks[i].ByteCount)});
    }
    return extensions;
}

// Everything is copied out because the giflib structures are freed by `DGifCloseFile` right after
// this call.
GiflibFile Collect(const GifFileType& file) {
    GiflibFile result{file.SWidth,
                      file.SHeight,
                      file.SBackGroundColor,
                      file.AspectByte,
                      ColorsOf(file.SColorMap),
                      {},
                      {}};
    for (int i = 0; i < file.ImageCount; ++i) {
        const SavedImage& image = file.SavedImages[i];
        const GifImageDesc& desc = image.ImageDesc;
        // Widening before multiplying keeps large frames from overflowing `int`: 65535 × 65535
        // exceeds its range.
        const std::size_t size = static_cast<std::size_t>(desc.Width) * desc.Height;
        result.Frames.push_back(
            {desc.Left, desc.Top, desc.Width, desc.Height,
             std::vector<std::uint8_t>(image.RasterBits, image.RasterBits + size), desc.Interlace,
             ColorsOf(desc.ColorMap),
             ExtensionsOf(image.ExtensionBlocks, image.ExtensionBlockCount)});
    }
    result.TrailingExtensions = ExtensionsOf(file.ExtensionBlocks, file.ExtensionBlockCount);
    return result;
}

}  // namespace

std::optional<GiflibFile> GiflibDecodeFile(const std::vector<std::uint8_t>& bytes) {
    // `input` lives on this stack frame, and the handle that reads through it is closed before
    // returning.
    MemoryInput input{&bytes, 0};
    int error = 0;
    GifFileType* file = DGifOpen(&input, ReadMemory, &error);
    if (file == nullptr) {
        return std::nullopt;
    }
    std::optional<GiflibFile> result;
    // If slurping fails, the result stays empty but the handle is still closed.
    if (DGifSlurp(file) == GIF_OK) {
        result = Collect(*file);
    }
    DGifCloseFile(file, &error);
    return result;
}

std::optional<std::vector<GiflibFrame>> GiflibDecode(const std::vector<std::uint8_t>& bytes) {
    std::optional<GiflibFile> file = GiflibDecodeFile(bytes);
    if (!file) {
        return std::nullopt;
    }
    return std::move(file->Frames);
}

}  // namespace pixmoor::test
