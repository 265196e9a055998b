#pragma once

#include "platform/ByteView.h"
#include "qtgraphics/metafile/GdiDevice.h"
#include "qtgraphics/metafile/ObjectTable.h"

namespace pixmoor::gdi {

// A point stored as two 32-bit coordinates.
inline QPointF PointAt(const TByteView& r, std::size_t offset) {
    return QPointF(r.S32(offset), r.S32(offset + 4));
}

// Plays enhanced metafile (EMF) records. Each record is given whole: fields are at byte
// offsets from the record's start, after its type and size.
class TEmfPlayer {
public:
    TEmfPlayer(TGdiDevice& device, std::size_t objects) : m_device(device), m_objects(objects) {}
    void Play(std::uint32_t type, const TByteView& r);

private:
    bool PlayMapping(std::uint32_t type, const TByteView& r);
    bool PlayState(std::uint32_t type, const TByteView& r);
    bool PlayObject(std::uint32_t type, const TByteView& r);
    bool PlayPath(std::uint32_t type, const TByteView& r);
    bool PlayShape(std::uint32_t type, const TByteView& r);
    bool PlayPoly(std::uint32_t type, const TByteView& r);
    bool PlayTextOrBitmap(std::uint32_t type, const TByteView& r);
    void SelectObject(std::uint32_t index);
    void ExtTextOut(const TByteView& r, bool wide);
    void Blit(const TByteView& r, bool stretch);
    void StretchDibits(const TByteView& r, bool stretch);
    void SelectClipRegion(const TByteView& r);

    TGdiDevice& m_device;
    TObjectTable m_objects;
};

}  // namespace pixmoor::gdi
