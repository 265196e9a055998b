/*
 * Walks WMF and EMF record streams, checking each record's size and bounds before handing it to
 * the visitor. A walk ends at the end-of-file record, or when fewer bytes remain than a record
 * header; such a tail is ignored.
 */
#include "qtgraphics/metafile/MetafileRecords.h"

namespace pixmoor {

namespace {

constexpr std::size_t WmfRecordHeaderBytes = 6;
constexpr std::size_t EmfRecordHeaderBytes = 8;
constexpr std::uint32_t META_EOF = 0x0000;
constexpr std::uint32_t EMR_EOF = 14;

}  // namespace

void ForEachWmfRecord(const TByteView& file, std::size_t start, const TRecordVisitor& visit) {
    std::size_t position = start;
    while (file.Has(position, WmfRecordHeaderBytes)) {
        // WMF sizes count 16-bit words. The size is doubled in 64 bits so that a huge count cannot
        // wrap around, and a size of 3 words is just the 6-byte header.
        const std::uint64_t bytes = std::uint64_t{file.U32(position)} * 2;
        const std::uint32_t function = file.U16(position + 4);
        if (bytes < WmfRecordHeaderBytes) {
            file.Fail("a record has an impossible size");
        }
        if (!file.Has(position, bytes)) {
            file.Fail("a record reaches beyond the end of the file");
        }
        // The end-of-file record is bounds-checked but never visited.
        if (function == META_EOF) {
            return;
        }
        visit(function, file.Sub(position + WmfRecordHeaderBytes, bytes - WmfRecordHeaderBytes));
        position += bytes;
    }
}

void ForEachEmfRecord(const TByteView& file, std::size_t start, const TRecordVisitor& visit) {
    std::size_t position = start;
    while (file.Has(position, EmfRecordHeaderBytes)) {
        const std::uint32_t type = file.U32(position);
        const std::uint32_t bytes = file.U32(position + 4);
        // EMF record sizes must be whole multiples of four bytes.
        if (bytes < EmfRecordHeaderBytes || bytes % 4 != 0) {
            file.Fail("a record has an impossible size");
        }
        if (!file.Has(position, bytes)) {
            file.Fail("a record reaches beyond the end of the file");
        }
        // Unlike in a WMF, the EMF end-of-file record is passed to the visitor before the walk
        // stops.
        visit(type, file.Sub(position, bytes));
        if (type == EMR_EOF) {
            return;
        }
        position += bytes;
    }
}

}  // namespace pixmoor
