#include <charconv>
#include <optional>
#include <string>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/GifSettingNames.h"
#include "cli/WorkingBitmap.h"
#include "gif/colour/GIFOptimizer.h"
#include "gif/model/GIFImage.h"
#include "platform/Bitmap.h"

namespace pixmoor::cli {

namespace {

// The option's whole number within min..max, or nothing when the option is absent.
std::optional<int> NumberOption(const Arguments& arguments, const std::string& option, int min,
                                int max) {
    const std::optional<std::string> text = arguments.Value(option);
    if (!text) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end || value < min || value > max) {
        throw UsageError(option + " needs a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max));
    }
    return value;
}

void ApplySettings(const Arguments& arguments, TGIFImage& document) {
    if (const std::optional<std::string> kind = arguments.Value("--reduction")) {
        document.ReductionKind = ReductionNamed(*kind);
    }
    if (const std::optional<std::string> dither = arguments.Value("--dither")) {
        document.DitherKind = DitherNamed(*dither);
    }
    if (const std::optional<int> depth = NumberOption(arguments, "--depth", 1, 8)) {
        document.ReductionDepth = *depth;
    }
    if (const std::optional<std::string> coding = arguments.Value("--coding")) {
        document.PixelCoding = CodingNamed(*coding);
    }
}

}  // namespace

int RunGif(const std::vector<std::string>& words) {
    const Arguments arguments(words, {"--reduction", "--dither", "--depth", "--coding", "--tidy"},
                              {"--transparent"});
    arguments.RequirePositional(2);
    TGIFImage document;
    ApplySettings(arguments, document);
    const std::optional<int> tidy = NumberOption(arguments, "--tidy", 0, AllTidyOptions);
    TBitmap working;
    LoadWorkingBitmap(working, arguments.Positional()[0]);
    // As the wizard saves a transparent preview: the bottom-left colour becomes
    // transparent.
    working.SetTransparent(arguments.Flag("--transparent"));
    document.Assign(working);
    if (tidy) {
        Tidy(document, static_cast<TTidyOptions>(*tidy), document.ReductionKind,
             document.DitherKind, document.ReductionDepth);
    }
    document.SaveToFile(arguments.Positional()[1]);
    return 0;
}

}  // namespace pixmoor::cli
