#pragma once

#include <cstdint>
#include <functional>

#include "platform/ByteView.h"

namespace pixmoor {

// Walks the records of a metafile from offset start to the end-of-file record (or the
// end of the data), checking that every record lies inside the file. WMF records are
// passed with their parameters only (after the size and function words); EMF records
// whole, because their offsets count from the record's start.
using TRecordVisitor = std::function<void(std::uint32_t type, const TByteView& record)>;

void ForEachWmfRecord(const TByteView& file, std::size_t start, const TRecordVisitor& visit);
void ForEachEmfRecord(const TByteView& file, std::size_t start, const TRecordVisitor& visit);

}  // namespace pixmoor
