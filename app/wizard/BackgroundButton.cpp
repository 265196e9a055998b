/*
 * Builds the preview page's Background tool button, keeps its colour and shows that colour as a
 * small swatch icon beside the text. The button starts hidden, and AvatarShown shows it only for a
 * non-empty avatar that has alpha. A click runs Choose, which opens the dialog service's colour
 * dialog at the current colour. A chosen colour repaints the swatch through SetColor and emits
 * Chosen, and a cancelled dialog changes nothing.
 */
#include "app/wizard/BackgroundButton.h"

#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "app/controls/Controls.h"
#include "app/controls/PictureDialog.h"
#include "app/core/GifAlpha.h"
#include "app/wizard/WizardTexts.h"

namespace pixmoor {

namespace {

constexpr int SwatchSide = 12;

// A 12 x 12 pixmap filled with the colour and outlined in black; the rectangle ends at SwatchSide
// - 1, so the one-pixel pen covers pixels 0 to 11 and stays inside the pixmap.
QIcon Swatch(TColor color) {
    QPixmap swatch(SwatchSide, SwatchSide);
    swatch.fill(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    QPainter frame(&swatch);
    frame.setPen(Qt::black);
    frame.drawRect(0, 0, SwatchSide - 1, SwatchSide - 1);
    return QIcon(swatch);
}

}  // namespace

TBackgroundButton::TBackgroundButton(QWidget& page, QRect bounds, TDialogService& dialogs)
    : QObject(&page), m_dialogs(dialogs) {
    m_button =
        Place(new QToolButton(&page),
              {"btnBackground", "The colour a JPEG Avatar shows where your picture is transparent",
               texts::BackgroundHelpContext},
              bounds);
    m_button->setText(QStringLiteral("Bac&kground"));
    m_button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The face shows the starting colour, white, until SetColor replaces it.
    m_button->setIcon(Swatch(m_color));
    m_button->hide();
    connect(m_button, &QToolButton::clicked, this, &TBackgroundButton::Choose);
}

void TBackgroundButton::SetColor(TColor color) {
    m_color = color;
    m_button->setIcon(Swatch(color));
}

void TBackgroundButton::AvatarShown(const TBitmap* avatar) {
    // A null or empty avatar hides the button as surely as an opaque one.
    m_button->setVisible(avatar != nullptr && !avatar->Empty() && HasAlpha(*avatar));
}

void TBackgroundButton::Choose() {
    if (const std::optional<TColor> chosen =
            m_dialogs.ChooseColor(m_color, "Background of a JPEG Avatar")) {
        SetColor(*chosen);
        emit Chosen();
    }
}

}  // namespace pixmoor
