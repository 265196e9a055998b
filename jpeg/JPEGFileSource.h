#pragma once

#include <array>
#include <string>

#include "jpeg/LibJpeg.h"
#include "platform/FileStream.h"

namespace pixmoor::jpeg {

// Feeds the library from a file through one buffer of fixed size, so that decoding a
// photo never holds its compressed bytes whole. Running out of bytes does what it does
// for bytes in memory (SupplyEndOfImage).
class TJPEGFileSource : public jpeg_source_mgr {
public:
    // Raises EFOpenError when the file cannot be opened.
    explicit TJPEGFileSource(const std::string& fileName);
    TJPEGFileSource(const TJPEGFileSource&) = delete;
    TJPEGFileSource& operator=(const TJPEGFileSource&) = delete;

    void Attach(jpeg_decompress_struct& info) { info.src = this; }

private:
    static constexpr std::size_t BufferSize = 64 * 1024;

    static void InitSource(j_decompress_ptr info);
    static boolean FillInputBuffer(j_decompress_ptr info);
    static void TermSource(j_decompress_ptr info);

    TFileStream m_file;
    bool m_hadBytes = false;
    std::array<JOCTET, BufferSize> m_buffer;
};

}  // namespace pixmoor::jpeg
