/*
 * Decodes a JPEG file row by row into 24-bit blue-green-red rows, with a fixed order of calls: the
 * constructor, then ScaleDown if wanted, then Start, then ReadRow for rows in rising order, then
 * Finish. The constructor attaches the file source, asks for APP1 segments to be kept, reads the
 * header, checks the size, sets up decoding and works out the output size. Start checks that the
 * whole picture would fit a bitmap and starts the library. It then sizes the one-row scratch
 * buffer and decides whether rows may be skipped. ReadRow moves forward to the row asked for, by
 * skipping or by decoding and dropping rows. It then converts palette indices or CMYK samples, or
 * lets the library write straight into the caller's row. Every library call goes through
 * m_jpeg.Run.
 */
#include "jpeg/JPEGRowReader.h"

#include "jpeg/CmykConversion.h"
#include "jpeg/DecodeChecks.h"
#include "platform/Bitmap.h"
#include "platform/PixelBudget.h"

namespace pixmoor::jpeg {

namespace {

// The library numbers the APPn markers in order, so APP0 + 1 is APP1.
constexpr int App1Marker = JPEG_APP0 + 1;
// The largest length a segment's two-byte length field can give, so every APP1 segment is kept
// whole.
constexpr unsigned MaxSegmentLength = 0xFFFF;
constexpr int BytesPerPixel = 3;

// Whether skipping rows leaves the rows after them as a whole decode gives them. Dithered
// (quantized) rows carry each row's error into the next. This library's skipping is also
// wrong for sampling factors beyond 2 (a 1 x 3 luminance, say), which the tests meet in
// files from other encoders; 4:4:4, 4:2:2, 4:4:0, 4:2:0 and grayscale are exact.
bool SkipsExactly(const jpeg_decompress_struct& info) {
    return info.quantize_colors == FALSE && info.max_h_samp_factor <= 2 &&
           info.max_v_samp_factor <= 2;
}

}  // namespace

TJPEGRowReader::TJPEGRowReader(const std::string& fileName) : m_source(fileName) {
    m_jpeg.LimitMemory(LibraryMemoryLimit);
    jpeg_decompress_struct& info = m_jpeg.Info();
    // Must come before jpeg_read_header, which pulls its bytes through info.src.
    m_source.Attach(info);
    // The library keeps only the markers it was asked to save before it reads them, so this has to
    // come before the header is read.
    m_jpeg.Run([&info] { jpeg_save_markers(&info, App1Marker, MaxSegmentLength); });
    // TRUE makes a file that holds tables but no picture an error instead of a normal return.
    m_jpeg.Run([&info] { jpeg_read_header(&info, TRUE); });
    // Checked against the stored size, before any scaling.
    CheckPictureSize(info.image_width, info.image_height);
    // Never eight-bit output for colour files: the library's two-pass quantizer would
    // need the whole picture.
    ConfigureDecoding(info, false);
    // Width and Height are valid as soon as the reader is built; ScaleDown works them out again.
    m_jpeg.Run([&info] { jpeg_calc_output_dimensions(&info); });
}

std::vector<std::span<const std::uint8_t>> TJPEGRowReader::App1Segments() const {
    std::vector<std::span<const std::uint8_t>> segments;
    for (jpeg_saved_marker_ptr marker = m_jpeg.Info().marker_list; marker != nullptr;
         marker = marker->next) {
        if (marker->marker == App1Marker) {
            // The spans point into the library's saved marker data; nothing is copied.
            segments.emplace_back(marker->data, marker->data_length);
        }
    }
    return segments;
}

void TJPEGRowReader::ScaleDown(int denominator) {
    jpeg_decompress_struct& info = m_jpeg.Info();
    // For example, denominator 4 on a 1000 x 750 picture gives 250 x 188 output, since the library
    // rounds up.
    info.scale_denom = static_cast<unsigned>(denominator);
    m_jpeg.Run([&info] { jpeg_calc_output_dimensions(&info); });
}

void TJPEGRowReader::Start() {
    jpeg_decompress_struct& info = m_jpeg.Info();
    // 8 bits for a palette index per pixel, 24 otherwise; this throws before any library decoding
    // work starts.
    CheckedBitmapSize(Width(), Height(), info.quantize_colors ? 8 : 24);
    StartDecompress(m_jpeg);
    if (info.quantize_colors) {
        // The colour map exists only once jpeg_start_decompress has built it.
        m_palette = PaletteFromColorMap(info);
    }
    // Holds output_components samples per pixel: one for a palette index, four for CMYK.
    m_samples.resize(static_cast<std::size_t>(info.output_width) *
                     static_cast<std::size_t>(info.output_components));
    // Decided after the start, once quantizing and the sampling factors are final.
    m_skips = SkipsExactly(info);
}

void TJPEGRowReader::ReadNextRow(std::uint8_t* samples) {
    jpeg_decompress_struct& info = m_jpeg.Info();
    JSAMPROW row = samples;
    m_jpeg.Run([&info, &row] { jpeg_read_scanlines(&info, &row, 1); });
}

void TJPEGRowReader::MoveTo(int row) {
    jpeg_decompress_struct& info = m_jpeg.Info();
    const auto target = static_cast<JDIMENSION>(row);
    // output_scanline is the next row the library will give. A target at or before it leaves the
    // position as it is, because the library cannot go back.
    if (target <= info.output_scanline) {
        return;
    }
    if (!m_skips) {
        // Decoding and dropping rows keeps dither errors and unusual sampling the same as in a
        // whole decode.
        while (info.output_scanline < target) {
            ReadNextRow(m_samples.data());
        }
        return;
    }
    // For example, with row 10 next and a target of 25, 15 rows are skipped.
    const JDIMENSION count = target - info.output_scanline;
    m_jpeg.Run([&info, count] { jpeg_skip_scanlines(&info, count); });
}

void TJPEGRowReader::ReadRow(int row, std::uint8_t* bgr) {
    MoveTo(row);
    const jpeg_decompress_struct& info = m_jpeg.Info();
    if (info.quantize_colors) {
        ReadNextRow(m_samples.data());
        const std::vector<TPaletteEntry>& entries = m_palette.Entries();
        for (std::size_t x = 0; x < info.output_width; ++x, bgr += BytesPerPixel) {
            // Each sample is an index into the palette taken from the library's colour map,
            // written out as blue, green, red.
            const TPaletteEntry& colour = entries[m_samples[x]];
            bgr[0] = colour.peBlue;
            bgr[1] = colour.peGreen;
            bgr[2] = colour.peRed;
        }
    } else if (info.out_color_space == JCS_CMYK) {
        ReadNextRow(m_samples.data());
        // Passes on whether the file carried an Adobe marker.
        CmykRowToBgr(m_samples.data(), bgr, Width(), info.saw_Adobe_marker != FALSE);
    } else {
        // The output layout chosen in ConfigureDecoding must be exactly these three bytes per
        // pixel, because the library writes into the caller's row.
        ReadNextRow(bgr);
    }
}

void TJPEGRowReader::Finish() {
    // jpeg_finish_decompress fails if rows are still unread, so every remaining row is passed over
    // first.
    MoveTo(Height());
    jpeg_decompress_struct& info = m_jpeg.Info();
    m_jpeg.Run([&info] { jpeg_finish_decompress(&info); });
}

}  // namespace pixmoor::jpeg
