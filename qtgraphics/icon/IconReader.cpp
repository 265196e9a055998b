/*
 * Parses an in-memory .ico directory and decodes one image from it. The header must hold a
 * reserved 0, the icon type 1 and at least one entry. Each 16-byte entry gives the size and offset
 * of its image data. InspectIconEntry reads the real size and depth from that data, because the
 * directory's own values are not relied on. Better keeps the winner, and only that one is passed
 * to DecodeIconEntry.
 */
#include "qtgraphics/icon/IconReader.h"

#include "platform/ByteView.h"
#include "platform/PlatformTexts.h"
#include "qtgraphics/icon/IconDecoder.h"

namespace pixmoor {

namespace {

constexpr std::size_t DirectoryHeaderSize = 6;
constexpr std::size_t DirectoryEntrySize = 16;
constexpr std::uint16_t IconType = 1;

// Compares areas as 64-bit values so the product cannot overflow. Example: 32x32 at 32 bits (area
// 1024) loses to 48x48 at 8 bits (area 2304). Between two 32x32 images, the deeper one wins. On a
// full tie this returns false, so the earlier entry stays best.
bool Better(const TIconEntryInfo& a, const TIconEntryInfo& b) {
    const long long areaA = static_cast<long long>(a.Width) * a.Height;
    const long long areaB = static_cast<long long>(b.Width) * b.Height;
    return areaA != areaB ? areaA > areaB : a.BitsPerPixel > b.BitsPerPixel;
}

TByteView EntryData(const TByteView& file, std::size_t entry) {
    // For entry 2 the entry starts at byte 6 + 2 * 16 = 38, its data size is at 46 and its offset
    // is at 50.
    const std::size_t at = DirectoryHeaderSize + entry * DirectoryEntrySize;
    const std::uint32_t size = file.U32(at + 8);
    const std::uint32_t offset = file.U32(at + 12);
    if (!file.Has(offset, size)) {
        file.Fail("an image lies beyond the end of the file");
    }
    return file.Sub(offset, size);
}

}  // namespace

TIconImage ReadIcon(std::span<const std::uint8_t> bytes) {
    const TByteView file(bytes, texts::InvalidIcon);
    if (file.U16(0) != 0 || file.U16(2) != IconType) {
        throw EInvalidGraphic(texts::InvalidIcon);
    }
    const std::size_t count = file.U16(4);
    if (count == 0) {
        file.Fail("the file holds no image");
    }
    // The count is at most 65535, so count * 16 cannot overflow.
    if (!file.Has(DirectoryHeaderSize, count * DirectoryEntrySize)) {
        file.Fail("the directory is cut short");
    }
    // Entry 0 seeds the best choice, so the loop starts at 1. Every entry is located and
    // inspected, so one entry whose data lies outside the file fails the whole read, even if that
    // entry would not have been chosen.
    TByteView bestData = EntryData(file, 0);
    TIconEntryInfo best = InspectIconEntry(bestData);
    for (std::size_t i = 1; i < count; ++i) {
        const TByteView data = EntryData(file, i);
        const TIconEntryInfo info = InspectIconEntry(data);
        if (Better(info, best)) {
            best = info;
            bestData = data;
        }
    }
    return DecodeIconEntry(bestData, best);
}

}  // namespace pixmoor
