#include "jpeg/JPEGSource.h"

#include <algorithm>
#include <cstring>

namespace pixmoor::jpeg {

TJPEGSource::TJPEGSource(std::span<const std::uint8_t> bytes) : jpeg_source_mgr{}, m_bytes(bytes) {
    init_source = InitSource;
    fill_input_buffer = FillInputBuffer;
    skip_input_data = SkipInputData;
    resync_to_restart = jpeg_resync_to_restart;
    term_source = TermSource;
}

void TJPEGSource::InitSource(j_decompress_ptr info) {
    auto& self = static_cast<TJPEGSource&>(*info->src);
    self.m_offset = 0;
    self.m_startOfFile = true;
}

boolean TJPEGSource::FillInputBuffer(j_decompress_ptr info) {
    auto& self = static_cast<TJPEGSource&>(*info->src);
    std::size_t count = std::min(BufferSize, self.m_bytes.size() - self.m_offset);
    if (count > 0) {
        std::memcpy(self.m_buffer.data(), self.m_bytes.data() + self.m_offset, count);
        self.m_offset += count;
    } else {
        if (self.m_startOfFile) {
            ERREXIT(info, JERR_INPUT_EMPTY);
        }
        WARNMS(info, JWRN_JPEG_EOF);
        self.m_buffer[0] = 0xFF;
        self.m_buffer[1] = JPEG_EOI;
        count = 2;
    }
    self.next_input_byte = self.m_buffer.data();
    self.bytes_in_buffer = count;
    self.m_startOfFile = false;
    return TRUE;
}

void TJPEGSource::SkipInputData(j_decompress_ptr info, long count) {
    if (count <= 0) {
        return;
    }
    auto& self = static_cast<TJPEGSource&>(*info->src);
    auto remaining = static_cast<std::size_t>(count);
    while (remaining > self.bytes_in_buffer) {
        remaining -= self.bytes_in_buffer;
        FillInputBuffer(info);
    }
    self.next_input_byte += remaining;
    self.bytes_in_buffer -= remaining;
}

void TJPEGSource::TermSource(j_decompress_ptr) {}

}  // namespace pixmoor::jpeg
