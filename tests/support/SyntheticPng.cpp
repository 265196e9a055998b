/*
 * Writes a PNG made up for tests through libspng, filling its rows as encoding goes. The file and
 * encoder are held by unique_ptrs with deleters, so both are freed when a step throws. The header
 * comes from the shape, palette and tRNS chunks are added next, then a progressive encode starts.
 * Each row is made in one reused buffer and handed to the encoder.
 */
#include "tests/support/SyntheticPng.h"

#include <spng.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TextureHash.h"

namespace pixmoor::test {

namespace {

struct TSpngFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
struct TFileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Turns a failing libspng code into an exception that names the step and gives libspng's message.
void Check(int result, const char* step) {
    if (result != SPNG_OK) {
        throw std::runtime_error(std::string(step) + ": " + spng_strerror(result));
    }
}

// Samples per pixel; grey and indexed both fall to the default of one.
int Channels(int colorType) {
    switch (colorType) {
        case SPNG_COLOR_TYPE_TRUECOLOR:
            return 3;
        case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
            return 2;
        case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA:
            return 4;
        default:
            return 1;
    }
}

// Every byte a shade of its place with a little noise: any byte is a valid sample or
// palette index at every depth.
void MakeRow(std::vector<std::uint8_t>& row, int y, int height) {
    const auto bytes = static_cast<std::uint32_t>(row.size());
    for (std::uint32_t i = 0; i < bytes; ++i) {
        // Rows with fewer than 2^24 bytes stay within 32 bits here: with i = 50 of 100 bytes and y
        // = 10 of 20 rows, the shade is 127 + 127 = 254. Noise of 0 to 15 is added, and the cast
        // keeps the low 8 bits.
        const std::uint32_t shade = i * 255 / bytes + static_cast<std::uint32_t>(y) * 255 /
                                                          static_cast<std::uint32_t>(height);
        row[i] =
            static_cast<std::uint8_t>(shade + (TextureHash(i, static_cast<std::uint32_t>(y)) & 15));
    }
}

void SetPaletteAndTransparency(spng_ctx* context, const TPngShape& shape) {
    if (shape.ColorType == SPNG_COLOR_TYPE_INDEXED) {
        spng_plte palette{};
        // Depth 4 gives 16 entries, so any index a random byte can hold has a colour.
        palette.n_entries = 1u << shape.BitDepth;
        for (std::uint32_t i = 0; i < palette.n_entries; ++i) {
            const std::uint32_t colour = TextureHash(i, 7);
            palette.entries[i] = {static_cast<std::uint8_t>(colour),
                                  static_cast<std::uint8_t>(colour >> 8),
                                  static_cast<std::uint8_t>(colour >> 16), 255};
        }
        Check(spng_set_plte(context, &palette), "palette");
    }
    if (!shape.TransparencyChunk) {
        return;
    }
    // PNG keeps only the fields that fit the colour type: a grey level, an RGB colour, or alphas
    // for the first three palette entries.
    spng_trns transparency{};
    transparency.gray = 1;
    transparency.red = 1;
    transparency.green = 2;
    transparency.blue = 3;
    transparency.n_type3_entries = 3;
    transparency.type3_alpha[0] = 0;
    transparency.type3_alpha[1] = 128;
    transparency.type3_alpha[2] = 255;
    Check(spng_set_trns(context, &transparency), "transparency");
}

}  // namespace

void WriteSyntheticPng(const std::filesystem::path& file, int width, int height,
                       const TPngShape& shape) {
    const std::unique_ptr<std::FILE, TFileClose> out(std::fopen(file.c_str(), "wb"));
    const std::unique_ptr<spng_ctx, TSpngFree> context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!out || !context) {
        throw std::runtime_error("cannot write " + file.string());
    }
    Check(spng_set_png_file(context.get(), out.get()), "file");
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.bit_depth = static_cast<std::uint8_t>(shape.BitDepth);
    header.color_type = static_cast<std::uint8_t>(shape.ColorType);
    Check(spng_set_ihdr(context.get(), &header), "header");
    SetPaletteAndTransparency(context.get(), shape);
    // There is no image buffer, so rows must follow one at a time; finalize writes the end of the
    // file after the last row.
    Check(spng_encode_image(context.get(), nullptr, 0, SPNG_FMT_PNG,
                            SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE),
          "start");
    // Width 10 at depth 1 with one channel is 10 bits, rounded up to 2 bytes.
    const std::size_t rowBits = static_cast<std::size_t>(width) *
                                static_cast<std::size_t>(Channels(shape.ColorType)) *
                                static_cast<std::size_t>(shape.BitDepth);
    std::vector<std::uint8_t> row((rowBits + 7) / 8);
    for (int y = 0; y < height; ++y) {
        MakeRow(row, y, height);
        const int result = spng_encode_row(context.get(), row.data(), row.size());
        // The last row answers SPNG_EOI, which means success, not an error.
        if (result != SPNG_EOI) {
            Check(result, "row");
        }
    }
}

}  // namespace pixmoor::test
