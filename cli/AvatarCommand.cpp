#include <stdexcept>

#include "app/core/AvatarSaving.h"
#include "app/core/SourceLoading.h"
#include "app/core/animation/AnimatedAvatar.h"
#include "cli/AvatarBatch.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Messages.h"
#include "cli/WorkingBitmap.h"
#include "platform/AtomicFile.h"

namespace pixmoor::cli {

namespace {

constexpr int DefaultQuality = 100;
constexpr int MaxByteLimit = 1 << 30;

TAvatarSettings ParseSettings(const Arguments& arguments) {
    TAvatarSettings settings;
    settings.Conversion = ParseLimits(arguments);
    settings.Quality = arguments.Number("--quality", 1, 100).value_or(DefaultQuality);
    settings.Transparent = arguments.Flag("--transparent");
    settings.Animate = arguments.Flag("--animate");
    if (const std::optional<int> bytes = arguments.Number("--max-bytes", 1, MaxByteLimit)) {
        settings.MaxBytes = static_cast<std::size_t>(*bytes);
    }
    return settings;
}

// The batch's file type: jpg (the save dialog's default) or gif.
std::string BatchExtension(const Arguments& arguments) {
    const std::string format = arguments.Value("--format").value_or("jpg");
    if (format != "jpg" && format != "gif") {
        throw UsageError("--format needs jpg or gif");
    }
    return "." + format;
}

void RequireAvatarType(const std::string& destination) {
    const std::string key = FileTypeKey(destination);
    if (!IsAvatarKey(key)) {
        throw std::runtime_error(UnsupportedTypeMessage(key));
    }
}

// Writes the animated avatar when the source has an animation and answers what a byte
// limit made it give up; none when the source has no animation.
std::optional<std::string> MakeAnimation(const std::string& source, const std::string& destination,
                                         const TAvatarSettings& settings) {
    RequireSourceType(source);
    const TAnimationSettings animation{settings.Conversion.MaxWidth, settings.Conversion.MaxHeight,
                                       settings.Conversion.Filter, settings.Quality,
                                       settings.MaxBytes};
    TSourceReport report;
    const std::optional<TFittedAnimation> made = MakeAnimatedAvatar(source, animation, &report);
    if (!made) {
        return std::nullopt;
    }
    for (const std::string& warning : report.Warnings) {
        PrintWarning(warning);
    }
    SaveFileAtomically(destination, made->Bytes);
    return made->GivenUp;
}

}  // namespace

std::string MakeAvatar(const std::string& source, const std::string& destination,
                       const TAvatarSettings& settings) {
    // Refused before any work, so nothing is written under a name the wizard refuses.
    RequireAvatarType(destination);
    if (settings.Animate && AvatarFormatOf(FileTypeKey(destination)) == TAvatarFormat::Gif) {
        if (std::optional<std::string> givenUp = MakeAnimation(source, destination, settings)) {
            return *givenUp;
        }
    }
    TCommandConversion conversion(source);
    const std::unique_ptr<TBitmap> avatar = ConvertAvatar(source, settings.Conversion, conversion);
    // As the wizard's Transparent box, which a transparent GIF source ticks by itself.
    avatar->SetTransparent(settings.Transparent || conversion.GifTransparent());
    SaveAvatarFile(*avatar, destination, settings.Quality, settings.MaxBytes);
    return {};
}

int RunAvatar(const std::vector<std::string>& words) {
    const Arguments arguments(
        words, {"--max", "--quality", "--max-bytes", "--filter", "--out-dir", "--format"},
        {"--transparent", "--animate", NoAutoOrientFlag});
    const TAvatarSettings settings = ParseSettings(arguments);
    if (const std::optional<std::string> folder = arguments.Value("--out-dir")) {
        if (arguments.Positional().empty()) {
            throw UsageError("expected at least one source");
        }
        return RunAvatarBatch(arguments.Positional(), *folder, BatchExtension(arguments), settings);
    }
    arguments.RequirePositional(2);
    const std::string givenUp =
        MakeAvatar(arguments.Positional()[0], arguments.Positional()[1], settings);
    if (!givenUp.empty()) {
        PrintNotice(givenUp);
    }
    return 0;
}

}  // namespace pixmoor::cli
