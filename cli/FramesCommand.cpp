#include <climits>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "app/core/PictureFormats.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Messages.h"
#include "gif/model/GIFImage.h"
#include "gif/render/GIFPainter.h"
#include "gif/render/PainterControl.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace pixmoor::cli {

namespace {

// One pass on the caller's thread, everything else as a document shows itself.
constexpr TGIFShowOptions FramesOptions = DefaultPaintOptions & ~(soThreaded | soLoop);
constexpr std::int32_t FastestSpeed = INT32_MAX;

std::filesystem::path FramePath(const std::filesystem::path& folder, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04d.bmp", number);
    return folder / name;
}

void CreateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("cannot create the folder \"" + folder.string() +
                                 "\": " + error.message());
    }
}

}  // namespace

int RunFrames(const std::vector<std::string>& words) {
    const Arguments arguments(words, {}, {});
    arguments.RequirePositional(2);
    const std::string& source = arguments.Positional()[0];
    const std::filesystem::path folder = arguments.Positional()[1];
    const std::unique_ptr<TGIFImage> made = NewGIFDocument();
    TGIFImage& document = *made;
    document.OnWarningReport = [](const TObject&, std::uint8_t, const std::string& message) {
        PrintWarning(message);
    };
    document.LoadFromFile(source);
    const int width = document.LogicalWidth();
    const int height = document.LogicalHeight();
    if (document.IsEmpty() || width == 0 || height == 0) {
        throw std::runtime_error(EmptySourceMessage(source, width, height));
    }
    CreateFolder(folder);
    TBitmap destination;
    destination.SetPixelFormat(TPixelFormat::pf24bit);
    destination.SetSize(width, height);
    int written = 0;
    document.OnFrameDone = [&](TObject&) {
        destination.SaveToFile(FramePath(folder, ++written).string());
    };
    document.PaintSpeed = FastestSpeed;
    TGIFPainter* painter = nullptr;
    CreatePainter(document, destination.Canvas(), FramesOptions, Bounds(0, 0, width, height),
                  painter);
    return 0;
}

}  // namespace pixmoor::cli
