/*
 * Copies a GIF by loading it into a document and saving it again under a chosen pixel coding, LZW
 * when --coding is absent. Warnings met while loading are printed, so the copy goes on past them.
 */
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ConversionOptions.h"
#include "cli/GifSettingNames.h"
#include "cli/Messages.h"
#include "cli/SourceGuard.h"
#include "gif/model/GIFImage.h"

namespace pixmoor::cli {

int RunCopy(const std::vector<std::string>& words) {
    const Arguments arguments(words, {"--coding", MaxPixelsOption}, {});
    ApplyPixelBudget(arguments);
    RequireSourceAndOutput(arguments);
    TGIFImage document;
    // The coding is looked up before anything is read, so an unknown name fails before the source
    // is opened.
    document.PixelCoding = CodingNamed(arguments.Value("--coding").value_or("lzw"));
    document.OnWarningReport = [](const TObject&, std::uint8_t, const std::string& message) {
        PrintWarning(message);
    };
    document.LoadFromFile(arguments.Positional()[0]);
    document.SaveToFile(arguments.Positional()[1]);
    return 0;
}

}  // namespace pixmoor::cli
