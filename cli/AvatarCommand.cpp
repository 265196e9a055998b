#include <charconv>
#include <stdexcept>

#include "app/core/AvatarSaving.h"
#include "app/core/ColorText.h"
#include "app/core/SourceLoading.h"
#include "app/core/animation/AnimatedAvatar.h"
#include "cli/AvatarBatch.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Messages.h"
#include "cli/SourceGuard.h"
#include "cli/WorkingBitmap.h"
#include "platform/AtomicFile.h"
#include "platform/Format.h"
#include "platform/Picture.h"

namespace pixmoor::cli {

namespace {

constexpr int DefaultQuality = 100;
constexpr std::size_t MaxByteLimit = std::size_t{1} << 30;
constexpr const char* BackgroundUsage = "--background needs RRGGBB, six hexadecimal digits";

// --background RRGGBB, the colour as a web page writes it.
TColor ParseBackground(const Arguments& arguments) {
    const std::optional<std::string> text = arguments.Value("--background");
    if (!text) {
        return clWhite;
    }
    const std::optional<TColor> color = ColorFromText(*text);
    if (!color) {
        throw UsageError(BackgroundUsage);
    }
    return *color;
}

// --max-bytes N in bytes, or NK in KB of 1024 bytes, the unit of the wizard's Size limit.
std::optional<std::size_t> ParseMaxBytes(const Arguments& arguments) {
    const std::optional<std::string> text = arguments.Value("--max-bytes");
    if (!text) {
        return std::nullopt;
    }
    const bool inKB = !text->empty() && (text->back() == 'K' || text->back() == 'k');
    const std::size_t unit = inKB ? BytesPerKB : 1;
    const char* first = text->data();
    const char* last = first + text->size() - (inKB ? 1 : 0);
    std::size_t count = 0;
    const auto [stop, error] = std::from_chars(first, last, count);
    if (error != std::errc() || stop != last || count < 1 || count > MaxByteLimit / unit) {
        throw UsageError(
            Format("--max-bytes needs a whole number of bytes from 1 to %zu, or of "
                   "KB (1024 bytes) with K, such as 3K",
                   MaxByteLimit));
    }
    return count * unit;
}

TAvatarSettings ParseSettings(const Arguments& arguments) {
    TAvatarSettings settings;
    settings.Conversion = ParseLimits(arguments);
    settings.Quality = arguments.Number("--quality", 1, 100).value_or(DefaultQuality);
    settings.Transparent = arguments.Flag("--transparent");
    settings.Background = ParseBackground(arguments);
    settings.Animate = arguments.Flag("--animate");
    settings.MaxBytes = ParseMaxBytes(arguments);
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

// The wizard's refusal, naming what would do, since no save dialog adds an extension here.
void RequireAvatarType(const std::string& destination) {
    const std::string key = FileTypeKey(destination);
    if (FindAvatarOutputFormat(key) == nullptr) {
        throw std::runtime_error(UnsupportedTypeMessage(key) + ": DEST must end in " +
                                 AvatarKeyChoice());
    }
}

// The wizard's trial load: the picture holder loads SRC by its extension among the
// registered formats, which refuses a name that only its file-type key would let through
// (face.jpegx has the key .JPEG, but no format has the extension jpegx). Only the choice
// of format is tried here: the conversion has decoded the file by then, and decoding it
// whole once more would hold the whole picture that a streamed conversion never holds.
void RequireTrialLoad(const std::string& source) {
    try {
        TPicture::GraphicClassOf(source);
    } catch (const std::exception& error) {
        throw std::runtime_error("Invalid Image File: " + ErrorMessage(error));
    }
}

// Writes the animated avatar when the source has an animation, telling the conversion its
// warnings and what a byte limit made it give up; false when the source has none.
bool MakeAnimation(const std::string& source, const std::string& destination,
                   const TAvatarSettings& settings, TCommandConversion& conversion) {
    RequireSourceType(source);
    const TAnimationSettings animation{settings.Conversion.MaxWidth,
                                       settings.Conversion.MaxHeight,
                                       settings.Conversion.Filter,
                                       settings.Quality,
                                       settings.MaxBytes,
                                       settings.Conversion.Source.Crop};
    TSourceReport report;
    const std::optional<TFittedAnimation> made =
        WithCropAsUsage([&] { return MakeAnimatedAvatar(source, animation, &report); });
    if (!made) {
        return false;
    }
    for (const std::string& warning : report.Warnings) {
        conversion.Warning(warning);
    }
    SaveFileAtomically(destination, made->Bytes);
    if (!made->GivenUp.empty()) {
        conversion.Notice(made->GivenUp);
    }
    return true;
}

bool AnimatesInto(const std::string& destination, const TAvatarSettings& settings) {
    return settings.Animate &&
           FindAvatarOutputFormat(FileTypeKey(destination))->Format == TAvatarFormat::Gif;
}

}  // namespace

void MakeAvatar(const std::string& source, const std::string& destination,
                const TAvatarSettings& settings, TCommandConversion& conversion) {
    // Refused before any work, so nothing is written under a name the wizard refuses.
    RequireAvatarType(destination);
    RefuseSourceAsOutput(source, destination);
    if (AnimatesInto(destination, settings) &&
        MakeAnimation(source, destination, settings, conversion)) {
        return;
    }
    const std::unique_ptr<TBitmap> avatar = ConvertAvatar(source, settings.Conversion, conversion);
    // After the conversion, so that a damaged file is reported by what its decoder found
    // there; what is left for the trial load to refuse is what only it refuses.
    RequireTrialLoad(source);
    // As the wizard's Transparent box, which a transparent GIF source ticks by itself.
    avatar->SetTransparent(settings.Transparent || conversion.GifTransparent());
    const std::string note = SaveAvatarFile(*avatar, destination, settings.Quality,
                                            settings.MaxBytes, settings.Background);
    if (!note.empty()) {
        conversion.Notice(note);
    }
}

int RunAvatar(const std::vector<std::string>& words) {
    const Arguments arguments(words,
                              {"--max", "--quality", "--max-bytes", "--filter", "--out-dir",
                               "--format", "--background", CropOption, MaxPixelsOption},
                              {"--transparent", "--animate", NoAutoOrientFlag, SquareFlag});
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
