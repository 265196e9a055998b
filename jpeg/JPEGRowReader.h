#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "jpeg/DecodeSettings.h"
#include "jpeg/JPEGContext.h"
#include "jpeg/JPEGFileSource.h"
#include "platform/Palette.h"

namespace pixmoor::jpeg {

// Decodes a JPEG file from the top down, one row at a time, giving the pixels that
// DecodeJPEGBitmap gives for a display deeper than 8 bits, as 24-bit blue-green-red rows.
// It holds a few rows, never the whole picture, and rows nobody asks for are skipped
// without their inverse DCT, upsampling and colour conversion wherever that leaves the
// rows asked for unchanged (SkipsExactly); elsewhere they are decoded and dropped. (The library
// still reads every byte of the file, and a progressive file's coefficients are held whole by the
// library, as in every decode.)
class TJPEGRowReader {
public:
    // Opens the file and reads its header: EFOpenError, or EJPEG for what is no JPEG.
    explicit TJPEGRowReader(const std::string& fileName);
    TJPEGRowReader(const TJPEGRowReader&) = delete;
    TJPEGRowReader& operator=(const TJPEGRowReader&) = delete;

    int Width() const { return static_cast<int>(m_jpeg.Info().output_width); }
    int Height() const { return static_cast<int>(m_jpeg.Info().output_height); }
    // The contents of the APP1 segments met before the picture data, in file order.
    std::vector<std::span<const std::uint8_t>> App1Segments() const;

    // Decodes at 1/denominator of the size (2, 4 or 8) by the library's scaled inverse DCT,
    // which averages each block down instead of decoding its every pixel. Before Start.
    void ScaleDown(int denominator);

    // Starts decoding. Refuses a picture that a whole decode could not hold, as sizing its
    // bitmap does (EOutOfMemory), and raises EJPEG as the library fails.
    void Start();
    // Gives row `row` (at or below the last one given) in Width() * 3 bytes.
    void ReadRow(int row, std::uint8_t* bgr);
    // Passes over the rows left and ends the decode, so that damage anywhere in the file
    // shows in FirstWarning as it does after a whole decode.
    void Finish();

    // The library's first warning so far, 0 for none.
    int FirstWarning() const { return m_jpeg.FirstWarning(); }

private:
    void MoveTo(int row);
    void ReadNextRow(std::uint8_t* samples);

    TJPEGFileSource m_source;
    TDecompressor m_jpeg;
    // One row as the library gives it, for rows that are converted (four samples per
    // pixel, or one palette index) and for rows read only to be passed over.
    std::vector<JSAMPLE> m_samples;
    TPalette m_palette;
    bool m_skips = false;
};

}  // namespace pixmoor::jpeg
