#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "gif/model/GIFItem.h"

namespace pixmoor {

class TGIFExtension;
class TGIFSubImage;

// What the reader knows about an extension class: how to make one for a frame, and how
// to refine the choice from the bytes that follow the label (the application extension
// picks its kind by identity).
struct TGIFExtensionClass {
    std::string_view Name;
    std::unique_ptr<TGIFExtension> (*Create)(TGIFSubImage& frame);
    // The class for the block at the stream position, or null when none fits.
    const TGIFExtensionClass* (*ResolveClass)(const TGIFExtensionClass& self, TStream& stream);
};

// The class itself, whatever follows: every kind but the application extension.
const TGIFExtensionClass* ResolveToSelf(const TGIFExtensionClass& self, TStream& stream);

// An extension block of a frame. Destroying one takes it out of its frame's list.
class TGIFExtension : public TGIFItem {
public:
    explicit TGIFExtension(TGIFSubImage& frame);
    ~TGIFExtension() override;
    std::string_view ClassName() const override { return "TGIFExtension"; }

    TGIFSubImage& OwnerFrame() const { return m_ownerFrame; }
    TGIFFormatVersion RequiredVersion() const override { return TGIFFormatVersion::fv89a; }
    virtual std::uint8_t ExtensionLabel() const = 0;
    virtual const TGIFExtensionClass& ExtensionClass() const = 0;

    // Writes the introducer, the label and the body.
    void SaveToStream(TStream& stream) override { WriteBlock(stream); }
    void WriteBlock(TStream& stream) const;
    // Reads the block from its introducer on.
    void LoadFromStream(TStream& stream) override;

    // The class of the extension whose introducer was just read; the stream position is
    // left unchanged. Null when the label has no registered class.
    static const TGIFExtensionClass* FindExtensionClass(TStream& stream);

protected:
    // Writes and reads what follows the introducer and the label.
    virtual void WriteBody(TStream& stream) const = 0;
    virtual void ReadBody(TStream& stream) = 0;

private:
    TGIFSubImage& m_ownerFrame;
};

// Makes the factory of a registered extension class.
template <class Extension>
std::unique_ptr<TGIFExtension> CreateExtension(TGIFSubImage& frame) {
    return std::make_unique<Extension>(frame);
}

}  // namespace pixmoor
