/*
 * Writes two GIF animations for the benchmarks. WritePan cuts 30 windows out of a loaded photo and
 * lets the document reduce each one by octree. WriteCartoon fills 24 frames of palette indices
 * from CartoonPixel against one shared 16-colour table. Both put the loop extension on the first
 * frame only, give every frame a graphic control extension through Control, and save the document
 * once at the end.
 */
#include "bench/cli/MadeAnimations.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

#include "app/core/PictureFormats.h"
#include "app/core/SourceLoading.h"
#include "gif/model/GIFApplicationExtension.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace pixmoor::bench {

namespace {

constexpr int PanWidth = 400;
constexpr int PanHeight = 300;
constexpr int PanFrames = 30;
constexpr int PanDelay = 8;
constexpr int CartoonSide = 200;
constexpr int CartoonFrames = 24;
constexpr int CartoonDelay = 6;

void Loop(TGIFSubImage& frame) {
    frame.FrameExtensions().Append(std::make_unique<TGIFAppExtNSLoop>(frame));
}

TGIFGraphicControlExtension& Control(TGIFSubImage& frame, int delay, int disposal) {
    auto control = std::make_unique<TGIFGraphicControlExtension>(frame);
    control->SetDelay(static_cast<std::uint16_t>(delay));
    control->SetDisposalMethod(static_cast<std::uint8_t>(disposal));
    // The reference stays valid after the move, because the list now owns the same object, so
    // callers can still set the transparent index.
    TGIFGraphicControlExtension& made = *control;
    frame.FrameExtensions().Append(std::move(control));
    return made;
}

std::string Fixture(const char* name) {
    return (std::filesystem::path(PIXMOOR_FIXTURES) / "wuffs" / name).string();
}

// 16 colours: 0 is the transparent background.
constexpr TColor CartoonColors[16] = {
    RGB(0, 0, 0),       RGB(20, 20, 30),    RGB(220, 40, 40),   RGB(250, 120, 110),
    RGB(255, 240, 240), RGB(40, 90, 220),   RGB(120, 170, 250), RGB(30, 160, 60),
    RGB(250, 210, 40),  RGB(140, 90, 40),   RGB(255, 255, 255), RGB(90, 90, 90),
    RGB(170, 170, 170), RGB(200, 120, 220), RGB(60, 200, 200),  RGB(250, 160, 30)};

// The index the cartoon shows at (x, y) in frame `step`.
std::uint8_t CartoonPixel(int x, int y, int step) {
    // The phase makes one full turn over the 24 frames and |sin| peaks twice, so the ball bounces
    // twice per loop. At steps 0 and 12 it sits at y 150, and at steps 6 and 18 it is at y 50,
    // while x runs from 60 to about 137.
    const double phase = 2 * std::numbers::pi * step / CartoonFrames;
    const double ballX = 60 + 80 * step / static_cast<double>(CartoonFrames);
    const double ballY = 150 - 100 * std::abs(std::sin(phase));
    const double dx = x - ballX;
    const double dy = y - ballY;
    const double distance = std::hypot(dx, dy);
    if (distance < 26) {
        // Within radius 26, the ring from 23 outward is index 1 and the inside is index 2. A spot
        // of radius 7, centred 9 pixels up and left of the middle, is index 4. The ball is tested
        // first, so it covers the square and the ground.
        return std::hypot(dx + 9, dy + 9) < 7 ? 4 : distance > 23 ? 1 : 2;
    }
    // The 30 x 30 square moves 5 pixels left each frame, from x 150 at step 0 to x 35 at step 23.
    const int squareLeft = 150 - step * 5;
    if (x >= squareLeft && x < squareLeft + 30 && y >= 20 && y < 50) {
        return x == squareLeft || y == 20 || x == squareLeft + 29 || y == 49 ? 1 : 5;
    }
    if (y >= 185 && y < 190) {
        return 7;
    }
    return 0;
}

}  // namespace

void WritePan(const std::string& file) {
    TBitmap photo;
    LoadSourceBitmap(photo, Fixture("harvesters.png"));
    // Forcing 24 bits makes each scanline three bytes per pixel, which the left * 3 offset and the
    // copy length rely on.
    photo.SetPixelFormat(TPixelFormat::pf24bit);
    const std::unique_ptr<TGIFImage> document = NewGIFDocument();
    document->ReductionKind = TReductionKind::rkOctree;
    const int travel = photo.Width() - PanWidth;
    for (int step = 0; step < PanFrames; ++step) {
        TBitmap window;
        window.SetPixelFormat(TPixelFormat::pf24bit);
        window.SetSize(PanWidth, PanHeight);
        // Step 0 takes the left edge and step 29 reaches the right edge (travel * 29 / 29), while
        // the window stays vertically centred.
        const int left = travel * step / (PanFrames - 1);
        const int top = (photo.Height() - PanHeight) / 2;
        for (int y = 0; y < PanHeight; ++y) {
            std::copy_n(photo.ScanLine(top + y) + left * 3, PanWidth * 3, window.ScanLine(y));
        }
        TGIFSubImage& frame = document->Frames().ItemAt(document->Add(window));
        if (step == 0) {
            Loop(frame);
        }
        Control(frame, PanDelay, 1);
    }
    document->SaveToFile(file);
}

void WriteCartoon(const std::string& file) {
    const std::unique_ptr<TGIFImage> document = NewGIFDocument();
    // Colours are added in table order, so each index that CartoonPixel returns is a position in
    // CartoonColors.
    for (const TColor color : CartoonColors) {
        document->GlobalColors().AddColor(color);
    }
    for (int step = 0; step < CartoonFrames; ++step) {
        auto owned = std::make_unique<TGIFSubImage>(document.get());
        TGIFSubImage& frame = *owned;
        document->Frames().Append(std::move(owned));
        if (step == 0) {
            Loop(frame);
        }
        frame.SetFrameBounds(0, 0, CartoonSide, CartoonSide);
        for (int y = 0; y < CartoonSide; ++y) {
            for (int x = 0; x < CartoonSide; ++x) {
                frame.PixelData()[y * CartoonSide + x] = CartoonPixel(x, y, step);
            }
        }
        frame.PixelsChanged();
        TGIFGraphicControlExtension& control = Control(frame, CartoonDelay, 2);
        control.SetTransparentIndex(0);
        control.SetTransparentFlag(true);
    }
    document->SaveToFile(file);
}

}  // namespace pixmoor::bench
