#pragma once

#include <QObject>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/core/Conversion.h"
#include "app/core/animation/AnimatedAvatar.h"
#include "app/core/animation/AnimationFitter.h"
#include "app/core/animation/AnimationReader.h"
#include "app/core/animation/AvatarAnimation.h"
#include "platform/Bitmap.h"

class QBoxLayout;
class QCheckBox;
class QSlider;
class QWidget;

namespace pixmoor {

class TGIFImage;
class TImage;

// The preview page's "Keep Animation" box and the animation it keeps. After a conversion
// of an animated GIF or WebP source it holds the animation, fitted and shrunk as the avatar
// was, and shows the box; while the box is ticked the preview plays the animation as the
// GIF file will hold it at the slider's quality, and saving as GIF writes that file. Fits
// to a byte limit run away from the window, which hears of each as it ends.
class TKeepAnimation : public QObject {
    Q_OBJECT

public:
    // Builds the box, hidden, at the end of a row of the preview page's options.
    TKeepAnimation(QWidget& page, QBoxLayout& optionRow, TImage& preview, const QSlider& quality);
    ~TKeepAnimation() override;

    QCheckBox& Box() const { return *m_box; }

    // Keeps the source's animation when it has one, cut as the still avatar was, and
    // shows the box, else forgets any and hides it. Raises what reading the animation
    // raises, and ECropOutsidePicture for a crop outside the animation's canvas.
    void SourceConverted(const std::string& fileName, int maxWidth, int maxHeight,
                         TShrinkFilter filter, const TSourceCrop& crop);
    // Forgets the animation and hides the box.
    void Forget();

    // Whether the avatar is the animation: one is kept and the box is ticked.
    bool Active() const;
    // The animation's GIF file at the quality, within the byte limit when there is one, as
    // ChooseAnimationEncoding makes it: what saving writes. Waits for a fit under way;
    // raises EAvatarTooLarge when nothing fits.
    const TFittedAnimation& Coded(int quality, std::optional<std::size_t> maxBytes);
    // The same without waiting: null while the fit is under way; none unless Active.
    std::optional<const TFittedAnimation*> Find(int quality, std::optional<std::size_t> maxBytes);

    // Plays the file within the byte limit from now on, or the whole animation without one;
    // the whole animation too while the fit is under way or when nothing fits.
    void Play(std::optional<std::size_t> maxBytes);
    // Plays the animation in the preview while Active, or gives the preview back to the
    // still avatar; follows the quality when it chooses other colours.
    void Refresh();

signals:
    // A fit to a byte limit ended: Find knows another file.
    void Fitted();

private:
    // The colours of a file and the limit it was fitted to.
    using TFileKey = std::pair<TPaletteChoice, std::optional<std::size_t>>;

    const TAvatarAnimation& Animation();
    TAnimationFitter& Fitter();
    const TFittedAnimation& Whole(int quality);
    void Render();

    TImage& m_preview;
    const QSlider& m_quality;
    QCheckBox* m_box = nullptr;
    // The source's animation, kept as a reader until it is first wanted.
    std::unique_ptr<TAnimationReader> m_reader;
    int m_maxWidth = 0;
    int m_maxHeight = 0;
    TShrinkFilter m_filter = TShrinkFilter::Bilinear;
    std::optional<TAvatarAnimation> m_animation;
    // After the animation, which it fits while it lives.
    std::unique_ptr<TAnimationFitter> m_fitter;
    // The whole animation as coded for the colours of a quality.
    std::optional<TPaletteChoice> m_wholePalette;
    TFittedAnimation m_whole;
    // The limit to play the file of, and the document that plays a file.
    std::optional<std::size_t> m_playLimit;
    std::unique_ptr<TGIFImage> m_playing;
    std::optional<TFileKey> m_playingKey;
    TBitmap m_screen;
    bool m_rendering = false;
};

}  // namespace pixmoor
