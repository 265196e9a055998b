/*
 * Lets the library read a JPEG that is already in memory. The constructor fills in the source
 * manager's callbacks. InitSource hands over the whole span as a single buffer. Any later request
 * for more bytes means the data has run out, and SupplyEndOfImage answers it. SkipSourceBytes
 * moves through the buffer and refills it when a skip goes past the end.
 */
#include "jpeg/JPEGSource.h"

namespace pixmoor::jpeg {

TJPEGSource::TJPEGSource(std::span<const std::uint8_t> bytes) : jpeg_source_mgr{}, m_bytes(bytes) {
    init_source = InitSource;
    fill_input_buffer = FillInputBuffer;
    skip_input_data = SkipSourceBytes;
    // The library's own resynchronisation is used for damaged restart markers.
    resync_to_restart = jpeg_resync_to_restart;
    term_source = TermSource;
}

void TJPEGSource::InitSource(j_decompress_ptr info) {
    auto& self = static_cast<TJPEGSource&>(*info->src);
    self.next_input_byte = self.m_bytes.data();
    self.bytes_in_buffer = self.m_bytes.size();
}

void SupplyEndOfImage(j_decompress_ptr info, bool hadBytes) {
    static constexpr JOCTET EndOfImage[] = {0xFF, JPEG_EOI};
    if (!hadBytes) {
        ERREXIT(info, JERR_INPUT_EMPTY);
    }
    WARNMS(info, JWRN_JPEG_EOF);
    // A static array, so the pointer stays valid after this function returns.
    info->src->next_input_byte = EndOfImage;
    info->src->bytes_in_buffer = sizeof EndOfImage;
}

void SkipSourceBytes(j_decompress_ptr info, long count) {
    if (count <= 0) {
        return;
    }
    jpeg_source_mgr& source = *info->src;
    auto remaining = static_cast<std::size_t>(count);
    // For example, skipping 10 bytes with 4 left uses those 4, refills the buffer, then takes 6
    // from what the refill gave.
    while (remaining > source.bytes_in_buffer) {
        remaining -= source.bytes_in_buffer;
        (*source.fill_input_buffer)(info);
    }
    source.next_input_byte += remaining;
    source.bytes_in_buffer -= remaining;
}

// Only called once every byte was handed over.
boolean TJPEGSource::FillInputBuffer(j_decompress_ptr info) {
    // hadBytes is false only for an empty span.
    SupplyEndOfImage(info, !static_cast<TJPEGSource&>(*info->src).m_bytes.empty());
    return TRUE;
}

void TJPEGSource::TermSource(j_decompress_ptr) {}

}  // namespace pixmoor::jpeg
