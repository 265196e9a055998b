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
#include "app/wizard/WizardTexts.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/PlatformTexts.h"
#include "platform/StringConvert.h"

namespace pixmoor {

namespace {

constexpr std::size_t BytesPerKB = 1024;
constexpr int SizeLimitDigits = 5;
constexpr QSize SizeLimitEditSize(45, 21);

std::string SizeText(std::size_t bytes) {
    return bytes < BytesPerKB ? Format("%zu bytes", bytes)
                              : Format("%.1f KB", static_cast<double>(bytes) / BytesPerKB);
}

}  // namespace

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
    auto* row = new QHBoxLayout();
    row->addWidget(m_showAsSaved);
    row->addStretch(1);
    row->addWidget(sizeLimitLabel);
    row->addWidget(m_sizeLimit);
    optionRows.addLayout(row);
    m_sizes = MakeLabel(&page, {"lblSavedSize", "The size of the saved Avatar at this quality"},
                        {294, 236}, "");
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &TSavedAvatarPanel::Refresh);
    connect(m_showAsSaved, &QCheckBox::toggled, this, &TSavedAvatarPanel::AvatarChanged);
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

void TSavedAvatarPanel::SetShownFormat(TAvatarFormat format) {
    m_format = format;
    AvatarChanged();
}

void TSavedAvatarPanel::AvatarChanged() {
    m_idle.start();
}

void TSavedAvatarPanel::ShowAsSaved(const TBitmap& avatar, const std::vector<std::uint8_t>& file) {
    if (m_showAsSaved->isChecked()) {
        const TBitmap shown = AvatarAsSaved(avatar, file, m_format);
        m_preview.ShowInstead(&shown);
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
    const int quality = m_quality.value();
    try {
        const std::optional<std::size_t> animated =
            m_animatedGifSize ? m_animatedGifSize(quality) : std::nullopt;
        std::string sizes;
        std::vector<std::uint8_t> shownFile;
        for (const TAvatarOutputFormat& output : AvatarOutputFormats()) {
            // An animation's GIF is its own file, whose size the animation answers.
            const bool animatedGif = animated && output.Format == TAvatarFormat::Gif;
            std::vector<std::uint8_t> file = animatedGif
                                                 ? std::vector<std::uint8_t>()
                                                 : EncodeAvatar(*avatar, {output.Format, quality});
            sizes += (sizes.empty() ? "Saved: " : ", ") + std::string(output.Name) + " " +
                     SizeText(animatedGif ? *animated : file.size());
            if (output.Format == m_format) {
                shownFile = std::move(file);
            }
        }
        m_sizes->setText(QString::fromStdString(sizes));
        // An animation's preview is already the animation as its file holds it.
        if (!animated) {
            ShowAsSaved(*avatar, shownFile);
        }
    } catch (const std::exception& error) {
        m_sizes->setText(QStringLiteral("Saved size unknown: ") + QString::fromUtf8(error.what()));
        m_preview.ShowInstead(nullptr);
    }
    m_sizes->adjustSize();
}

}  // namespace pixmoor
