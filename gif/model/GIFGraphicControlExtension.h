#pragma once

#include <cstdint>

#include "gif/model/GIFExtension.h"

namespace pixmoor {

// The Graphic Control Extension's body exactly as it lies in the file.
struct TGIFControlBlock {
    std::uint8_t BlockSize = 4;
    std::uint8_t PackedFields = 0;
    std::uint16_t DelayTime = 0;
    std::uint8_t TransparentColorIndex = 0;
    std::uint8_t Terminator = 0;
};

// Delay, disposal and transparency of the frame that follows (label 0xF9). The first one
// made for a frame becomes the frame's ControlExtension.
class TGIFGraphicControlExtension : public TGIFExtension {
public:
    static const TGIFExtensionClass Class;
    static constexpr int BodySize = 6;

    explicit TGIFGraphicControlExtension(TGIFSubImage& frame);
    ~TGIFGraphicControlExtension() override;
    std::string_view ClassName() const override { return "TGIFGraphicControlExtension"; }
    std::uint8_t ExtensionLabel() const override;
    const TGIFExtensionClass& ExtensionClass() const override { return Class; }

    const TGIFControlBlock& ControlBlock() const { return m_controlBlock; }

    bool TransparentFlag() const { return (m_controlBlock.PackedFields & 0x01) != 0; }
    // Also sets whether the frame is transparent.
    void SetTransparentFlag(bool transparent);
    std::uint8_t TransparentIndex() const { return m_controlBlock.TransparentColorIndex; }
    // An index beyond the frame's active colour table warns and stores 0 instead.
    void SetTransparentIndex(std::uint8_t index);
    std::uint8_t DisposalMethod() const { return (m_controlBlock.PackedFields >> 2) & 0x07; }
    void SetDisposalMethod(std::uint8_t method);
    bool UserInputFlag() const { return (m_controlBlock.PackedFields & 0x02) != 0; }
    std::uint16_t Delay() const { return m_controlBlock.DelayTime; }
    void SetDelay(std::uint16_t delay) { m_controlBlock.DelayTime = delay; }

protected:
    void WriteBody(TStream& stream) const override;
    void ReadBody(TStream& stream) override;

private:
    TGIFControlBlock m_controlBlock;
};

}  // namespace pixmoor
