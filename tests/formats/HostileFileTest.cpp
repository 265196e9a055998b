#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/Exceptions.h"
#include "tests/formats/FormatFixtures.h"
#include "tests/platform/ByteWriter.h"

namespace pixmoor {
namespace {

using test::Crc32;
using test::Decoded;
using test::FormatFixtureBytes;
using test::PutBigEndian32;

std::string LoadError(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    try {
        Decoded(name, bytes);
    } catch (const EInvalidGraphic& error) {
        return error.what();
    }
    return "";
}

std::string InvalidText(const std::string& name) {
    const std::string extension = name.substr(name.rfind('.'));
    if (extension == ".png") {
        return "PNG image is not valid: ";
    }
    if (extension == ".webp") {
        return "WebP image is not valid: ";
    }
    return extension == ".avif" ? "AVIF image is not valid: " : "HEIC image is not valid: ";
}

// A file cut at any length loads in full or is refused as not valid: never a crash, a
// hang or another error.
TEST(HostileFiles, CutAtEveryLength) {
    for (const char* name :
         {"upright.png", "interlaced.png", "palette-trns.png", "lossy.webp", "lossless-alpha.webp",
          "animated.webp", "photo.avif", "alpha.avif", "photo.heic"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> file = FormatFixtureBytes(name);
        for (std::size_t length = 0; length < file.size(); ++length) {
            const std::vector<std::uint8_t> cut(file.begin(), file.begin() + length);
            const std::string error = LoadError(name, cut);
            if (!error.empty()) {
                EXPECT_EQ(error.rfind(InvalidText(name), 0), 0u) << length << ": " << error;
            }
        }
    }
}

// PNG headers that lie: each refused with the reason, the huge one before any memory is
// taken for it.
TEST(HostileFiles, PngHeaders) {
    const std::vector<std::uint8_t> file = FormatFixtureBytes("upright.png");
    // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height, depth,
    // colour type, compression, filter, interlace, CRC over type and data.
    constexpr std::size_t Width = 16;
    constexpr std::size_t Depth = 24;
    constexpr std::size_t ColourType = 25;
    constexpr std::size_t IhdrType = 12;
    constexpr std::size_t IhdrCrc = 29;
    const struct {
        const char* lie;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
        bool fixCrc;
        const char* error;  // the whole message, or null for any "not valid" refusal
    } cases[] = {
        {"width zero", Width, {0, 0, 0, 0}, true, nullptr},
        {"beyond the cap",
         Width,
         {0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20},
         true,
         "PNG image is not valid: the picture is too large (20000 x 20000)"},
        {"widest PNG", Width, {0x7F, 0xFF, 0xFF, 0xFF}, true, nullptr},
        {"bit depth 3", Depth, {3}, true, nullptr},
        {"colour type 5", ColourType, {5}, true, nullptr},
        {"header checksum wrong", Width, {0, 0, 0, 1}, false, nullptr},
        {"signature wrong", 1, {'J'}, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lie);
        std::vector<std::uint8_t> bytes = file;
        std::memcpy(bytes.data() + c.offset, c.bytes.data(), c.bytes.size());
        if (c.fixCrc) {
            PutBigEndian32(bytes, IhdrCrc, Crc32(bytes.data() + IhdrType, IhdrCrc - IhdrType));
        }
        const std::string error = LoadError("hostile.png", bytes);
        if (c.error != nullptr) {
            EXPECT_EQ(error, c.error);
        } else {
            EXPECT_EQ(error.rfind("PNG image is not valid: ", 0), 0u) << error;
        }
    }
}

// A WebP container whose canvas is beyond the cap is refused before the animation
// decoder makes one; other lies in the container are refused too.
TEST(HostileFiles, WebPHeaders) {
    // RIFF, size, WEBP, then a VP8X chunk of 10 bytes: flags (animation 0x02), three
    // reserved bytes, canvas width - 1 and height - 1 in 24 bits little-endian.
    auto extended = [](std::uint8_t flags, std::uint32_t width, std::uint32_t height) {
        std::vector<std::uint8_t> bytes{'R', 'I', 'F', 'F', 22, 0, 0, 0, 'W',   'E', 'B', 'P',
                                        'V', 'P', '8', 'X', 10, 0, 0, 0, flags, 0,   0,   0};
        for (const std::uint32_t side : {width - 1, height - 1}) {
            for (int i = 0; i < 3; ++i) {
                bytes.push_back(static_cast<std::uint8_t>(side >> (8 * i)));
            }
        }
        return bytes;
    };
    EXPECT_EQ(LoadError("hostile.webp", extended(0x02, 20000, 20000)),
              "WebP image is not valid: the picture is too large (20000 x 20000)");
    EXPECT_EQ(
        LoadError("hostile.webp", extended(0x02, 16, 16)).rfind("WebP image is not valid: ", 0), 0u)
        << "an animation without frames";
    EXPECT_EQ(
        LoadError("hostile.webp", extended(0x00, 16, 16)).rfind("WebP image is not valid: ", 0), 0u)
        << "a still picture without its bitstream";
    std::vector<std::uint8_t> wrongForm = FormatFixtureBytes("lossy.webp");
    wrongForm[11] = 'Q';
    EXPECT_EQ(LoadError("hostile.webp", wrongForm), "WebP image is not valid: the data is damaged");
}

// AVIF and HEIC files whose image size properties (ispe) lie: refused by the libraries'
// limits or by ours, never decoded into a wrong-sized buffer.
TEST(HostileFiles, AvifAndHeicImageSizes) {
    constexpr std::array<std::uint8_t, 4> ispe{'i', 's', 'p', 'e'};
    for (const char* name : {"photo.avif", "photo.heic"}) {
        const std::vector<std::uint8_t> file = FormatFixtureBytes(name);
        for (const std::uint32_t side : {0u, 65535u, 0xFFFFFFFFu}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(side));
            std::vector<std::uint8_t> bytes = file;
            // Every picture item's property (a HEIC has one for its coded picture and one
            // for the picture shown): after the type, version and flags (4 bytes), then
            // width and height.
            for (auto found = std::search(bytes.begin(), bytes.end(), ispe.begin(), ispe.end());
                 found != bytes.end();
                 found = std::search(found + 1, bytes.end(), ispe.begin(), ispe.end())) {
                const std::size_t width = static_cast<std::size_t>(found - bytes.begin()) + 8;
                PutBigEndian32(bytes, width, side);
                PutBigEndian32(bytes, width + 4, side);
            }
            ASSERT_NE(bytes, file);
            const std::string error = LoadError(name, bytes);
            EXPECT_EQ(error.rfind(InvalidText(name), 0), 0u) << error;
        }
    }
}

}  // namespace
}  // namespace pixmoor
