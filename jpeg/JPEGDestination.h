#pragma once

#include <array>
#include <cstddef>

#include "jpeg/LibJpeg.h"

namespace pixmoor {
class TStream;
}

namespace pixmoor::jpeg {

// Collects the library's output in a 4096-byte buffer and writes it to a stream whenever
// the buffer is full and at the end. A short or failed write is the library's fatal
// "file write" error; no C++ exception ever passes through the library.
class TJPEGDestination : public jpeg_destination_mgr {
public:
    static constexpr std::size_t BufferSize = 4096;

    explicit TJPEGDestination(TStream& target);
    TJPEGDestination(const TJPEGDestination&) = delete;
    TJPEGDestination& operator=(const TJPEGDestination&) = delete;

    void Attach(jpeg_compress_struct& info) { info.dest = this; }

private:
    static void InitDestination(j_compress_ptr info);
    static boolean EmptyOutputBuffer(j_compress_ptr info);
    static void TermDestination(j_compress_ptr info);
    // Writes the first count bytes of the buffer; false when the stream took fewer.
    bool WriteBuffer(std::size_t count) noexcept;

    TStream& m_target;
    std::array<JOCTET, BufferSize> m_buffer{};
};

}  // namespace pixmoor::jpeg
