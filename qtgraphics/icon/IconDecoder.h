#pragma once

#include "platform/ByteView.h"
#include "qtgraphics/icon/IconImage.h"

namespace pixmoor {

// What an icon directory entry really holds, read from the image data itself (the
// directory's own width, height and depth are often wrong or zero).
struct TIconEntryInfo {
    bool Png = false;
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0;
};

// The largest side an icon image may have; bigger ones are refused before decoding.
inline constexpr int MaxIconSide = 4096;

TIconEntryInfo InspectIconEntry(const TByteView& data);
TIconImage DecodeIconEntry(const TByteView& data, const TIconEntryInfo& info);

}  // namespace pixmoor
