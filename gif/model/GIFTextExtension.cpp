#include "gif/model/GIFTextExtension.h"

#include <array>

#include "gif/model/GIFFormat.h"
#include "gif/model/GIFStreamUtils.h"

namespace pixmoor {

const TGIFExtensionClass TGIFTextExtension::Class{
    "TGIFTextExtension", CreateExtension<TGIFTextExtension>, ResolveToSelf};

std::uint8_t TGIFTextExtension::ExtensionLabel() const {
    return gifformat::PlainTextLabel;
}

void TGIFTextExtension::ReadBody(TStream& stream) {
    std::array<std::uint8_t, HeaderSize> b{};
    ReadExact(stream, b.data(), HeaderSize);
    const auto word = [&b](int at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); };
    m_textBlock = {b[0], word(1), word(3), word(5), word(7), b[9], b[10], b[11], b[12]};
    ReadTextBlocks(stream, m_textLines);
}

}  // namespace pixmoor
