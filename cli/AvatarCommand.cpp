#include <stdexcept>

#include "app/core/AvatarSaving.h"
#include "app/core/SourceLoading.h"
#include "cli/AvatarBatch.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/SourceGuard.h"
#include "cli/WorkingBitmap.h"

namespace pixmoor::cli {

namespace {

constexpr int DefaultQuality = 100;
constexpr int MaxByteLimit = 1 << 30;

TAvatarSettings ParseSettings(const Arguments& arguments) {
    TAvatarSettings settings;
    settings.Conversion = ParseLimits(arguments);
    settings.Quality = arguments.Number("--quality", 1, 100).value_or(DefaultQuality);
    settings.Transparent = arguments.Flag("--transparent");
    if (const std::optional<int> bytes = arguments.Number("--max-bytes", 1, MaxByteLimit)) {
        settings.MaxBytes = static_cast<std::size_t>(*bytes);
    }
    return settings;
}

// The batch's file type: an output format's extension, the save dialog's default when
// none is given.
std::string BatchExtension(const Arguments& arguments) {
    const std::string format =
        arguments.Value("--format").value_or(AvatarOutputFormats().front().Extension);
    for (const TAvatarOutputFormat& output : AvatarOutputFormats()) {
        if (format == output.Extension) {
            return "." + format;
        }
    }
    throw UsageError("--format needs " + AvatarExtensionChoice());
}

void RequireAvatarType(const std::string& destination) {
    const std::string key = FileTypeKey(destination);
    if (FindAvatarOutputFormat(key) == nullptr) {
        throw std::runtime_error(UnsupportedTypeMessage(key));
    }
}

}  // namespace

void MakeAvatar(const std::string& source, const std::string& destination,
                const TAvatarSettings& settings, TCommandConversion& conversion) {
    // Refused before any work, so nothing is written under a name the wizard refuses.
    RequireAvatarType(destination);
    RefuseSourceAsOutput(source, destination);
    const std::unique_ptr<TBitmap> avatar = ConvertAvatar(source, settings.Conversion, conversion);
    // As the wizard's Transparent box, which a transparent GIF source ticks by itself.
    avatar->SetTransparent(settings.Transparent || conversion.GifTransparent());
    const std::string note =
        SaveAvatarFile(*avatar, destination, settings.Quality, settings.MaxBytes);
    if (!note.empty()) {
        conversion.Note(note);
    }
}

int RunAvatar(const std::vector<std::string>& words) {
    const Arguments arguments(
        words,
        {"--max", "--quality", "--max-bytes", "--filter", "--out-dir", "--format", MaxPixelsOption},
        {"--transparent", NoAutoOrientFlag});
    ApplyPixelBudget(arguments);
    const TAvatarSettings settings = ParseSettings(arguments);
    if (const std::optional<std::string> folder = arguments.Value("--out-dir")) {
        if (arguments.Positional().empty()) {
            throw UsageError("expected at least one source");
        }
        return RunAvatarBatch(arguments.Positional(), *folder, BatchExtension(arguments), settings);
    }
    arguments.RequirePositional(2);
    TCommandConversion conversion(arguments.Positional()[0]);
    MakeAvatar(arguments.Positional()[0], arguments.Positional()[1], settings, conversion);
    return 0;
}

}  // namespace pixmoor::cli
