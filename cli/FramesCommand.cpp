/*
 * Writes each frame of a GIF as a numbered 24-bit BMP in a folder by letting the GIF painter play
 * the document once onto one screen-sized bitmap. After each frame is painted, the frame-done
 * handler saves that bitmap. Before any folder or file is made, the command refuses empty
 * documents and runs whose total output would exceed --max-output megabytes. The order load,
 * check, create folder, paint matters: a refused run leaves nothing on disk.
 */
#include <climits>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "app/core/PictureFormats.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ConversionOptions.h"
#include "cli/Messages.h"
#include "gif/model/GIFImage.h"
#include "gif/render/GIFPainter.h"
#include "gif/render/PainterControl.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Format.h"
#include "platform/ImageSize.h"

namespace pixmoor::cli {

namespace {

// One pass on the caller's thread, everything else as a document shows itself.
constexpr TGIFShowOptions FramesOptions = DefaultPaintOptions & ~(soThreaded | soLoop);
// The largest paint speed, so the painter shows frames as fast as it can.
constexpr std::int32_t FastestSpeed = INT32_MAX;
// What all the frames of one run may take on disk, in megabytes: a few hundred bytes of
// GIF can hold thousands of frames, each written as a whole screen of 24-bit pixels.
constexpr int DefaultOutputMegabytes = 1024;
constexpr std::int64_t Megabyte = 1 << 20;
// A BMP's file header and info header together, with no palette for 24-bit pixels.
constexpr std::int64_t BmpHeaderBytes = 54;

// Numbers are zero-padded to four digits, so frame 7 is frame-0007.bmp. Past 9999 the name grows
// longer and still sorts wrongly by text.
std::filesystem::path FramePath(const std::filesystem::path& folder, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04d.bmp", number);
    return folder / name;
}

// Existing folders are accepted. Only a real failure, such as a file in the way, raises.
void CreateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("cannot create the folder \"" + folder.string() +
                                 "\": " + error.message());
    }
}

// Refuses, before anything is written, a run whose frames would together take more than
// the output budget.
void RequireOutputBudget(const std::string& source, const TGIFImage& document,
                         int megabytesAllowed) {
    // Every frame is counted as a whole logical screen. If a 100-pixel scan line takes 300 bytes,
    // a 100x100 screen gives 54 + 300*100 = 30054 bytes per frame.
    const std::int64_t frameBytes =
        BmpHeaderBytes + BytesPerScanLine(document.LogicalWidth(), 24) * document.LogicalHeight();
    const std::int64_t frames = document.Frames().ItemCount();
    // Rounds up to whole megabytes. For example, 40 frames of 30054 bytes is 1202160 bytes, which
    // rounds up to 2 MB, so the run needs --max-output of 2 or more.
    const std::int64_t megabytes = (frames * frameBytes + Megabyte - 1) / Megabyte;
    if (megabytes > megabytesAllowed) {
        throw std::runtime_error(
            Format("\"%s\" would write %lld frames of %lld bytes, %lld MB in all, more than the "
                   "%d MB allowed (--max-output)",
                   source, static_cast<long long>(frames), static_cast<long long>(frameBytes),
                   static_cast<long long>(megabytes), megabytesAllowed));
    }
}

}  // namespace

int RunFrames(const std::vector<std::string>& words) {
    const Arguments arguments(words, {"--max-output", MaxPixelsOption}, {});
    ApplyPixelBudget(arguments);
    arguments.RequirePositional(2);
    // The budget must be at least one megabyte; without the option it is 1024.
    const int outputMegabytes = arguments.Number("--max-output", 1, std::numeric_limits<int>::max())
                                    .value_or(DefaultOutputMegabytes);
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
    // A document with no frames, or with a zero side, has nothing to paint, so this is checked
    // before the budget and before the folder is made.
    if (document.IsEmpty() || width == 0 || height == 0) {
        throw std::runtime_error(EmptySourceMessage(source, width, height));
    }
    RequireOutputBudget(source, document, outputMegabytes);
    CreateFolder(folder);
    TBitmap destination;
    destination.SetPixelFormat(TPixelFormat::pf24bit);
    destination.SetSize(width, height);
    int written = 0;
    // Each saved frame is the whole canvas as painted so far, so earlier frames' pixels show
    // through where the disposal keeps them. Numbering starts at 1.
    document.OnFrameDone = [&](TObject&) {
        destination.SaveToFile(FramePath(folder, ++written).string());
    };
    document.PaintSpeed = FastestSpeed;
    TGIFPainter* painter = nullptr;
    // Without soThreaded the painting runs on this thread, so every frame has been written by the
    // time this call returns.
    CreatePainter(document, destination.Canvas(), FramesOptions, Bounds(0, 0, width, height),
                  painter);
    return 0;
}

}  // namespace pixmoor::cli
