/*
 * Composites a GIF document frame by frame onto one RGBA canvas. Each Next first undoes the
 * previous frame through Dispose, according to that frame's disposal method. It then records the
 * new frame's disposal, delay and clipped place, saves the pixels under it when its disposal is
 * restore-previous, and draws it with Draw. The changed area it reports is the union of the
 * disposed area and the new place. The canvas, m_place, m_disposal and m_under carry state from
 * one call to the next, so frames must be read in order from the first.
 */
#include "app/core/animation/GifAnimationReader.h"

#include <algorithm>
#include <cstring>

#include "gif/model/GIFApplicationExtension.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/ImageSize.h"
#include "platform/PlatformTexts.h"

namespace pixmoor {

namespace {

constexpr int RestoreToBackground = 2;
constexpr int RestorePrevious = 3;

// Returns the loop count of the first TGIFAppExtNSLoop extension found on any frame; nullopt when
// no frame carries one.
std::optional<std::uint16_t> FirstLoopCount(const TGIFImage& document) {
    for (int f = 0; f < document.Frames().ItemCount(); ++f) {
        const TGIFExtensionList& extensions = document.Frames().ItemAt(f).FrameExtensions();
        for (int e = 0; e < extensions.ItemCount(); ++e) {
            if (const auto* loop = dynamic_cast<const TGIFAppExtNSLoop*>(&extensions.ItemAt(e))) {
                return loop->LoopCount();
            }
        }
    }
    return std::nullopt;
}

// The frame's place, cut to the canvas.
TRect PlaceOf(const TGIFSubImage& frame, int width, int height) {
    // Each edge is only capped at the canvas size, so a frame lying partly outside keeps its left
    // and top and loses what passes the right and bottom. Example: left 90 and width 20 on a
    // canvas 100 wide give columns 90 to 100.
    return {std::min(frame.FrameLeft(), width), std::min(frame.FrameTop(), height),
            std::min(frame.FrameLeft() + frame.FrameWidth(), width),
            std::min(frame.FrameTop() + frame.FrameHeight(), height)};
}

std::size_t PlaceRowBytes(const TRect& place) {
    return static_cast<std::size_t>(place.Width()) * RgbaBytes;
}

}  // namespace

TGifAnimationReader::TGifAnimationReader(std::unique_ptr<TGIFImage> document)
    : m_document(std::move(document)), m_loopCount(FirstLoopCount(*m_document)) {
    m_canvas.Width = m_document->LogicalWidth();
    m_canvas.Height = m_document->LogicalHeight();
    // The logical screen is the file's word, however small its frames: refused as a
    // bitmap of that size would be, before any of it is allocated.
    if (!ImageSizeOf(m_canvas.Width, m_canvas.Height, RgbaBytes * 8)) {
        throw EOutOfMemory(Format(texts::BitmapTooLarge, m_canvas.Width, m_canvas.Height));
    }
    // Starts all zero, so every pixel is transparent before the first frame.
    m_canvas.Bytes.assign(m_canvas.RowBytes() * static_cast<std::size_t>(m_canvas.Height), 0);
}

TGifAnimationReader::~TGifAnimationReader() = default;

bool TGifAnimationReader::Next() {
    const TGIFImageList& frames = m_document->Frames();
    // Frames with no pixels are skipped without taking part in disposal, so the previous frame's
    // disposal still waits for the next drawn frame.
    while (m_nextFrame < frames.ItemCount() && frames.ItemAt(m_nextFrame).IsEmpty()) {
        ++m_nextFrame;
    }
    if (m_nextFrame >= frames.ItemCount()) {
        return false;
    }
    // Taken before Dispose runs and before m_place is overwritten. Only methods 2 and 3 change the
    // canvas outside the new frame, so only then does the old place join the changed area.
    const TRect disposed =
        m_disposal == RestoreToBackground || m_disposal == RestorePrevious ? m_place : TRect{};
    Dispose();
    const TGIFSubImage& frame = frames.ItemAt(m_nextFrame++);
    const TRect place = PlaceOf(frame, m_canvas.Width, m_canvas.Height);
    const TGIFGraphicControlExtension* control = frame.ControlExtension();
    // A frame without a graphic control extension keeps what it draws (method 0) and has no delay.
    m_disposal = control != nullptr ? control->DisposalMethod() : 0;
    m_delay = control != nullptr ? control->Delay() : 0;
    m_place = place;
    if (m_disposal == RestorePrevious) {
        // Saved before Draw, so that Dispose on the next call can copy these rows back. Each
        // canvas row is stored as one packed row of the place's width.
        m_under.resize(PlaceRowBytes(place) * static_cast<std::size_t>(place.Height()));
        for (int y = place.Top; y < place.Bottom; ++y) {
            std::memcpy(&m_under[PlaceRowBytes(place) * static_cast<std::size_t>(y - place.Top)],
                        m_canvas.Row(y) + place.Left * RgbaBytes, PlaceRowBytes(place));
        }
    }
    Draw(frame, place);
    m_changed =
        m_started ? UnionRect(disposed, place) : Bounds(0, 0, m_canvas.Width, m_canvas.Height);
    m_started = true;
    return true;
}

void TGifAnimationReader::Dispose() {
    for (int y = m_place.Top; y < m_place.Bottom; ++y) {
        std::uint8_t* row = m_canvas.Row(y) + m_place.Left * RgbaBytes;
        // Any method other than 2 and 3 leaves these rows untouched.
        if (m_disposal == RestoreToBackground) {
            std::memset(row, 0, PlaceRowBytes(m_place));
        } else if (m_disposal == RestorePrevious) {
            std::memcpy(
                row, &m_under[PlaceRowBytes(m_place) * static_cast<std::size_t>(y - m_place.Top)],
                PlaceRowBytes(m_place));
        }
    }
}

void TGifAnimationReader::Draw(const TGIFSubImage& frame, const TRect& place) {
    const auto colors = frame.ActiveColors().Entries();
    const bool transparent = frame.HasTransparency() && frame.ControlExtension() != nullptr;
    // A transparent index counts only with the control extension that names it. -1 equals no byte
    // value, so without transparency every index is drawn.
    const int clear = transparent ? frame.ControlExtension()->TransparentIndex() : -1;
    for (int y = place.Top; y < place.Bottom; ++y) {
        const std::uint8_t* index =
            frame.PixelData() + static_cast<std::size_t>(y - frame.FrameTop()) * frame.FrameWidth();
        std::uint8_t* pixel = m_canvas.Row(y) + place.Left * RgbaBytes;
        for (int x = 0; x < place.Width(); ++x, pixel += RgbaBytes) {
            const int value = index[x];
            // A transparent index leaves whatever disposal left on the canvas.
            if (value == clear) {
                continue;
            }
            const TGIFColor color =
                value < static_cast<int>(colors.size()) ? colors[value] : TGIFColor{};
            pixel[0] = color.Red;
            pixel[1] = color.Green;
            pixel[2] = color.Blue;
            pixel[3] = 255;
        }
    }
}

}  // namespace pixmoor
