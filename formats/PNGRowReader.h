#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/RgbaPixels.h"
#include "platform/FileStream.h"

struct spng_ctx;

namespace pixmoor {

// Decodes a PNG file from the top down, one row at a time, giving the pixels that TPNGImage
// gives, as 24-bit blue-green-red rows. It reads the file through a small buffer and holds
// one row, never the picture; every row is still inflated, as each is coded against the
// one above it.
class TPNGRowReader {
public:
    // Opens the file and reads its header, refusing what TPNGImage refuses before it decodes
    // a pixel, in the same order: EFOpenError, then EInvalidGraphic "PNG image is not
    // valid: ..." for a file too large, a damaged header, a picture beyond the program's
    // bounds or a file that ends long before its rows.
    explicit TPNGRowReader(const std::string& fileName);
    ~TPNGRowReader();
    TPNGRowReader(const TPNGRowReader&) = delete;
    TPNGRowReader& operator=(const TPNGRowReader&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Whether the rows come one by one as TPNGImage would draw them: not for a picture with
    // transparency (an alpha channel or a tRNS chunk), whose drawing on white is the whole
    // decode's, nor for an interlaced one, whose rows arrive in passes over the picture.
    bool Streams() const { return m_streams; }

    // Starts decoding a picture that Streams(); raises EInvalidGraphic as the library fails.
    void Start();
    // Gives row `row` (at or below the last one given) in Width() * 3 bytes.
    void ReadRow(int row, std::uint8_t* bgr);
    // Decodes the rows left, so that damage anywhere in the picture refuses it as a whole
    // decode does.
    void Finish();

private:
    struct TContextFree {
        void operator()(spng_ctx* context) const;
    };
    static int ReadFile(spng_ctx* context, void* reader, void* bytes, std::size_t length);
    bool DecodeNextRow();

    TFileStream m_file;
    std::unique_ptr<spng_ctx, TContextFree> m_context;
    int m_width = 0;
    int m_height = 0;
    bool m_streams = false;
    // The row last decoded, as the library gives it: red, green, blue, alpha.
    std::vector<std::uint8_t, TUntouchedAllocator<std::uint8_t>> m_rgba;
    int m_rowsDecoded = 0;
};

}  // namespace pixmoor
