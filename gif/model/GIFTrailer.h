#pragma once

#include "gif/model/GIFItem.h"

namespace pixmoor {

// The byte that ends a GIF file. Never kept in a document: made to read or write it.
class TGIFTrailer : public TGIFItem {
public:
    using TGIFItem::TGIFItem;
    std::string_view ClassName() const override { return "TGIFTrailer"; }

    void SaveToStream(TStream& stream) override;
    // A missing trailer passes silently; a wrong byte warns.
    void LoadFromStream(TStream& stream) override;
};

}  // namespace pixmoor
