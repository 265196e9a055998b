/*
 * Creates the writer's picture lazily on the first row request and hands it over on Release. The
 * constructor only checks and stores its arguments, so bad arguments allocate nothing, and
 * allocation failure shows up as EOutOfMemory from BitmapRow.
 */
#include "gif/colour/DIBWriter.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "gif/colour/ColourTexts.h"
#include "gif/model/GIFException.h"
#include "platform/PlatformTexts.h"

namespace pixmoor {

namespace {

constexpr std::size_t ColorTableSlots = 256;

// The palette's colours (their flags dropped, as a bitmap file's table has none), then
// black up to the 256 slots.
TPalette ColorTableOf(const TPalette& palette) {
    std::vector<TPaletteEntry> table(ColorTableSlots, TPaletteEntry{0, 0, 0, 0});
    // A palette longer than 256 entries is cut at 256; a shorter one leaves black in the rest.
    const std::size_t count = std::min(palette.Count(), ColorTableSlots);
    for (std::size_t i = 0; i < count; ++i) {
        table[i] = {palette[i].peRed, palette[i].peGreen, palette[i].peBlue, 0};
    }
    return TPalette(std::move(table));
}

}  // namespace

TDIBWriter::TDIBWriter(TBitmap& target, TPixelFormat format, int width, int height,
                       const TPalette& palette)
    : TDIB(target, format), m_width(width), m_height(height), m_palette(palette) {
    if (format != TPixelFormat::pf8bit && format != TPixelFormat::pf24bit) {
        throw GIFException(giftexts::UnsupportedPixelFormat);
    }
    if (width < 1 || height < 1) {
        throw GIFException(giftexts::InvalidImageDimensions);
    }
}

std::uint8_t* TDIBWriter::BitmapRow(int row) {
    // Checked before the picture is created, so a bad row index allocates nothing.
    if (row < 0 || row >= m_height) {
        throw EInvalidGraphicOperation(texts::ScanLineRange);
    }
    if (!m_picture) {
        CreatePicture();
    }
    return m_picture->ScanLine(row);
}

void TDIBWriter::CreatePicture() {
    try {
        auto picture = std::make_unique<TBitmap>();
        picture->SetPixelFormat(Format());
        if (Format() == TPixelFormat::pf8bit) {
            picture->SetPalette(ColorTableOf(m_palette));
        }
        // Format and colour table are set before sizing; the rows are then zeroed over RowBytes
        // each, so rows never written stay zero.
        picture->SetSizeForOverwrite(m_width, m_height);
        for (int row = 0; row < m_height; ++row) {
            std::memset(picture->ScanLine(row), 0, static_cast<std::size_t>(picture->RowBytes()));
        }
        // Stored only after every step succeeded, so a failed attempt leaves no half-built picture
        // and the next BitmapRow tries again.
        m_picture = std::move(picture);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(giftexts::DIBAllocationFailed);
    }
}

void TDIBWriter::Release() {
    if (!m_picture) {
        return;
    }
    // Moved out first, so the writer is empty even if TakePicture throws, and the local bitmap is
    // freed on return.
    const std::unique_ptr<TBitmap> picture = std::move(m_picture);
    Target().TakePicture(std::move(*picture));
}

}  // namespace pixmoor
