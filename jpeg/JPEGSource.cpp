#include "jpeg/JPEGSource.h"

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
    self.next_input_byte = self.m_bytes.data();
    self.bytes_in_buffer = self.m_bytes.size();
}

// Only called once every byte was handed over.
boolean TJPEGSource::FillInputBuffer(j_decompress_ptr info) {
    static constexpr JOCTET EndOfImage[] = {0xFF, JPEG_EOI};
    auto& self = static_cast<TJPEGSource&>(*info->src);
    if (self.m_bytes.empty()) {
        ERREXIT(info, JERR_INPUT_EMPTY);
    }
    WARNMS(info, JWRN_JPEG_EOF);
    self.next_input_byte = EndOfImage;
    self.bytes_in_buffer = sizeof EndOfImage;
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
