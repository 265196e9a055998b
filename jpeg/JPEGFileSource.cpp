#include "jpeg/JPEGFileSource.h"

#include "jpeg/JPEGSource.h"

namespace pixmoor::jpeg {

TJPEGFileSource::TJPEGFileSource(const std::string& fileName)
    : jpeg_source_mgr{}, m_file(fileName, TFileMode::fmOpenRead) {
    init_source = InitSource;
    fill_input_buffer = FillInputBuffer;
    skip_input_data = SkipSourceBytes;
    resync_to_restart = jpeg_resync_to_restart;
    term_source = TermSource;
}

void TJPEGFileSource::InitSource(j_decompress_ptr) {}

// The file stream reports a failed read as a short one and never raises, so nothing
// unwinds through the library's frames here.
boolean TJPEGFileSource::FillInputBuffer(j_decompress_ptr info) {
    auto& self = static_cast<TJPEGFileSource&>(*info->src);
    const auto got = static_cast<std::size_t>(
        self.m_file.Read(self.m_buffer.data(), static_cast<std::int64_t>(self.m_buffer.size())));
    if (got == 0) {
        SupplyEndOfImage(info, self.m_hadBytes);
        return TRUE;
    }
    self.m_hadBytes = true;
    self.next_input_byte = self.m_buffer.data();
    self.bytes_in_buffer = got;
    return TRUE;
}

void TJPEGFileSource::TermSource(j_decompress_ptr) {}

}  // namespace pixmoor::jpeg
