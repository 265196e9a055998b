#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "jpeg/LibJpeg.h"

namespace pixmoor::jpeg {

// What a source does when its bytes run out: the library's "empty input" error when it
// never had any, otherwise its premature-end warning and an end-of-image marker, so that
// a truncated file still decodes to its full size.
void SupplyEndOfImage(j_decompress_ptr info, bool hadBytes);

// Skips count bytes of any source, refilling it as needed.
void SkipSourceBytes(j_decompress_ptr info, long count);

// Feeds the library from bytes in memory, all of them at once: the library reads them
// where they lie, without copies. Having no bytes at all is the library's "empty input"
// error; running out of them supplies an end-of-image marker, so a truncated file still
// decodes to its full size.
class TJPEGSource : public jpeg_source_mgr {
public:
    explicit TJPEGSource(std::span<const std::uint8_t> bytes);
    TJPEGSource(const TJPEGSource&) = delete;
    TJPEGSource& operator=(const TJPEGSource&) = delete;

    void Attach(jpeg_decompress_struct& info) { info.src = this; }

private:
    static void InitSource(j_decompress_ptr info);
    static boolean FillInputBuffer(j_decompress_ptr info);
    static void TermSource(j_decompress_ptr info);

    std::span<const std::uint8_t> m_bytes;
};

}  // namespace pixmoor::jpeg
