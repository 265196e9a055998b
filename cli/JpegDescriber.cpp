/*
 * Describes a JPEG for `info` from its header alone: size, component count and whether it is
 * progressive. The whole file is read into memory first.
 */
#include "cli/Describers.h"
#include "jpeg/JPEGHeader.h"
#include "platform/Stream.h"

namespace pixmoor::cli {

InfoObject DescribeJpeg(const std::string& fileName) {
    TMemoryStream bytes;
    bytes.LoadFromFile(fileName);
    // Only header fields are read, so no pixels are decoded.
    const TJPEGHeader header = ReadJPEGHeaderFields(bytes.Bytes());
    InfoObject info;
    AddFormat(info, ".JPEG")
        .Add("width", std::int64_t{header.Width})
        .Add("height", std::int64_t{header.Height})
        .Add("components", std::int64_t{header.Components})
        .Add("progressive", header.Progressive);
    return info;
}

}  // namespace pixmoor::cli
