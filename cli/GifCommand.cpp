/*
 * Turns any loadable picture into a single-frame GIF. The source is loaded into a working bitmap,
 * assigned to a new GIF document, optionally tidied, and saved. Settings given on the command line
 * replace the document's own defaults. The same settings then feed the tidy pass, so reduction,
 * dither and depth apply to both.
 */
#include <optional>
#include <string>

#include "app/core/PictureFormats.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/GifSettingNames.h"
#include "cli/SourceGuard.h"
#include "cli/WorkingBitmap.h"
#include "gif/colour/GIFOptimizer.h"
#include "gif/model/GIFImage.h"
#include "platform/Bitmap.h"

namespace pixmoor::cli {

namespace {

// Only options that are present change the document; an absent one leaves the new document's
// default. The depth must lie between 1 and 8.
void ApplySettings(const Arguments& arguments, TGIFImage& document) {
    if (const std::optional<std::string> kind = arguments.Value("--reduction")) {
        document.ReductionKind = ReductionNamed(*kind);
    }
    if (const std::optional<std::string> dither = arguments.Value("--dither")) {
        document.DitherKind = DitherNamed(*dither);
    }
    if (const std::optional<int> depth = arguments.Number("--depth", 1, 8)) {
        document.ReductionDepth = *depth;
    }
    if (const std::optional<std::string> coding = arguments.Value("--coding")) {
        document.PixelCoding = CodingNamed(*coding);
    }
}

}  // namespace

int RunGif(const std::vector<std::string>& words) {
    const Arguments arguments(
        words, {"--reduction", "--dither", "--depth", "--coding", "--tidy", MaxPixelsOption},
        {"--transparent", NoAutoOrientFlag});
    ApplyPixelBudget(arguments);
    RequireSourceAndOutput(arguments);
    const std::unique_ptr<TGIFImage> made = NewGIFDocument();
    TGIFImage& document = *made;
    ApplySettings(arguments, document);
    // Read before the source is loaded. The value is a whole number from 0 to AllTidyOptions and
    // is cast to TTidyOptions as given.
    const std::optional<int> tidy = arguments.Number("--tidy", 0, AllTidyOptions);
    TBitmap working;
    LoadWorkingBitmap(working, arguments.Positional()[0], ParseSourceOptions(arguments));
    // As the wizard saves a transparent preview: the bottom-left colour becomes
    // transparent.
    working.SetTransparent(arguments.Flag("--transparent"));
    // Assign happens after the transparency is set, so the document takes the bitmap with its
    // transparent colour.
    document.Assign(working);
    if (tidy) {
        // Passes the document's settings as they stand after ApplySettings.
        Tidy(document, static_cast<TTidyOptions>(*tidy), document.ReductionKind,
             document.DitherKind, document.ReductionDepth);
    }
    document.SaveToFile(arguments.Positional()[1]);
    return 0;
}

}  // namespace pixmoor::cli
