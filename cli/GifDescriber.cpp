/*
 * Describes a GIF for `info`. The document is loaded with warnings collected rather than printed.
 * Then each frame is described in order, giving its position, size, colours, transparency, timing
 * and extensions. The file-level fields come first, then the frames list, then the warnings, so
 * the printed order is fixed.
 */
#include <array>
#include <string_view>
#include <utility>

#include "cli/Describers.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"

namespace pixmoor::cli {

namespace {

// fvNone falls out of the switch, so it gives "none". Any value outside the three enumerators
// gives "none" too.
std::string VersionName(TGIFFormatVersion version) {
    switch (version) {
        case TGIFFormatVersion::fv87a:
            return "87a";
        case TGIFFormatVersion::fv89a:
            return "89a";
        case TGIFFormatVersion::fvNone:
            break;
    }
    return "none";
}

// What an extension is, in words.
std::string ExtensionWords(std::string_view className) {
    // Matched by the extension's class name. An unknown class is reported by its own name in words
    // too.
    static constexpr std::array<std::pair<std::string_view, const char*>, 6> words{{
        {"TGIFGraphicControlExtension", "graphic control"},
        {"TGIFCommentExtension", "comment"},
        {"TGIFTextExtension", "plain text"},
        {"TGIFAppExtNSLoop", "looping"},
        {"TGIFApplicationExtension", "application"},
        {"TGIFUnknownAppExtension", "application"},
    }};
    for (const auto& [name, text] : words) {
        if (name == className) {
            return text;
        }
    }
    return std::string(className);
}

// A frame with no graphic control extension reports transparentIndex -1, delay 0 and disposal 0.
InfoObject DescribeFrame(const TGIFSubImage& frame) {
    const TGIFGraphicControlExtension* control = frame.ControlExtension();
    std::vector<std::string> extensions;
    std::vector<std::string> extensionWords;
    // Two parallel lists are built: class names for JSON, and words for the plain printout. Both
    // use the same index.
    for (int index = 0; index < frame.FrameExtensions().ItemCount(); ++index) {
        const std::string_view name = frame.FrameExtensions().ItemAt(index).ClassName();
        extensions.emplace_back(name);
        extensionWords.push_back(ExtensionWords(name));
    }
    InfoObject info;
    info.Add("left", std::int64_t{frame.FrameLeft()})
        .Add("top", std::int64_t{frame.FrameTop()})
        .Add("width", std::int64_t{frame.FrameWidth()})
        .Add("height", std::int64_t{frame.FrameHeight()})
        .Add("localColors", std::int64_t{frame.LocalColors().Count()})
        .Add("interlaced", frame.IsInterlaced())
        .Add("transparent", frame.HasTransparency())
        .Add("transparentIndex", std::int64_t{control ? control->TransparentIndex() : -1})
        .Add("delay", std::int64_t{control ? control->Delay() : 0})
        .Add("disposal", std::int64_t{control ? control->DisposalMethod() : 0})
        .Add("extensions", std::move(extensions), std::move(extensionWords));
    return info;
}

}  // namespace

InfoObject DescribeGif(const std::string& fileName) {
    TGIFImage document;
    std::vector<std::string> warnings;
    // The lambda holds a reference to warnings, which lives until this function returns, so it
    // must not outlive the load.
    document.OnWarningReport = [&warnings](const TObject&, std::uint8_t, const std::string& text) {
        warnings.push_back(text);
    };
    // A file that fails to load raises here, before any field is built.
    document.LoadFromFile(fileName);
    InfoList frames;
    for (int index = 0; index < document.Frames().ItemCount(); ++index) {
        frames.push_back(DescribeFrame(document.Frames().ItemAt(index)));
    }
    InfoObject info;
    AddFormat(info, ".GIF")
        .Add("version", VersionName(document.RequiredVersion()))
        .Add("width", std::int64_t{document.LogicalWidth()})
        .Add("height", std::int64_t{document.LogicalHeight()})
        .Add("globalColors", std::int64_t{document.GlobalColors().Count()})
        .Add("frames", std::move(frames))
        .Add("warnings", std::move(warnings));
    return info;
}

}  // namespace pixmoor::cli
