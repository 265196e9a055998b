#include <stdexcept>

#include "app/core/AvatarSaving.h"
#include "app/core/Conversion.h"
#include "app/core/SourceLoading.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Limits.h"
#include "cli/WorkingBitmap.h"

namespace pixmoor::cli {

namespace {
constexpr int DefaultQuality = 100;
}  // namespace

int RunAvatar(const std::vector<std::string>& words) {
    const Arguments arguments(words, {"--max", "--quality"}, {"--transparent", NoAutoOrientFlag});
    arguments.RequirePositional(2);
    const Limits limits = ParseLimits(arguments);
    const int quality = arguments.Number("--quality", 1, 100).value_or(DefaultQuality);
    const std::string& source = arguments.Positional()[0];
    const std::string& destination = arguments.Positional()[1];
    // Refused before any work, so nothing is written under a name the wizard refuses.
    const std::string key = FileTypeKey(destination);
    if (!IsAvatarKey(key)) {
        throw std::runtime_error(UnsupportedTypeMessage(key));
    }
    TCommandConversion conversion(source);
    const std::unique_ptr<TBitmap> avatar =
        ConvertAvatar(source, limits, conversion, ParseSourceOptions(arguments));
    // As the wizard's Transparent box, which a transparent GIF source ticks by itself.
    avatar->SetTransparent(arguments.Flag("--transparent") || conversion.GifTransparent());
    SaveAvatarFile(*avatar, destination, quality);
    return 0;
}

}  // namespace pixmoor::cli
