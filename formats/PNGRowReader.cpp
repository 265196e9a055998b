/*
 * Streams a PNG row by row so the whole picture is never held. The constructor reads the header
 * through a file callback and decides whether streaming fits. Start begins a progressive decode,
 * ReadRow moves the decoder forward to the asked row and turns it from RGBA into BGR, and Finish
 * decodes the rest so that late damage still raises. Calls must come in that order with rows never
 * going back, since only the last decoded row is kept.
 */
#include "formats/PNGRowReader.h"

#include "formats/DecodedGraphic.h"
#include "formats/PngDecoder.h"
#include "platform/StreamBytes.h"

namespace pixmoor {

namespace {

constexpr int RgbaBytes = 4;
constexpr int BgrBytes = 3;

bool HasAlphaChannel(const spng_ihdr& header) {
    return header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
           header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
}

// A damaged chunk before the picture data says no as well: the whole decode then meets it
// and refuses the file in its own words.
bool HasTransparencyChunk(spng_ctx* context) {
    spng_trns transparency{};
    return spng_get_trns(context, &transparency) != SPNG_ECHUNKAVAIL;
}

}  // namespace

void TPNGRowReader::TContextFree::operator()(spng_ctx* context) const {
    spng_ctx_free(context);
}

// m_file is declared before m_context, so the file opens, and can raise EFOpenError, before any
// decoder exists.
TPNGRowReader::TPNGRowReader(const std::string& fileName)
    : m_file(fileName, TFileMode::fmOpenRead), m_context(NewPngDecoder().release()) {
    // The file's length is bounded first because ReadPngHeader uses it to judge whether the data
    // can fill the stated rows.
    const std::int64_t fileBytes =
        StreamBytesWithin(m_file, MaxDecodedFileBytes, InvalidImageText(PngFormatName).c_str());
    // libspng keeps this pointer for ReadFile, which is one reason copying is deleted: a copy
    // would leave the callback pointing at the original object.
    CheckPng(spng_set_png_stream(m_context.get(), ReadFile, this));
    const spng_ihdr header = ReadPngHeader(m_context.get(), static_cast<std::size_t>(fileBytes));
    m_width = static_cast<int>(header.width);
    m_height = static_cast<int>(header.height);
    m_streams = header.interlace_method == SPNG_INTERLACE_NONE && !HasAlphaChannel(header) &&
                !HasTransparencyChunk(m_context.get());
}

TPNGRowReader::~TPNGRowReader() = default;

// The library asks for exactly `length` bytes; fewer mean the file ended.
int TPNGRowReader::ReadFile(spng_ctx*, void* reader, void* bytes, std::size_t length) {
    auto& self = *static_cast<TPNGRowReader*>(reader);
    const auto wanted = static_cast<std::int64_t>(length);
    return self.m_file.Read(bytes, wanted) == wanted ? SPNG_OK : SPNG_IO_EOF;
}

void TPNGRowReader::Start() {
    // One row of width × 4 bytes; the check multiplies it by the height to compare with libspng's
    // whole-picture count, e.g. width 100 and height 50 give 400 × 50 = 20000 bytes.
    m_rgba.resize(static_cast<std::size_t>(m_width) * RgbaBytes);
    RequireRgbaBytes(m_context.get(), m_rgba.size() * static_cast<std::size_t>(m_height));
    CheckPng(spng_decode_image(m_context.get(), nullptr, 0, PngPixelFormat,
                               PngDecodeFlags | SPNG_DECODE_PROGRESSIVE));
}

// The library reports the end of the picture with its last row.
bool TPNGRowReader::DecodeNextRow() {
    if (m_rowsDecoded == m_height) {
        return false;
    }
    const int result = spng_decode_row(m_context.get(), m_rgba.data(), m_rgba.size());
    if (result != SPNG_EOI) {
        CheckPng(result);
    }
    ++m_rowsDecoded;
    return true;
}

void TPNGRowReader::ReadRow(int row, std::uint8_t* bgr) {
    // Row r sits in the buffer once m_rowsDecoded is r + 1: a first ReadRow(2) decodes rows 0, 1
    // and 2, and asking for row 2 again decodes nothing.
    while (m_rowsDecoded <= row && DecodeNextRow()) {
    }
    const std::uint8_t* rgba = m_rgba.data();
    for (int x = 0; x < m_width; ++x, rgba += RgbaBytes, bgr += BgrBytes) {
        bgr[0] = rgba[2];
        bgr[1] = rgba[1];
        bgr[2] = rgba[0];
    }
}

void TPNGRowReader::Finish() {
    while (DecodeNextRow()) {
    }
}

}  // namespace pixmoor
