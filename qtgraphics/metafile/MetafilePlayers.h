#pragma once

#include "platform/ByteView.h"
#include "qtgraphics/metafile/GdiDevice.h"
#include "qtgraphics/metafile/MetafileHeader.h"

namespace pixmoor::gdi {

// Play every record of the file through the device. Unknown records are skipped; a
// record that breaks the file's structure raises EInvalidGraphic.
void PlayWmf(const TByteView& file, const TMetafileHeader& header, TGdiDevice& device);
void PlayEmf(const TByteView& file, const TMetafileHeader& header, TGdiDevice& device);

}  // namespace pixmoor::gdi
