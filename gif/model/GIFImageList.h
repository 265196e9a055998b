#pragma once

#include "gif/model/GIFList.h"
#include "gif/model/GIFSubImage.h"

namespace pixmoor {

// The frames of a document, in file order.
class TGIFImageList : public TGIFList {
public:
    using TGIFList::TGIFList;
    std::string_view ClassName() const override { return "TGIFImageList"; }

    TGIFSubImage& ItemAt(int index) const {
        return static_cast<TGIFSubImage&>(TGIFList::ItemAt(index));
    }

    // Reads frames up to the trailer, a byte that starts no block (with a warning) or the
    // end of the stream, reporting progress after each frame.
    void LoadFromStream(TStream& stream, TGIFImage& document);
    // Writes every frame, reporting progress after each.
    void SaveToStream(TStream& stream) override;
};

}  // namespace pixmoor
