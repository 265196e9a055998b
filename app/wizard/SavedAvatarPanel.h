#pragma once

#include <QObject>
#include <QTimer>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "app/core/AvatarSaving.h"

class QBoxLayout;
class QCheckBox;
class QLabel;
class QSlider;
class QWidget;

namespace pixmoor {

class TEdit;
class TImage;
class TKeepAnimation;

// What the preview page tells beyond the preview itself: the bytes the avatar will have
// when saved in each output format at the slider's quality and within the byte limit, with
// what the limit gave up, and on request the avatar as the saved file will show it (the
// JPEG's artefacts, the GIF's fewer colours), without touching the avatar that is saved.
// Also holds the edit of the byte limit for saving.
class TSavedAvatarPanel : public QObject {
    Q_OBJECT

public:
    // Builds its controls as rows added to the preview page's rows of options: a row of
    // controls, to which others may be added, and under it the sizes.
    TSavedAvatarPanel(QWidget& page, QBoxLayout& optionRows, TImage& preview,
                      const QSlider& quality);

    QBoxLayout& ControlRow() const { return *m_controlRow; }
    QCheckBox& ShowAsSavedBox() const { return *m_showAsSaved; }
    TEdit& SizeLimitEdit() const { return *m_sizeLimit; }
    // The byte limit in whole kilobytes as typed; none for an empty edit. Raises
    // EConvertError for text that is not a whole number above 0.
    std::optional<std::size_t> SizeLimit() const;
    void SetSizeLimitKB(int kilobytes);

    // The colour a JPEG shows under the avatar's transparent parts.
    void SetBackground(TColor background);
    // The format "Show as saved" shows: the last one saved, JPEG before any save.
    void SetShownFormat(TAvatarFormat format);
    // The animation that a GIF is saved as while it is Active: the GIF's size and what the
    // limit gave up are then the animation's, and the preview plays its file.
    void SetKeptAnimation(TKeepAnimation& animation);
    // The avatar, its transparency or the quality changed: the sizes and the shown avatar
    // follow once the window is idle, however many changes came meanwhile.
    void AvatarChanged();
    // Brings the sizes and the shown avatar up to date now.
    void Refresh();

private:
    TAvatarEncoding AskedEncoding(TAvatarFormat format) const;
    std::optional<TFittedAvatar> ChosenEncoding(const TBitmap& avatar, TAvatarFormat format,
                                                std::optional<std::size_t> limit) const;
    std::string SavedSizeText(const TFittedAvatar& chosen) const;
    // The kept animation's GIF entry, and whether the limit changed it.
    std::pair<std::string, bool> AnimatedGifText(TKeepAnimation& animation,
                                                 std::optional<std::size_t> limit) const;
    // The avatar as the chosen file shows it when "Show as saved" is ticked, else as it is.
    void ShowAsSaved(const TBitmap& avatar, const std::optional<TFittedAvatar>& shown);

    TImage& m_preview;
    const QSlider& m_quality;
    QBoxLayout* m_controlRow = nullptr;
    QLabel* m_sizes = nullptr;
    QCheckBox* m_showAsSaved = nullptr;
    TEdit* m_sizeLimit = nullptr;
    QTimer m_idle;
    TAvatarFormat m_format = TAvatarFormat::Jpeg;
    TColor m_background = clWhite;
    TKeepAnimation* m_keptAnimation = nullptr;
};

}  // namespace pixmoor
