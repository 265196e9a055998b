#pragma once

#include <QRectF>
#include <cstdint>

#include "platform/ByteView.h"

namespace pixmoor {

enum class TMetafileKind { mkWmf, mkEmf };

// The largest natural size a metafile may claim, a side and in all; beyond it a header
// is absurd, or asks for more memory than a picture for an avatar deserves.
inline constexpr int MaxMetafileSide = 16384;
inline constexpr long long MaxMetafilePixels = 32LL << 20;

// What a metafile's header says about its records and its size.
struct TMetafileHeader {
    TMetafileKind Kind = TMetafileKind::mkWmf;
    std::size_t RecordsStart = 0;  // offset of the first record
    int Width = 0;                 // natural size in pixels at 96 dpi
    int Height = 0;
    // WMF: the logical rectangle (the placeable bounds or the window) shown at natural
    // size. EMF: the picture frame in pixels of the recording device.
    QRectF Source;
    std::uint32_t ObjectCount = 0;  // slots of the object table
    // The recording device's resolution, for the metric and English map modes.
    double PixelsPerMmX = 96 / 25.4;
    double PixelsPerMmY = 96 / 25.4;
};

// Reads a placeable WMF, a plain WMF or an EMF header. Raises EInvalidGraphic
// "Metafile is not valid: ..." for anything else or an absurd size.
TMetafileHeader ReadMetafileHeader(const TByteView& file);

}  // namespace pixmoor
