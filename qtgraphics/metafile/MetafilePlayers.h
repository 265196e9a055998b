#pragma once

#include "platform/ByteView.h"
#include "qtgraphics/metafile/GdiDevice.h"
#include "qtgraphics/metafile/MetafileHeader.h"

namespace pixmoor::gdi {

// Play every record of the file through the device. Unknown records are skipped; a
// record that breaks the file's structure raises EInvalidGraphic, and the device raises
// EPlayBudgetSpent once the file asks for more work than its budget.
void PlayWmf(const TByteView& file, const TMetafileHeader& header, TGdiDevice& device);
void PlayEmf(const TByteView& file, const TMetafileHeader& header, TGdiDevice& device);

}  // namespace pixmoor::gdi
