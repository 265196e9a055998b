#pragma once

// Shared body of the fuzz targets of the codec-library readers: any bytes loaded into the
// graphic, turned upright and as stored, give a bitmap or EInvalidGraphic; never a crash.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"

template <class TGraphicClass>
int FuzzDecodedGraphic(const std::uint8_t* data, std::size_t size) {
    for (const bool autoOrient : {true, false}) {
        pixmoor::TMemoryStream stream(std::vector<std::uint8_t>(data, data + size));
        TGraphicClass graphic;
        graphic.SetAutoOrient(autoOrient);
        try {
            graphic.LoadFromStream(stream);
            pixmoor::TBitmap bitmap;
            bitmap.Assign(graphic);
        } catch (const pixmoor::EInvalidGraphic&) {
        }
    }
    return 0;
}
