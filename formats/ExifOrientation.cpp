/*
 * Finds the EXIF orientation of a JPEG without decoding it. FindExifSegment walks the marker
 * segments up to the scan, and ExifSegmentOrientation checks the Exif signature. OrientationInTiff
 * then reads the first directory of the TIFF block through TTiffView's bounds-checked reads.
 * Missing data becomes nothing; damaged or out-of-range data becomes upright.
 */
#include "formats/ExifOrientation.h"

#include <array>
#include <cstring>
#include <optional>

#include "formats/Orientation.h"

namespace pixmoor {

namespace {

constexpr std::uint8_t MarkerStart = 0xFF;
constexpr std::uint8_t StartOfImage = 0xD8;
constexpr std::uint8_t StartOfScan = 0xDA;
constexpr std::uint8_t EndOfImage = 0xD9;
constexpr std::uint8_t App1 = 0xE1;
constexpr std::array<std::uint8_t, 6> ExifSignature{'E', 'x', 'i', 'f', 0, 0};
constexpr std::uint16_t TiffMagic = 42;
constexpr std::uint16_t OrientationTag = 0x0112;
constexpr std::uint16_t ShortType = 3;
constexpr std::size_t IfdEntryBytes = 12;

// The TIFF structure inside the EXIF block, in its own byte order; every read is checked
// against the block's end.
class TTiffView {
public:
    explicit TTiffView(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool ReadByteOrder() {
        if (m_bytes.size() < 2) {
            return false;
        }
        m_bigEndian = m_bytes[0] == 'M' && m_bytes[1] == 'M';
        return m_bigEndian || (m_bytes[0] == 'I' && m_bytes[1] == 'I');
    }

    std::optional<std::uint32_t> Read(std::size_t offset, std::size_t count) const {
        // Written as count > size - offset so that offset + count cannot overflow; an offset equal
        // to the size still passes a zero count.
        if (offset > m_bytes.size() || count > m_bytes.size() - offset) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // Little-endian data is taken from its last byte back: II bytes 2A 00 at offset 2 read
            // as 0x002A = 42, the TIFF magic.
            const std::size_t index = m_bigEndian ? offset + i : offset + count - 1 - i;
            value = value << 8 | m_bytes[index];
        }
        return value;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    bool m_bigEndian = false;
};

std::optional<int> OrientationInTiff(std::span<const std::uint8_t> tiff) {
    TTiffView view(tiff);
    if (!view.ReadByteOrder() || view.Read(2, 2) != TiffMagic) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> ifd = view.Read(4, 4);
    // The directory's offset counts from the TIFF header's start; its first two bytes count the
    // 12-byte entries that follow.
    const std::optional<std::uint32_t> entries = ifd ? view.Read(*ifd, 2) : std::nullopt;
    if (!entries) {
        return std::nullopt;
    }
    for (std::uint32_t i = 0; i < *entries; ++i) {
        const std::size_t entry = *ifd + 2 + IfdEntryBytes * i;
        if (view.Read(entry, 2) == OrientationTag && view.Read(entry + 2, 2) == ShortType) {
            // A SHORT value sits in the first two bytes of the entry's four-byte value field, at
            // entry + 8 after tag, type and count. A matching tag of another type is skipped and
            // the search goes on.
            const std::optional<std::uint32_t> value = view.Read(entry + 8, 2);
            return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
        }
    }
    return std::nullopt;
}

bool IsExifBlock(std::span<const std::uint8_t> segment) {
    return segment.size() >= ExifSignature.size() &&
           std::memcmp(segment.data(), ExifSignature.data(), ExifSignature.size()) == 0;
}

// The first APP1 segment that holds an EXIF block, walking the markers before the picture
// data; empty when there is none.
std::span<const std::uint8_t> FindExifSegment(std::span<const std::uint8_t> jpeg) {
    if (jpeg.size() < 2 || jpeg[0] != MarkerStart || jpeg[1] != StartOfImage) {
        return {};
    }
    std::size_t position = 2;
    while (position + 4 <= jpeg.size() && jpeg[position] == MarkerStart) {
        const std::uint8_t marker = jpeg[position + 1];
        if (marker == StartOfScan || marker == EndOfImage) {
            break;
        }
        const std::size_t length =
            static_cast<std::size_t>(jpeg[position + 2]) << 8 | jpeg[position + 3];
        // The length counts its own two bytes but not the marker: a length of 16 at position 2
        // gives 14 bytes of contents from position 6, and the next marker is looked for at 20.
        if (length < 2 || length > jpeg.size() - position - 2) {
            break;
        }
        const std::span<const std::uint8_t> segment = jpeg.subspan(position + 4, length - 2);
        if (marker == App1 && IsExifBlock(segment)) {
            return segment;
        }
        position += 2 + length;
    }
    return {};
}

}  // namespace

std::optional<int> ExifSegmentOrientation(std::span<const std::uint8_t> segment) {
    if (!IsExifBlock(segment)) {
        return std::nullopt;
    }
    const std::optional<int> orientation = OrientationInTiff(segment.subspan(ExifSignature.size()));
    // An Exif block without a usable tag gives upright, never nothing, so nothing means only that
    // the segment is not Exif.
    return orientation && IsOrientation(*orientation) ? *orientation : OrientationUpright;
}

int JpegExifOrientation(std::span<const std::uint8_t> jpeg) {
    return ExifSegmentOrientation(FindExifSegment(jpeg)).value_or(OrientationUpright);
}

}  // namespace pixmoor
