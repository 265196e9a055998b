/*
 * Registers the comment extension class and moves its body between the stream and its list of
 * lines as text sub-blocks, after the introducer and label that the base class handles.
 */
#include "gif/model/GIFCommentExtension.h"

#include "gif/model/GIFFormat.h"
#include "gif/model/GIFStreamUtils.h"

namespace pixmoor {

// The label alone picks this class, so resolving returns the class itself.
const TGIFExtensionClass TGIFCommentExtension::Class{
    "TGIFCommentExtension", CreateExtension<TGIFCommentExtension>, ResolveToSelf};

std::uint8_t TGIFCommentExtension::ExtensionLabel() const {
    return gifformat::CommentLabel;
}

void TGIFCommentExtension::WriteBody(TStream& stream) const {
    WriteTextBlocks(stream, m_commentLines);
}

void TGIFCommentExtension::ReadBody(TStream& stream) {
    ReadTextBlocks(stream, m_commentLines);
}

}  // namespace pixmoor
