#pragma once

#include "gif/model/GIFExtension.h"
#include "gif/model/GIFList.h"

namespace pixmoor {

class TGIFSubImage;

// The extensions of one frame, in file order.
class TGIFExtensionList : public TGIFList {
public:
    using TGIFList::TGIFList;
    std::string_view ClassName() const override { return "TGIFExtensionList"; }

    TGIFExtension& ItemAt(int index) const {
        return static_cast<TGIFExtension&>(TGIFList::ItemAt(index));
    }

    // Writes every extension as the file holds it; writing changes nothing in them.
    void WriteBlocks(TStream& stream) const;
    // Reads the extension blocks in front of a frame's image; stops at the image
    // separator, the trailer, an invalid byte (with a warning) or the end of the stream.
    void LoadFromStream(TStream& stream, TGIFSubImage& frame);
};

}  // namespace pixmoor
