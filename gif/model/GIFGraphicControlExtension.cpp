/*
 * Keeps one frame's Graphic Control Extension body and ties it to that frame. The first one made
 * becomes the frame's control extension. The transparent flag is copied into the frame's
 * transparency setting when it is set, fully read or destroyed. Each packed-field setter changes
 * only its own bits. The body goes to and from the stream as six fixed bytes with a little-endian
 * delay, and a short read keeps the earlier values for the missing bytes and warns.
 */
#include "gif/model/GIFGraphicControlExtension.h"

#include <array>

#include "gif/model/GIFFormat.h"
#include "gif/model/GIFStreamUtils.h"
#include "gif/model/GIFSubImage.h"
#include "gif/model/GIFTexts.h"

namespace pixmoor {

const TGIFExtensionClass TGIFGraphicControlExtension::Class{
    "TGIFGraphicControlExtension", CreateExtension<TGIFGraphicControlExtension>, ResolveToSelf};

TGIFGraphicControlExtension::TGIFGraphicControlExtension(TGIFSubImage& frame)
    : TGIFExtension(frame) {
    // A second control extension for the same frame does not replace the first.
    if (frame.ControlExtension() == nullptr) {
        frame.SetControlExtension(this);
    }
}

TGIFGraphicControlExtension::~TGIFGraphicControlExtension() {
    // Destroying a transparent control extension turns the frame's transparency off.
    if (TransparentFlag()) {
        OwnerFrame().SetHasTransparency(false);
    }
    // The frame's pointer is cleared only when it points to this object, so removing a later
    // duplicate leaves the first in place.
    if (OwnerFrame().ControlExtension() == this) {
        OwnerFrame().SetControlExtension(nullptr);
    }
}

std::uint8_t TGIFGraphicControlExtension::ExtensionLabel() const {
    return gifformat::GraphicControlLabel;
}

void TGIFGraphicControlExtension::SetTransparentFlag(bool transparent) {
    // Bit 0 is the transparent flag; all other bits are kept.
    m_controlBlock.PackedFields =
        static_cast<std::uint8_t>((m_controlBlock.PackedFields & ~0x01) | (transparent ? 1 : 0));
    OwnerFrame().SetHasTransparency(transparent);
}

void TGIFGraphicControlExtension::SetTransparentIndex(std::uint8_t index) {
    const int colors = OwnerFrame().ActiveColors().Count();
    // A count of 0 accepts any index. Example: with 16 colours, index 20 warns and stores 0.
    if (colors > 0 && index >= colors) {
        ReportWarning(1, giftexts::InvalidColorIndex);
        index = 0;
    }
    m_controlBlock.TransparentColorIndex = index;
}

void TGIFGraphicControlExtension::SetDisposalMethod(std::uint8_t method) {
    // 0xE3 clears bits 2 to 4, and the method is cut to three bits; method 2 gives 0x08 in the
    // field.
    m_controlBlock.PackedFields =
        static_cast<std::uint8_t>((m_controlBlock.PackedFields & 0xE3) | ((method & 7) << 2));
}

void TGIFGraphicControlExtension::WriteBody(TStream& stream) const {
    const TGIFControlBlock& block = m_controlBlock;
    const std::array<std::uint8_t, BodySize> body{
        block.BlockSize,           block.PackedFields,          LowByte(block.DelayTime),
        HighByte(block.DelayTime), block.TransparentColorIndex, block.Terminator};
    stream.WriteBuffer(body.data(), BodySize);
}

void TGIFGraphicControlExtension::ReadBody(TStream& stream) {
    // A short body still fills what it has over the current values; the Block Size byte
    // is taken as it is.
    std::array<std::uint8_t, BodySize> body{
        m_controlBlock.BlockSize,
        m_controlBlock.PackedFields,
        static_cast<std::uint8_t>(m_controlBlock.DelayTime),
        static_cast<std::uint8_t>(m_controlBlock.DelayTime >> 8),
        m_controlBlock.TransparentColorIndex,
        m_controlBlock.Terminator};
    const std::int64_t got = ReadFully(stream, body.data(), BodySize);
    // The delay is assembled low byte first: bytes 0x64 and 0x00 give 100.
    m_controlBlock = {body[0], body[1], static_cast<std::uint16_t>(body[2] | body[3] << 8), body[4],
                      body[5]};
    // Transparency reaches the frame only from a complete body.
    if (got < BodySize) {
        ReportWarning(1, giftexts::PrematureEnd);
    } else if (TransparentFlag()) {
        OwnerFrame().SetHasTransparency(true);
    }
}

}  // namespace pixmoor
