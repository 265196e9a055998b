#include "app/core/SizeTrial.h"

#include <algorithm>

namespace pixmoor {

std::optional<TFittedAvatar> TSizeTrial::Try(const TAvatarEncoding& encoding) {
    std::vector<std::uint8_t> bytes =
        AvatarOutputFormat(encoding.Format).Encode(m_avatar, encoding);
    m_smallest = std::min(m_smallest, bytes.size());
    if (bytes.size() > m_max) {
        return std::nullopt;
    }
    return TFittedAvatar{encoding, std::move(bytes)};
}

}  // namespace pixmoor
