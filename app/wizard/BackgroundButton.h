#pragma once

#include <QObject>

#include "platform/Bitmap.h"

class QToolButton;
class QWidget;

namespace pixmoor {

class TDialogService;

// The preview page's "Background" button: the colour a JPEG avatar shows where the
// picture is transparent, since a JPEG holds no alpha. It is shown only while the avatar
// has alpha of its own, in the place of the Transparent box, which only GIF sources
// show; its face shows the colour.
class TBackgroundButton : public QObject {
    Q_OBJECT

public:
    TBackgroundButton(QWidget& page, QRect bounds, TDialogService& dialogs);

    QToolButton& Button() const { return *m_button; }
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    // Shows the button for an avatar with alpha, hides it for any other or none.
    void AvatarShown(const TBitmap* avatar);

signals:
    // The user chose another colour in the colour dialog.
    void Chosen();

private:
    void Choose();

    QToolButton* m_button = nullptr;
    TDialogService& m_dialogs;
    TColor m_color = clWhite;
};

}  // namespace pixmoor
