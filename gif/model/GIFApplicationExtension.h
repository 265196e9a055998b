#pragma once

#include <cstdint>
#include <vector>

#include "gif/model/GIFBlock.h"
#include "gif/model/GIFExtension.h"
#include "gif/model/GIFExtensionRegistry.h"

namespace pixmoor {

// An application's own block (label 0xFF), known by its 11-byte identity. The kinds
// below hold the data that follows the identity.
class TGIFApplicationExtension : public TGIFExtension {
public:
    // Resolves to a kind by the identity in the file. When the block size is neither 10
    // nor 11 the identity cannot be trusted, and the block is held as raw data.
    static const TGIFExtensionClass Class;

    using TGIFExtension::TGIFExtension;
    std::string_view ClassName() const override { return "TGIFApplicationExtension"; }
    std::uint8_t ExtensionLabel() const override;

    TGIFAppIdentity& AppIdentity() { return m_appIdentity; }
    const TGIFAppIdentity& AppIdentity() const { return m_appIdentity; }

protected:
    // Always the standard 11-byte identity block, also for one read with block size 10.
    void WriteBody(TStream& stream) const override;
    void ReadBody(TStream& stream) override;
    virtual void WriteAppData(TStream& stream) const = 0;
    virtual void ReadAppData(TStream& stream) = 0;

private:
    TGIFAppIdentity m_appIdentity{};
};

// Any application extension, its data kept as the sub-blocks of the file.
class TGIFUnknownAppExtension : public TGIFApplicationExtension {
public:
    static const TGIFExtensionClass Class;

    using TGIFApplicationExtension::TGIFApplicationExtension;
    std::string_view ClassName() const override { return "TGIFUnknownAppExtension"; }
    const TGIFExtensionClass& ExtensionClass() const override { return Class; }

    const std::vector<TGIFBlock>& DataBlocks() const { return m_dataBlocks; }
    std::vector<TGIFBlock>& DataBlocks() { return m_dataBlocks; }

protected:
    // Empty blocks are left out: a zero length byte would end the data early.
    void WriteAppData(TStream& stream) const override;
    void ReadAppData(TStream& stream) override;

private:
    std::vector<TGIFBlock> m_dataBlocks;
};

// The looping extension ("NETSCAPE2.0", also read as "ANIMEXTS1.0").
class TGIFAppExtNSLoop : public TGIFApplicationExtension {
public:
    static const TGIFExtensionClass Class;

    explicit TGIFAppExtNSLoop(TGIFSubImage& frame);
    std::string_view ClassName() const override { return "TGIFAppExtNSLoop"; }
    const TGIFExtensionClass& ExtensionClass() const override { return Class; }

    // 0 loops forever.
    std::uint16_t LoopCount() const { return m_loopCount; }
    void SetLoopCount(std::uint16_t count) { m_loopCount = count; }
    // 0 is not written.
    std::uint32_t BufferLength() const { return m_bufferLength; }
    void SetBufferLength(std::uint32_t length) { m_bufferLength = length; }

protected:
    void WriteAppData(TStream& stream) const override;
    void ReadAppData(TStream& stream) override;

private:
    std::uint16_t m_loopCount = 0;
    std::uint32_t m_bufferLength = 0;
};

}  // namespace pixmoor
