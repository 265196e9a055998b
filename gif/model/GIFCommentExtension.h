/*
 * Declares the comment extension, whose body is a list of text lines that callers can edit through
 * CommentLines. Its static Class entry lets the reader create one from the label. The base class's
 * block read and write call the protected body methods.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gif/model/GIFExtension.h"

namespace pixmoor {

// Free text that travels with the frame (label 0xFE).
class TGIFCommentExtension : public TGIFExtension {
public:
    static const TGIFExtensionClass Class;

    using TGIFExtension::TGIFExtension;
    std::string_view ClassName() const override { return "TGIFCommentExtension"; }
    std::uint8_t ExtensionLabel() const override;
    const TGIFExtensionClass& ExtensionClass() const override { return Class; }

    std::vector<std::string>& CommentLines() { return m_commentLines; }
    const std::vector<std::string>& CommentLines() const { return m_commentLines; }

protected:
    void WriteBody(TStream& stream) const override;
    void ReadBody(TStream& stream) override;

private:
    // Written and read in order as text sub-blocks; an empty list still produces a valid body.
    std::vector<std::string> m_commentLines;
};

}  // namespace pixmoor
