#include "app/wizard/SavedAvatarPanel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <exception>
#include <utility>

#include "app/controls/Controls.h"
#include "app/controls/Edit.h"
#include "app/controls/ImageControl.h"
#include "app/wizard/KeepAnimation.h"
#include "app/wizard/WizardTexts.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/PlatformTexts.h"
#include "platform/StringConvert.h"

namespace pixmoor {

namespace {

constexpr int SizeLimitDigits = 5;
constexpr QSize SizeLimitEditSize(45, 21);
constexpr int SavedSizeLines = 2;

std::string SizeText(std::size_t bytes) {
    return bytes < BytesPerKB ? Format("%zu bytes", bytes)
                              : Format("%.1f KB", static_cast<double>(bytes) / BytesPerKB);
}

// "3.2 KB", and what a byte limit gave up for it: "1.9 KB (16 colours)".
std::string SizeText(std::size_t bytes, const std::string& change) {
    return change.empty() ? SizeText(bytes) : SizeText(bytes) + " (" + change + ")";
}

}  // namespace

TAvatarEncoding TSavedAvatarPanel::AskedEncoding(TAvatarFormat format) const {
    TAvatarEncoding asked{format, m_quality.value()};
    asked.Background = m_background;
    return asked;
}

// The encoding a save would write, as the save chooses it; nothing when the limit leaves
// no encoding of the format that fits.
std::optional<TFittedAvatar> TSavedAvatarPanel::ChosenEncoding(
    const TBitmap& avatar, TAvatarFormat format, std::optional<std::size_t> limit) const {
    try {
        return ChooseAvatarEncoding(avatar, AskedEncoding(format), limit);
    } catch (const EAvatarTooLarge&) {
        return std::nullopt;
    }
}

std::string TSavedAvatarPanel::SavedSizeText(const TFittedAvatar& chosen) const {
    return SizeText(chosen.Bytes.size(),
                    FittingChange(AskedEncoding(chosen.Encoding.Format), chosen));
}

// "3.0 KB (4 of 15 frames, 32 colours)"; while the animation is being fitted to the limit,
// which takes a while for a long one, a word that says so until the fit is done.
std::pair<std::string, bool> TSavedAvatarPanel::AnimatedGifText(
    TKeepAnimation& animation, std::optional<std::size_t> limit) const {
    try {
        const TFittedAnimation* file = *animation.Find(m_quality.value(), limit);
        if (file == nullptr) {
            return {"fitting...", false};
        }
        const std::string change = FittingChange(*file);
        return {SizeText(file->Bytes.size(), change), !change.empty()};
    } catch (const EAvatarTooLarge&) {
        return {"too large", true};
    }
}

void TSavedAvatarPanel::SetKeptAnimation(TKeepAnimation& animation) {
    m_keptAnimation = &animation;
    connect(&animation, &TKeepAnimation::Fitted, this, &TSavedAvatarPanel::AvatarChanged);
}

TSavedAvatarPanel::TSavedAvatarPanel(QWidget& page, QBoxLayout& optionRows, TImage& preview,
                                     const QSlider& quality)
    : QObject(&page), m_preview(preview), m_quality(quality) {
    m_showAsSaved = Place(new QCheckBox(QStringLiteral("Show as saved")),
                          {"chkShowAsSaved",
                           "Show the Avatar as the saved file will look: JPEG artefacts and GIF "
                           "colours included",
                           texts::ShowAsSavedHelpContext},
                          QRect());
    const char* sizeLimitHint =
        "The largest file your Forum allows, in KB; empty for no limit. Saving then picks the "
        "best quality that fits";
    m_sizeLimit =
        Place(new TEdit(), {"edtSizeLimit", sizeLimitHint, texts::SizeLimitHelpContext}, QRect());
    m_sizeLimit->setFixedSize(SizeLimitEditSize);
    m_sizeLimit->setMaxLength(SizeLimitDigits);
    QLabel* sizeLimitLabel =
        MakeLabel(nullptr, {"lblSizeLimit", sizeLimitHint, texts::SizeLimitHelpContext}, {},
                  "Size &limit (KB)", m_sizeLimit);
    m_controlRow = new QHBoxLayout();
    m_controlRow->addWidget(m_showAsSaved);
    m_controlRow->addStretch(1);
    m_controlRow->addWidget(sizeLimitLabel);
    m_controlRow->addWidget(m_sizeLimit);
    optionRows.addLayout(m_controlRow);
    // A row of its own under the controls, where the sizes and what a limit gave up have
    // the rows' whole width. Four formats with what a limit gave up take two lines, and the
    // row keeps room for both so the window does not change height with the text.
    m_sizes = MakeLabel(nullptr, {"lblSavedSize", "The size of the saved Avatar at this quality"},
                        {}, "");
    m_sizes->setWordWrap(true);
    m_sizes->setMinimumHeight(SavedSizeLines * m_sizes->fontMetrics().lineSpacing());
    m_sizes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    optionRows.addWidget(m_sizes);
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &TSavedAvatarPanel::Refresh);
    connect(m_showAsSaved, &QCheckBox::toggled, this, &TSavedAvatarPanel::AvatarChanged);
    connect(m_sizeLimit, &QLineEdit::textChanged, this, &TSavedAvatarPanel::AvatarChanged);
}

std::optional<std::size_t> TSavedAvatarPanel::SizeLimit() const {
    const std::string text = m_sizeLimit->text().trimmed().toStdString();
    if (text.empty()) {
        return std::nullopt;
    }
    const int kilobytes = StrToInt(text);
    if (kilobytes < 1) {
        throw EConvertError(Format(texts::InvalidInteger, text));
    }
    return static_cast<std::size_t>(kilobytes) * BytesPerKB;
}

void TSavedAvatarPanel::SetSizeLimitKB(int kilobytes) {
    m_sizeLimit->setText(kilobytes > 0 ? QString::number(kilobytes) : QString());
}

void TSavedAvatarPanel::SetBackground(TColor background) {
    m_background = background;
    AvatarChanged();
}

void TSavedAvatarPanel::SetShownFormat(TAvatarFormat format) {
    m_format = format;
    AvatarChanged();
}

void TSavedAvatarPanel::AvatarChanged() {
    m_idle.start();
}

void TSavedAvatarPanel::ShowAsSaved(const TBitmap& avatar,
                                    const std::optional<TFittedAvatar>& shown) {
    if (m_showAsSaved->isChecked() && shown) {
        const TBitmap asSaved = AvatarAsSaved(avatar, shown->Bytes, m_format);
        m_preview.ShowInstead(&asSaved);
    } else {
        m_preview.ShowInstead(nullptr);
    }
}

void TSavedAvatarPanel::Refresh() {
    m_idle.stop();
    const auto* avatar = dynamic_cast<const TBitmap*>(m_preview.Picture().Graphic());
    if (avatar == nullptr || avatar->Empty()) {
        m_sizes->clear();
        m_preview.ShowInstead(nullptr);
        return;
    }
    try {
        const std::optional<std::size_t> limit = SizeLimit();
        TKeepAnimation* const animated =
            m_keptAnimation != nullptr && m_keptAnimation->Active() ? m_keptAnimation : nullptr;
        std::string sizes;
        bool limited = false;
        std::optional<TFittedAvatar> shown;
        for (const TAvatarOutputFormat& output : AvatarOutputFormats()) {
            sizes += (sizes.empty() ? "Saved: " : ", ") + std::string(output.Name) + " ";
            // An animation's GIF is its own file, which the animation answers.
            if (animated != nullptr && output.Format == TAvatarFormat::Gif) {
                const auto [text, changed] = AnimatedGifText(*animated, limit);
                sizes += text;
                limited = limited || changed;
                continue;
            }
            std::optional<TFittedAvatar> chosen = ChosenEncoding(*avatar, output.Format, limit);
            sizes += chosen ? SavedSizeText(*chosen) : "too large";
            limited = limited || !chosen || chosen->Encoding != AskedEncoding(output.Format);
            if (output.Format == m_format) {
                shown = std::move(chosen);
            }
        }
        if (limited) {
            sizes += Format(" to fit %zu bytes", *limit);
        }
        m_sizes->setText(QString::fromStdString(sizes));
        // An animation's preview is already the animation as its file holds it, within the
        // limit once a GIF is what is shown.
        if (animated != nullptr) {
            animated->Play(m_format == TAvatarFormat::Gif ? limit : std::nullopt);
        } else {
            ShowAsSaved(*avatar, shown);
        }
    } catch (const std::exception& error) {
        m_sizes->setText(QStringLiteral("Saved size unknown: ") + QString::fromUtf8(error.what()));
        m_preview.ShowInstead(nullptr);
    }
}

}  // namespace pixmoor
