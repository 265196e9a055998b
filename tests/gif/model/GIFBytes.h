#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gif/model/GIFImage.h"
#include "platform/Stream.h"

namespace pixmoor::test {

using Bytes = std::vector<std::uint8_t>;

// Builds GIF files byte by byte for the reader's corner cases.
class GIFBytes {
public:
    // "GIF89a", a screen of the given size and, when colors > 0, a global table of that
    // many entries (a power of two from 2 to 256), entry i grey i.
    GIFBytes(int width, int height, int colors = 4);

    GIFBytes& Raw(std::initializer_list<int> bytes);
    GIFBytes& Raw(const Bytes& bytes);
    GIFBytes& Word(int value);
    // An image descriptor (packed byte as given) with no local table.
    GIFBytes& Image(int left, int top, int width, int height, int packed = 0);
    // A graphic control extension.
    GIFBytes& Control(bool transparent, int index, int delay = 0, int disposal = 0);
    GIFBytes& Comment(const std::string& text);
    // Image Data: minimum code size, the codes packed as a decoder reads them (widths
    // grow as its table does), cut into sub-blocks of at most blockSize bytes, and the
    // Block Terminator unless told otherwise.
    GIFBytes& Codes(int minCodeSize, const std::vector<int>& codes, int blockSize = 255,
                    bool terminator = true);
    GIFBytes& Trailer() { return Raw({0x3B}); }

    const Bytes& Data() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// Appends the data as sub-blocks of at most blockSize bytes (1 to 255), without the
// Block Terminator.
void AppendSubBlocks(Bytes& out, const Bytes& data, int blockSize);

// The file with every frame's Image Data cut into sub-blocks of at most blockSize bytes
// and all else as it was; nothing for a file whose blocks cannot be walked to its trailer.
std::optional<Bytes> WithImageSubBlocksOf(const Bytes& file, int blockSize);

// The bytes of codes packed least significant bit first with the decoder's widths.
Bytes PackCodes(int minCodeSize, const std::vector<int>& codes);

// What a load left behind: the warnings in order, and the error text if it failed.
struct LoadResult {
    std::vector<std::string> Warnings;
    std::string Error;
    std::int64_t PositionAfter = -1;
};

LoadResult Load(TGIFImage& document, TStream& stream);
LoadResult Load(TGIFImage& document, const Bytes& bytes);

// Appends a new extension of the class to the frame.
template <class Extension>
Extension& AddExtension(TGIFSubImage& frame) {
    auto extension = std::make_unique<Extension>(frame);
    Extension& added = *extension;
    frame.FrameExtensions().Append(std::move(extension));
    return added;
}

// The message of the GIFException the action raises, or "" when it raises none.
std::string ErrorOf(const std::function<void()>& action);

// The document written as a GIF file.
Bytes Saved(const TGIFImage& document);

// The frame's pixels as one vector.
Bytes PixelsOf(const TGIFSubImage& frame);

}  // namespace pixmoor::test
