#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/platform/ByteWriter.h"

namespace pixmoor::test {

// What a hand-built device-independent bitmap states and holds.
struct DibSpec {
    std::int64_t Width = 1;
    std::int64_t Height = 1;  // the raw field: negative for top-down
    int BitsPerPixel = 8;
    std::uint32_t Compression = 0;
    std::vector<std::uint32_t> Masks;  // red, green, blue behind the header, for bit fields
    std::vector<std::uint32_t> Table;  // 0xRRGGBB entries; the colours used are its size
    Bytes Pixels;
};

// A 40-byte information header, the masks, the colour table and the pixels.
inline Bytes PackedDib(const DibSpec& spec) {
    Bytes dib;
    Put32(dib, 40);
    Put32(dib, static_cast<std::uint32_t>(spec.Width));
    Put32(dib, static_cast<std::uint32_t>(spec.Height));
    Put16(dib, 1);
    Put16(dib, static_cast<std::uint32_t>(spec.BitsPerPixel));
    for (std::uint32_t value :
         {spec.Compression, 0u, 2835u, 2835u, static_cast<std::uint32_t>(spec.Table.size()), 0u}) {
        Put32(dib, value);
    }
    for (std::uint32_t mask : spec.Masks) {
        Put32(dib, mask);
    }
    for (std::uint32_t entry : spec.Table) {
        Put32(dib, entry);
    }
    dib.insert(dib.end(), spec.Pixels.begin(), spec.Pixels.end());
    return dib;
}

// A BMP file around the DIB; the file size field says the real size unless told otherwise.
inline Bytes BmpFile(const DibSpec& spec, std::optional<std::uint32_t> statedSize = {}) {
    const Bytes dib = PackedDib(spec);
    Bytes file;
    Put16(file, 0x4D42);
    Put32(file, statedSize.value_or(static_cast<std::uint32_t>(14 + dib.size())));
    Put32(file, 0);
    Put32(file, static_cast<std::uint32_t>(14 + dib.size() - spec.Pixels.size()));
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

}  // namespace pixmoor::test
