/*
 * Implements the framing shared by all extension blocks. It writes the introducer and label ahead
 * of a subclass body and checks both when reading back. It also chooses the class for a block from
 * its label, and from later bytes where needed, before any extension object is created.
 */
#include "gif/model/GIFExtension.h"

#include <array>

#include "gif/model/GIFException.h"
#include "gif/model/GIFExtensionRegistry.h"
#include "gif/model/GIFFormat.h"
#include "gif/model/GIFStreamUtils.h"
#include "gif/model/GIFSubImage.h"
#include "gif/model/GIFTexts.h"

namespace pixmoor {

// Used by every class whose label alone decides its kind.
const TGIFExtensionClass* ResolveToSelf(const TGIFExtensionClass& self, TStream&) {
    return &self;
}

TGIFExtension::TGIFExtension(TGIFSubImage& frame)
    : TGIFItem(frame.OwnerImage()), m_ownerFrame(frame) {}

TGIFExtension::~TGIFExtension() {
    m_ownerFrame.FrameExtensions().Detach(*this);
}

void TGIFExtension::WriteBlock(TStream& stream) const {
    const std::array<std::uint8_t, 2> start{gifformat::ExtensionIntroducer, ExtensionLabel()};
    stream.WriteBuffer(start.data(), start.size());
    WriteBody(stream);
}

void TGIFExtension::LoadFromStream(TStream& stream) {
    std::array<std::uint8_t, 2> start{};
    ReadExact(stream, start.data(), start.size());
    if (start[0] != gifformat::ExtensionIntroducer) {
        RaiseGIFError(giftexts::InvalidExtensionIntroducer);
    }
    // A block of another kind raises an error rather than being read into this class's body.
    if (start[1] != ExtensionLabel()) {
        RaiseGIFError(giftexts::ExtensionLabelMismatch);
    }
    ReadBody(stream);
}

const TGIFExtensionClass* TGIFExtension::FindExtensionClass(TStream& stream) {
    const std::int64_t start = stream.Position();
    const TGIFExtensionClass* found = nullptr;
    // The stream is expected to sit just after the introducer; at end of stream no byte is read
    // and null is returned.
    if (const std::optional<std::uint8_t> label = ReadOptionalByte(stream)) {
        found = ExtensionClasses().ClassForLabel(*label);
        // Each refinement reads on from where the previous one stopped, until a class
        // answers for itself.
        while (found != nullptr) {
            const TGIFExtensionClass* next = found->ResolveClass(*found, stream);
            // A null answer keeps the previous candidate rather than discarding it; only a label
            // with no registered class yields null.
            if (next == found || next == nullptr) {
                break;
            }
            found = next;
        }
    }
    // Restoring the position lets the caller read the block again from its label, or step back
    // over the introducer.
    stream.SetPosition(start);
    return found;
}

}  // namespace pixmoor
