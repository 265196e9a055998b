/*
 * Tests the main wizard form against its form resource. A fixture builds TfrmMain with scripted
 * dialogs and recording help and shows it; its Child helper looks widgets up by object name. One
 * table of ControlRow entries fixes each control's parent, class, place, size, text, hint and help
 * number. The other tests check the window and its pages, fonts and ranges, memo text, unclipped
 * captions, the select page's popup menu, both picture dialogs, and how the width up-down clamps
 * and validates.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <memory>
#include <vector>

#include "app/controls/Controls.h"
#include "app/controls/ImageControl.h"
#include "app/controls/PictureDialog.h"
#include "app/controls/UpDown.h"
#include "app/wizard/MainForm.h"
#include "tests/app/WizardTestSupport.h"
#include "tests/app/wizard/FormResourceCheck.h"

namespace pixmoor {

namespace {

class MainForm : public testing::Test {
protected:
    // The form is built in the initializer list, after dialogs and help (declared earlier),
    // because it keeps references to both.
    MainForm() : form(std::make_unique<TfrmMain>(dialogs, help)) { form->show(); }

    template <class T = QWidget>
    T* Child(const char* name) const {
        // A missing child records a failure that names it and returns null.
        T* child = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QTabWidget* Pages() const { return Child<QTabWidget>("PageControl"); }

    test::ScriptedDialogs dialogs;
    test::RecordingHelp help;
    std::unique_ptr<TfrmMain> form;
};

using test::ControlRow;
using test::TextOf;

// These hints are shared by several rows and must match the form's text exactly, character for
// character.
constexpr const char* ImagePathHint =
    "The full path and filename of the image to convert to an Avatar";
constexpr const char* WidthHint = "Set the maximum allowable width of your Avatar";
constexpr const char* HeightHint = "Set the maximum allowable height of your Avatar";
constexpr const char* QualityHint =
    "The Quality of your svaed Avatar. If the saved Avatar is larger than 20KB use a slightly "
    "lower quality and re-save.";

// The form resource's window is 298 high; the rows added under the preview page's text and
// slider, 55 high after a gap of 6 (the row of Show as saved, the size limit and Keep
// Animation, 21 high, and under it the saved sizes on two lines), make it 61 higher, and
// the bottom panel moves down with it.
constexpr int AddedRows = 61;

// The rows are checked in order by ExpectControlsAsListed. Rows with width 0 are checked only
// against their size hint.
const ControlRow controls[] = {
    {"pnlBottom", "frmMain", "QFrame", 0, 256 + AddedRows, 476, 42, "", "", 0},
    {"lblError", "pnlBottom", "QLabel", 8, 12, 0, 0, "Invalid Image File", "", 0},
    {"btnPrev", "pnlBottom", "QPushButton", 132, 8, 75, 25, "<< &Prev", "Move back one Page", 1021},
    {"btnNext", "pnlBottom", "QPushButton", 214, 8, 75, 25, "&Next >>", "Move to the next page",
     1019},
    {"btnAbout", "pnlBottom", "QPushButton", 297, 8, 75, 25, "&About", "Display the About Box",
     1001},
    {"btnExit", "pnlBottom", "QPushButton", 380, 8, 75, 25, "E&xit", "Close the Pixmoor Wizard",
     1007},
    {"lblWelcomeHeading", "tsWelcome", "QLabel", 4, 0, 0, 0, "Welcome to the Pixmoor Wizard", "",
     0},
    {"memWelcomeInfo", "tsWelcome", "QPlainTextEdit", 16, 32, 433, 185, "", "", 1033},
    {"lblSelectHeading", "tsSelectImage", "QLabel", 4, 0, 0, 0, "Select Image to Resize", "", 0},
    {"memSelectInfo", "tsSelectImage", "QPlainTextEdit", 16, 32, 433, 137, "",
     "Right-click for a menu", 1018},
    {"lblImagePath", "tsSelectImage", "QLabel", 16, 174, 0, 0, "Image to &Resize", ImagePathHint,
     1015},
    {"edtImagePath", "tsSelectImage", "pixmoor::TEdit", 16, 192, 265, 21, "", ImagePathHint, 1015},
    {"btnBrowse", "tsSelectImage", "QPushButton", 206, 216, 75, 25, "&Browse",
     "Browse for an Image", 1003},
    {"gbLimits", "tsSelectImage", "QGroupBox", 292, 172, 157, 69, "Limits (1 - 150) ",
     "Maximum allowable Height and Width of your Avatars.\nCheck your Forum rules before setting "
     "these limits.\nThe defaults are Width: 102 pixels. Height: 102 pixels.",
     1017},
    {"lblMaxWidth", "gbLimits", "QLabel", 10, 20, 0, 0, "Maximum &Width", WidthHint, 1017},
    {"edtMaxWidth", "gbLimits", "pixmoor::TEdit", 100, 16, 29, 21, "102", WidthHint, 1017},
    {"udWidth", "gbLimits", "pixmoor::TUpDown", 129, 16, 16, 21, "", WidthHint, 1017},
    {"lblMaxHeight", "gbLimits", "QLabel", 11, 44, 0, 0, "Maximum &Height", HeightHint, 1017},
    {"edtMaxHeight", "gbLimits", "pixmoor::TEdit", 100, 40, 29, 21, "102", HeightHint, 1017},
    {"udHeight", "gbLimits", "pixmoor::TUpDown", 129, 40, 16, 21, "", HeightHint, 1017},
    {"prbResize", "tsSelectImage", "QProgressBar", 15, 223, 186, 11, "", "Conversion Progress", 0},
    // Under the limits, in the room the taller window leaves there.
    {"chkSquare", "tsSelectImage", "QCheckBox", 292, 247, 157, 17, "Square",
     "Make a square Avatar of the middle of the picture; move the square on the next page", 1041},
    {"lblShowImageHeading", "tsShowImage", "QLabel", 4, 0, 0, 0, "Preview Your Avatar", "", 0},
    {"Image1", "tsShowImage", "pixmoor::TImage", 300, 32, 102, 102, "",
     "Preview of your Avatar. Does not take into account the compression settings.", 1002},
    {"lblCompression", "tsShowImage", "QLabel", 294, 186, 0, 0, "Quality: 100%", QualityHint, 0},
    {"memShowInfo", "tsShowImage", "QPlainTextEdit", 16, 32, 257, 201, "", "", 1023},
    // In the text's place, shown instead of it while Square is ticked.
    {"imgCrop", "tsShowImage", "pixmoor::TCropView", 16, 32, 257, 201, "",
     "Drag the square to choose what your Avatar shows; the mouse wheel makes it smaller or "
     "larger",
     1041},
    {"TrackBar1", "tsShowImage", "QSlider", 288, 199, 170, 37, "", QualityHint, 1025},
    {"CheckBox1", "tsShowImage", "QCheckBox", 300, 4, 97, 17, "Transparent",
     "Toggle the Transparency of GIFs", 1030},
    {"pnlShowOptions", "tsShowImage", "QWidget", 16, 239, 433, AddedRows - 6, "", "", 0},
};

TEST_F(MainForm, ControlTreeMatchesTheFormResource) {
    test::ExpectControlsAsListed(*form, controls);
}

TEST_F(MainForm, WindowAndPages) {
    EXPECT_EQ(form->objectName(), "frmMain");
    EXPECT_EQ(form->windowTitle(), "Pixmoor");
    // Equal minimum and maximum sizes fix the window at 476 by 359.
    EXPECT_EQ(form->minimumSize(), QSize(476, 298 + AddedRows));
    EXPECT_EQ(form->maximumSize(), QSize(476, 298 + AddedRows));
    // The window has a context-help button and a close button but no maximize button.
    EXPECT_TRUE(form->windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->font().pointSize(), 8);

    QTabWidget* pages = Pages();
    // The page control fills the window above the bottom panel: 317 high, which is exactly where
    // the panel starts.
    EXPECT_EQ(pages->geometry(), QRect(0, 0, 476, 256 + AddedRows));
    // The tab bar is hidden, although each page still has a caption.
    EXPECT_FALSE(pages->tabBar()->isVisible());
    EXPECT_EQ(pages->currentIndex(), 0);
    const char* names[] = {"tsWelcome", "tsSelectImage", "tsShowImage"};
    const char* captions[] = {"Welcome", "Select Image", "Show Image"};
    ASSERT_EQ(pages->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages->widget(i)->objectName(), names[i]);
        EXPECT_EQ(pages->tabText(i), captions[i]);
    }
    // Only the select-image page uses a custom context menu; it is opened later by right-clicking
    // its memo.
    EXPECT_EQ(Child("tsSelectImage")->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(Child("tsWelcome")->contextMenuPolicy(), Qt::DefaultContextMenu);
}

TEST_F(MainForm, ControlSettings) {
    auto* error = Child<QLabel>("lblError");
    EXPECT_TRUE(error->isHidden());
    EXPECT_TRUE(error->font().bold());
    EXPECT_EQ(error->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(Child<QPushButton>("btnNext")->isDefault());
    EXPECT_FALSE(Child<QPushButton>("btnBrowse")->icon().isNull());
    for (const char* heading : {"lblWelcomeHeading", "lblSelectHeading", "lblShowImageHeading"}) {
        const auto* label = Child<QLabel>(heading);
        EXPECT_EQ(label->font().pointSize(), 12) << heading;
        EXPECT_TRUE(label->font().bold()) << heading;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 128)) << heading;
    }
    // Both up-downs run from 1 to 150 and start at 102, each bound to its edit. The edits take at
    // most 3 characters, which is enough for 150.
    for (const auto& [edit, upDown] :
         {std::pair{"edtMaxWidth", "udWidth"}, {"edtMaxHeight", "udHeight"}}) {
        const auto* control = Child<TUpDown>(upDown);
        EXPECT_EQ(control->Min(), 1);
        EXPECT_EQ(control->Max(), 150);
        EXPECT_EQ(control->Position(), 102);
        EXPECT_EQ(&control->Associate(), Child<QLineEdit>(edit));
        EXPECT_EQ(Child<QLineEdit>(edit)->maxLength(), 3);
    }
    // With a buddy set, a label's & letter moves focus to its control.
    EXPECT_EQ(Child<QLabel>("lblImagePath")->buddy(), Child("edtImagePath"));
    EXPECT_EQ(Child<QLabel>("lblMaxWidth")->buddy(), Child("edtMaxWidth"));
    EXPECT_EQ(Child<QLabel>("lblMaxHeight")->buddy(), Child("edtMaxHeight"));
    EXPECT_EQ(Child<QLabel>("lblCompression")->buddy(), Child("TrackBar1"));

    const auto* progress = Child<QProgressBar>("prbResize");
    EXPECT_TRUE(progress->isHidden());
    // The hidden progress bar starts at 1 of 100.
    EXPECT_EQ(progress->value(), 1);
    EXPECT_EQ(progress->maximum(), 100);
    const auto* slider = Child<QSlider>("TrackBar1");
    EXPECT_EQ(slider->minimum(), 1);
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_EQ(slider->value(), 100);
    // Quality runs from 1 to 100 and starts at 100, with tick marks every 5 on both sides.
    EXPECT_EQ(slider->tickInterval(), 5);
    EXPECT_EQ(slider->tickPosition(), QSlider::TicksBothSides);
    const auto* image = Child<TImage>("Image1");
    EXPECT_TRUE(image->Proportional());
    EXPECT_FALSE(image->Stretch());
    EXPECT_FALSE(image->Transparent());
}

TEST_F(MainForm, MemosHoldTheirLinesReadOnly) {
    const auto* welcome = Child<QPlainTextEdit>("memWelcomeInfo");
    // The memos are read-only, so their text is fixed by the form.
    EXPECT_TRUE(welcome->isReadOnly());
    // Lines that the first memo wrapped (ending in a space) run on into the next.
    EXPECT_TRUE(welcome->toPlainText().startsWith(
        "The Pixmoor Wizard helps you create Avatars from images stored on your computer.\n\n"
        "Before using Pixmoor check the Specifications (height, width and size) required by "
        "your Forum.\n\n"));
    EXPECT_TRUE(welcome->toPlainText().endsWith(
        "\n\nWhen you are ready to begin, click the button marked: Next >>"));
    EXPECT_TRUE(Child<QPlainTextEdit>("memShowInfo")
                    ->toPlainText()
                    .endsWith("\n\nImages smaller than \"Maximum Width\" and \"Maximum Height\" "
                              "are not resized."));
    EXPECT_TRUE(Child<QPlainTextEdit>("memSelectInfo")
                    ->toPlainText()
                    .contains("Icon (ICO),  Jpeg (JPG),  Gif (GIF), Enhanced Meta File (EMF)"));
}

// Every caption fits its control and every memo shows all its text without scrolling.
TEST_F(MainForm, EveryTextIsUnclipped) {
    QTabWidget* pages = Pages();
    for (int page = 0; page < pages->count(); ++page) {
        // Each page is made current and events are processed, so its memos are laid out before
        // their scroll range is read. A maximum of 0 means all of the text fits.
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        for (const auto* memo : pages->widget(page)->findChildren<QPlainTextEdit*>()) {
            EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0) << memo->objectName().toStdString();
        }
    }
    for (const QWidget* control : form->findChildren<QWidget*>()) {
        const QString text = TextOf(*control);
        // Line edits are skipped, since their text is a value the user types.
        if (text.isEmpty() || qobject_cast<const QLineEdit*>(control) != nullptr) {
            continue;
        }
        SCOPED_TRACE(control->objectName().toStdString());
        const QFontMetrics metrics(control->font());
        // '&' only marks the underlined letter and is not drawn, so it is removed before
        // measuring.
        const int needed = metrics.horizontalAdvance(QString(text).remove(QLatin1Char('&')));
        if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            // A button needs 8 pixels beyond its text, plus the icon's width and 4 more when it
            // has an icon. A check box needs 20 for its box.
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            EXPECT_LE(needed + icon + 8, control->width());
        } else if (qobject_cast<const QCheckBox*>(control) != nullptr) {
            EXPECT_LE(needed + 20, control->width());
        } else {
            EXPECT_LE(needed, control->width());
            // Labels must also be as tall as the font's line height.
            EXPECT_LE(metrics.height(), control->height());
        }
        // Nothing runs under a neighbour or out of its parent.
        EXPECT_LE(control->geometry().right(), control->parentWidget()->width());
    }
    // The width and height labels must end before their edits begin.
    const QWidget* widthLabel = Child("lblMaxWidth");
    EXPECT_LE(widthLabel->geometry().right(), Child("edtMaxWidth")->x());
    EXPECT_LE(Child("lblMaxHeight")->geometry().right(), Child("edtMaxHeight")->x());
}

// The page's menu as a user reads it, top to bottom: "-" a separator, "&" before the
// underlined letter, an item's hint in brackets. What the items do and their help numbers
// are checked where the road and the help are.
TEST_F(MainForm, PopupMenuOfTheSelectImagePage) {
    auto* menu = Child<QMenu>("PopupMenu1");
    QStringList lines;
    for (const QAction* action : menu->actions()) {
        // Each menu line reads "-" for a separator, otherwise the item's text, with its status tip
        // appended in brackets.
        QString line = action->isSeparator() ? QStringLiteral("-") : action->text();
        if (!action->statusTip().isEmpty()) {
            line += QStringLiteral(" [") + action->statusTip() + QLatin1Char(']');
        }
        lines.append(line);
    }
    EXPECT_EQ(lines, (QStringList{
                         "Reset &Defaults [Clears the Wizards back to the Defaults]",
                         "Ignore Photo Orientation [Keep photos as stored instead of turning "
                         "them upright]",
                         "-",
                         "Browse",
                         "Prev",
                         "Next",
                         "-",
                         "Show as &Saved [Show the Avatar as the saved file will look]",
                         "S&mooth Shrinking [Shrink large pictures by averaging: no moire on "
                         "fine detail]",
                         "&Paste Picture [Use the picture on the clipboard]",
                         "&Copy Avatar [Put the Avatar on the clipboard]",
                         "-",
                         "Help",
                         "&About",
                         "-",
                         "E&xit",
                     }));

    // Right-clicking the page's text opens the page's menu, as its hint promises.
    QWidget* viewport = Child<QPlainTextEdit>("memSelectInfo")->viewport();
    // The select-image page is shown first, so the memo's viewport is visible when it gets the
    // right-click.
    Pages()->setCurrentIndex(1);
    QApplication::processEvents();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                            viewport->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(viewport, &click);
    EXPECT_TRUE(menu->isVisible());
    // The menu is hidden again so it stays closed after this test.
    menu->hide();
}

TEST_F(MainForm, PictureDialogSettings) {
    const auto* open = form->findChild<TPictureDialog*>("OpenPictureDialog1");
    ASSERT_NE(open, nullptr);
    // The open dialog has no filter and these five options. The save dialog below offers four file
    // types as "description|pattern" pairs, defaulting to jpg.
    EXPECT_EQ(open->Kind(), TPictureDialogKind::Open);
    EXPECT_EQ(open->Title, "Select Image to Resize");
    EXPECT_EQ(open->Filter, "");
    EXPECT_EQ(open->Options,
              (TOpenOptions{TOpenOption::ofHideReadOnly, TOpenOption::ofPathMustExist,
                            TOpenOption::ofFileMustExist, TOpenOption::ofEnableSizing,
                            TOpenOption::ofDontAddToRecent}));
    const auto* save = form->findChild<TPictureDialog*>("SavePictureDialog1");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->Kind(), TPictureDialogKind::Save);
    EXPECT_EQ(save->Title, "Save Avatar");
    EXPECT_EQ(save->Filter,
              "JPEG Image File (*.jpg)|*.jpg|GIF Image File (*.gif)|*.gif|PNG Image File "
              "(*.png)|*.png|WebP Image File (*.webp)|*.webp");
    EXPECT_EQ(save->DefaultExt, "jpg");
    EXPECT_EQ(save->Options,
              (TOpenOptions{TOpenOption::ofOverwritePrompt, TOpenOption::ofHideReadOnly,
                            TOpenOption::ofEnableSizing, TOpenOption::ofDontAddToRecent}));
}

TEST_F(MainForm, UpDownStepsAndTakesValidTypedText) {
    auto* upDown = Child<TUpDown>("udWidth");
    auto* edit = Child<QLineEdit>("edtMaxWidth");
    // 200 is above the maximum, so the position is clamped to 150 and written into the edit.
    upDown->SetPosition(200);
    EXPECT_EQ(upDown->Position(), 150);
    EXPECT_EQ(edit->text(), "150");
    edit->setFocus();
    // The Down key in the bound edit steps the position down by one, from 150 to 149.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(edit, &down);
    EXPECT_EQ(upDown->Position(), 149);
    // 0, abc and 200 cannot be positions: the last valid one stays.
    const std::pair<const char*, int> typing[] = {{"80", 80}, {"0", 80}, {"abc", 80}, {"200", 80}};
    for (const auto& [typed, position] : typing) {
        edit->clear();
        for (QChar c : QString::fromLatin1(typed)) {
            // A key event with key code 0 and only text is enough for the line edit to insert the
            // character.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &key);
        }
        EXPECT_EQ(edit->text(), QString::fromLatin1(typed));
        EXPECT_EQ(upDown->Position(), position) << typed;
    }
}

}  // namespace
}  // namespace pixmoor
