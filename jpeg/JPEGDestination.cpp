/*
 * Implements the library's destination manager. The constructor installs three static callbacks,
 * and each finds this object again by casting info->dest. Init and EmptyOutputBuffer point the
 * library at the whole fixed buffer. Full buffers and the final partial one go to the stream, and
 * a failed write becomes ERREXIT.
 */
#include "jpeg/JPEGDestination.h"

#include "platform/Stream.h"

namespace pixmoor::jpeg {

TJPEGDestination::TJPEGDestination(TStream& target) : jpeg_destination_mgr{}, m_target(target) {
    init_destination = InitDestination;
    empty_output_buffer = EmptyOutputBuffer;
    term_destination = TermDestination;
}

void TJPEGDestination::InitDestination(j_compress_ptr info) {
    auto& self = static_cast<TJPEGDestination&>(*info->dest);
    self.next_output_byte = self.m_buffer.data();
    self.free_in_buffer = BufferSize;
}

boolean TJPEGDestination::EmptyOutputBuffer(j_compress_ptr info) {
    auto& self = static_cast<TJPEGDestination&>(*info->dest);
    // The library calls this only once free_in_buffer has reached zero, so the whole buffer is
    // full whatever the pointer says.
    if (!self.WriteBuffer(BufferSize)) {
        ERREXIT(info, JERR_FILE_WRITE);
    }
    self.next_output_byte = self.m_buffer.data();
    self.free_in_buffer = BufferSize;
    return TRUE;
}

void TJPEGDestination::TermDestination(j_compress_ptr info) {
    auto& self = static_cast<TJPEGDestination&>(*info->dest);
    // Writes only the filled part, e.g. 1000 bytes still free leaves 3096 to write.
    if (!self.WriteBuffer(BufferSize - self.free_in_buffer)) {
        ERREXIT(info, JERR_FILE_WRITE);
    }
}

bool TJPEGDestination::WriteBuffer(std::size_t count) noexcept {
    const auto wanted = static_cast<std::int64_t>(count);
    try {
        return m_target.Write(m_buffer.data(), wanted) == wanted;
    } catch (...) {
        // Whatever the stream raised (a full disk, no memory) becomes the library's write
        // error, because an exception must not unwind the library's frames.
        return false;
    }
}

}  // namespace pixmoor::jpeg
