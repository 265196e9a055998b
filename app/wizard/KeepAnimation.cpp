#include "app/wizard/KeepAnimation.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QScopedValueRollback>
#include <QSlider>
#include <utility>

#include "app/controls/Controls.h"
#include "app/controls/ImageControl.h"
#include "app/core/AvatarSaving.h"
#include "app/core/PictureFormats.h"
#include "app/core/animation/AnimationSource.h"
#include "app/core/animation/CroppedAnimationReader.h"
#include "gif/model/GIFImage.h"
#include "gif/render/DocumentDrawing.h"
#include "platform/Canvas.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

constexpr int KeepAnimationHelpContext = 1040;

}  // namespace

TKeepAnimation::TKeepAnimation(QWidget& page, QBoxLayout& optionRow, TImage& preview,
                               const QSlider& quality)
    : QObject(&page), m_preview(preview), m_quality(quality) {
    m_box = Place(new QCheckBox(QStringLiteral("Keep Animation")),
                  {"chkKeepAnimation", "Keep the animation of an animated picture in a GIF Avatar",
                   KeepAnimationHelpContext},
                  QRect());
    // The row keeps its room while the box is hidden, so its other controls stay in place
    // from one source to the next.
    QSizePolicy policy = m_box->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_box->setSizePolicy(policy);
    optionRow.addWidget(m_box);
    m_box->hide();
}

// The playing document goes first: its painter may still tell of a frame while it stops.
TKeepAnimation::~TKeepAnimation() {
    m_playing.reset();
}

void TKeepAnimation::SourceConverted(const std::string& fileName, int maxWidth, int maxHeight,
                                     TShrinkFilter filter, const TSourceCrop& crop) {
    Forget();
    m_reader = OpenAnimation(fileName);
    if (!m_reader) {
        return;
    }
    if (crop.Any()) {
        m_reader = std::make_unique<TCroppedAnimationReader>(std::move(m_reader), crop);
    }
    m_maxWidth = maxWidth;
    m_maxHeight = maxHeight;
    m_filter = filter;
    m_box->show();
    Refresh();
}

// Read only once the box is ticked: a long animation takes a while, and most sources are
// made into still avatars.
const TAvatarAnimation& TKeepAnimation::Animation() {
    if (!m_animation) {
        m_animation = ReadAvatarAnimation(*m_reader, m_maxWidth, m_maxHeight, m_filter);
        m_reader.reset();
    }
    return *m_animation;
}

// The fitter goes before the animation it fits.
void TKeepAnimation::Forget() {
    m_fitter.reset();
    m_reader.reset();
    m_animation.reset();
    m_wholePalette.reset();
    m_whole = {};
    m_box->hide();
    Refresh();
}

bool TKeepAnimation::Active() const {
    return (m_reader || m_animation) && m_box->isChecked();
}

// Told on the fitting thread, heard on this one: whoever shows the sizes plays the file.
TAnimationFitter& TKeepAnimation::Fitter() {
    if (!m_fitter) {
        m_fitter = std::make_unique<TAnimationFitter>(Animation(), [this] {
            QMetaObject::invokeMethod(this, &TKeepAnimation::Fitted, Qt::QueuedConnection);
        });
    }
    return *m_fitter;
}

// Coded once for each of the quality's colour choices: a long animation takes a while.
const TFittedAnimation& TKeepAnimation::Whole(int quality) {
    const TPaletteChoice palette = PaletteForQuality(quality);
    if (m_wholePalette != palette) {
        m_whole = ChooseAnimationEncoding(Animation(), quality, std::nullopt);
        m_wholePalette = palette;
    }
    return m_whole;
}

const TFittedAnimation& TKeepAnimation::Coded(int quality, std::optional<std::size_t> maxBytes) {
    return maxBytes ? Fitter().Wait(quality, *maxBytes) : Whole(quality);
}

std::optional<const TFittedAnimation*> TKeepAnimation::Find(int quality,
                                                            std::optional<std::size_t> maxBytes) {
    if (!Active()) {
        return std::nullopt;
    }
    return maxBytes ? Fitter().Find(quality, *maxBytes) : &Whole(quality);
}

void TKeepAnimation::Play(std::optional<std::size_t> maxBytes) {
    m_playLimit = maxBytes;
    Refresh();
}

void TKeepAnimation::Refresh() {
    if (!Active()) {
        m_playing.reset();
        m_playingKey.reset();
        m_preview.ShowInstead(nullptr);
        return;
    }
    const int quality = m_quality.value();
    std::optional<std::size_t> limit = m_playLimit;
    const TFittedAnimation* fitted = nullptr;
    try {
        fitted = limit ? *Find(quality, limit) : nullptr;
    } catch (const EAvatarTooLarge&) {
        // Nothing fits, as the saved sizes say: the preview plays the whole animation.
    }
    if (fitted == nullptr) {
        limit.reset();
        fitted = &Whole(quality);
    }
    const TFileKey key{PaletteForQuality(quality), limit};
    if (m_playing && m_playingKey == key) {
        return;
    }
    m_playingKey = key;
    m_playing.reset();
    m_playing = NewGIFDocument();
    TMemoryStream file(fitted->Bytes);
    m_playing->LoadFromStream(file);
    // The document's painter tells every frame it draws, on the main thread.
    m_playing->OnChange = [this](TObject&) { Render(); };
    Render();
}

// On white, the colour the page shows a transparent avatar on, at the avatar's size.
void TKeepAnimation::Render() {
    // A frame drawn while the first drawing is under way shows when that drawing ends.
    if (m_rendering || !m_playing) {
        return;
    }
    const QScopedValueRollback rendering(m_rendering, true);
    const TRect place = Bounds(0, 0, m_playing->Width(), m_playing->Height());
    if (m_screen.Width() != place.Width() || m_screen.Height() != place.Height()) {
        m_screen.SetSize(place.Width(), place.Height());
    }
    TCanvas& canvas = m_screen.Canvas();
    canvas.Brush.Color = clWhite;
    canvas.FillRect(place);
    DrawDocument(*m_playing, canvas, place);
    m_preview.ShowInstead(&m_screen);
}

}  // namespace pixmoor
