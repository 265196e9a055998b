#include "cli/Describers.h"

#include <array>
#include <utility>

#include "platform/Bitmap.h"
#include "platform/Picture.h"

namespace pixmoor::cli {

namespace {

std::string PixelFormatName(TPixelFormat format) {
    static constexpr std::array names{"pfDevice", "pf1bit",  "pf4bit",  "pf8bit",  "pf15bit",
                                      "pf16bit",  "pf24bit", "pf32bit", "pfCustom"};
    return names[static_cast<std::size_t>(format)];
}

}  // namespace

Describer FindDescriber(const std::string& key) {
    static constexpr std::array<std::pair<const char*, Describer>, 4> describers{{
        {".BMP", DescribeBitmap},
        {".GIF", DescribeGif},
        {".JPG", DescribeJpeg},
        {".JPEG", DescribeJpeg},
    }};
    for (const auto& [describedKey, describer] : describers) {
        if (key == describedKey) {
            return describer;
        }
    }
    return nullptr;
}

InfoObject DescribeBitmap(const std::string& fileName) {
    TBitmap bitmap;
    bitmap.LoadFromFile(fileName);
    InfoObject info;
    info.Add("format", std::string("BMP"))
        .Add("width", std::int64_t{bitmap.Width()})
        .Add("height", std::int64_t{bitmap.Height()})
        .Add("pixelFormat", PixelFormatName(bitmap.PixelFormat()))
        .Add("colors", static_cast<std::int64_t>(bitmap.Palette().Count()));
    return info;
}

InfoObject DescribePicture(const std::string& fileName) {
    TPicture picture;
    picture.LoadFromFile(fileName);
    InfoObject info;
    info.Add("format", std::string(picture.Graphic()->ClassName()))
        .Add("width", std::int64_t{picture.Width()})
        .Add("height", std::int64_t{picture.Height()});
    return info;
}

}  // namespace pixmoor::cli
