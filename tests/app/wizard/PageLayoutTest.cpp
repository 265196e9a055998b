// The pages as a user meets them: nothing covers the avatar preview, whatever its size,
// and Tab walks every page in reading order, round and round, over visible controls only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "app/controls/UpDown.h"
#include "tests/app/wizard/WizardFixture.h"
#include "tests/support/GiflibAnimation.h"

namespace pixmoor {
namespace {

// Square pictures larger than any avatar, so the preview takes the limits' full size: a
// still one, and an animated one that brings the Keep Animation box, ticked.
std::string WriteSquarePicture(const test::TempDir& folder) {
    // Only the size matters to the layout checks; no pixel is ever written.
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(300, 300);
    const std::string path = folder.File("square.bmp").string();
    bitmap.SaveToFile(path);
    return path;
}

std::string WriteSquareAnimation(const test::TempDir& folder) {
    constexpr int Side = 300;
    // Each frame covers the whole 300 by 300 canvas from the corner, every pixel one palette
    // index, so frame(0) and frame(1) differ and the file counts as animated.
    const auto frame = [](std::uint8_t color) {
        return test::AnimationFrame{
            0, 0, Side, Side, std::vector<std::uint8_t>(Side * Side, color), 1, std::nullopt};
    };
    const std::string path = folder.File("square.gif").string();
    test::WriteGiflibAnimation(path, Side, Side, {0x000000, 0xFFFFFF}, {frame(0), frame(1)});
    return path;
}

// Three sources times two limits gives six rounds, all on one form, so each round first undoes
// where the last one left it.
TEST_F(Wizard, NothingCoversTheAvatarPreview) {
    struct SourceCase {
        const char* name;
        std::string path;
        bool keepAnimation;
        bool square;  // the square to choose on in place of the text
    };
    const SourceCase sources[] = {{"still", WriteSquarePicture(folder), false, false},
                                  {"animated", WriteSquareAnimation(folder), true, false},
                                  {"square", WriteSquarePicture(folder), false, true}};
    // Looked up once, since the same box is reused on every round and only its visibility changes.
    QCheckBox* keep = Child<QCheckBox>("chkKeepAnimation");
    for (const SourceCase& source : sources) {
        for (const int limit : {150, 102}) {
            SCOPED_TRACE(std::string(source.name) + " " + std::to_string(limit));
            // From the preview page where a round ends, two Prev and one Next reach the page with
            // the size limits and chkSquare.
            Click("btnPrev");
            Click("btnPrev");
            Click("btnNext");
            // Equal width and height make the expected preview a square: a 300 by 300 source
            // shrinks to 150 by 150, or to 102 by 102.
            Child<TUpDown>("udWidth")->SetPosition(limit);
            Child<TUpDown>("udHeight")->SetPosition(limit);
            // A click toggles the box, so it is clicked only when its state differs from what this
            // source wants.
            if (Child<QCheckBox>("chkSquare")->isChecked() != source.square) {
                Child<QCheckBox>("chkSquare")->click();
            }
            // Converting moves the wizard on to the preview page, index 2.
            Convert(source.path);
            ASSERT_EQ(Page(), 2);
            EXPECT_EQ(keep->isVisible(), source.keepAnimation);
            // Ticked, so that the layout is checked with the box in its ticked state as well.
            if (source.keepAnimation && !keep->isChecked()) {
                keep->click();
            }
            // Lets pending layout changes settle before any geometry is read.
            QApplication::processEvents();
            const QWidget& page = *Child("tsShowImage");
            const QRect preview = Image1().geometry();
            ASSERT_EQ(preview.size(), QSize(limit, limit));
            // findChildren searches every level below the page, so each control's geometry is
            // mapped into page coordinates before being compared with the preview's.
            for (const QWidget* control : page.findChildren<QWidget*>()) {
                if (control == &Image1() || !control->isVisible()) {
                    continue;
                }
                const QRect place(control->mapTo(&page, QPoint(0, 0)), control->size());
                SCOPED_TRACE(control->objectName().toStdString());
                EXPECT_FALSE(place.intersects(preview));
                EXPECT_TRUE(page.rect().contains(place)) << "inside its page";
            }
            // Nor does the square to choose on lie over another control.
            const QWidget& crop = *Child("imgCrop");
            EXPECT_EQ(crop.isVisible(), source.square);
            // Direct children have geometry already in page coordinates; a child that is a window
            // is skipped, since its geometry is not placed on the page.
            for (const QWidget* own : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (source.square && own != &crop && own->isVisible() && !own->isWindow()) {
                    SCOPED_TRACE("imgCrop over " + own->objectName().toStdString());
                    EXPECT_FALSE(own->geometry().intersects(crop.geometry()));
                }
            }
            // Nor does a control of the added rows lie over one of the page's own.
            const QWidget& rows = *Child("pnlShowOptions");
            // Every control under the options panel, mapped into page coordinates, is checked
            // against each visible direct child of the page apart from the panel itself.
            for (const QWidget* added : rows.findChildren<QWidget*>()) {
                for (const QWidget* own : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (own != &rows && added->isVisible() && own->isVisible()) {
                        SCOPED_TRACE(added->objectName().toStdString() + " over " +
                                     own->objectName().toStdString());
                        EXPECT_FALSE(QRect(added->mapTo(&page, QPoint(0, 0)), added->size())
                                         .intersects(own->geometry()));
                    }
                }
            }
        }
    }
}

// The names of the controls that Tab, or Shift+Tab, reaches from the one with the focus,
// for as many presses as asked.
std::vector<std::string> Walk(bool forward, std::size_t presses) {
    // Each press sends the key straight to the focused widget and records where the focus lands
    // next.
    std::vector<std::string> reached;
    for (std::size_t i = 0; i < presses; ++i) {
        QWidget* focus = QApplication::focusWidget();
        // With no focus, the walk stops early, so the list comes out shorter than expected and the
        // comparison fails.
        if (focus == nullptr) {
            reached.emplace_back("(nothing)");
            break;
        }
        // Shift+Tab is sent as Key_Backtab with the Shift modifier.
        QKeyEvent press(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        QApplication::sendEvent(focus, &press);
        const QWidget* now = QApplication::focusWidget();
        // A hidden control that takes the focus is marked, so an expected list of names can never
        // match it.
        reached.push_back(now == nullptr      ? "(nothing)"
                          : !now->isVisible() ? "(hidden " + now->objectName().toStdString() + ")"
                                              : now->objectName().toStdString());
    }
    return reached;
}

// The cases run in order on one form, and each open step starts from wherever the previous case
// left the wizard.
TEST_F(Wizard, TabWalksEveryPageInReadingOrderAndWraps) {
    struct PageCase {
        const char* name;
        std::function<void()> open;
        std::vector<std::string> order;  // from the first control on
    };
    const PageCase cases[] = {
        {"welcome", [] {}, {"memWelcomeInfo", "btnNext", "btnAbout", "btnExit"}},
        {"select image",
         [this] { Click("btnNext"); },
         {"memSelectInfo", "edtImagePath", "btnBrowse", "edtMaxWidth", "edtMaxHeight", "chkSquare",
          "btnPrev", "btnNext", "btnAbout", "btnExit"}},
        {"preview of a bitmap",
         [this] { Convert(test::FixturePath("wuffs/hat.bmp").string()); },
         {"memShowInfo", "TrackBar1", "chkShowAsSaved", "edtSizeLimit", "btnPrev", "btnNext",
          "btnAbout", "btnExit"}},
        {"preview of a GIF",
         [this] { Convert(test::FixturePath("wuffs/hat.gif").string()); },
         {"memShowInfo", "CheckBox1", "TrackBar1", "chkShowAsSaved", "edtSizeLimit", "btnPrev",
          "btnNext", "btnAbout", "btnExit"}},
        {"preview of an animated GIF",
         [this] { Convert(test::OwnFixturePath("anim-keep.gif").string()); },
         {"memShowInfo", "CheckBox1", "TrackBar1", "chkShowAsSaved", "edtSizeLimit",
          "chkKeepAnimation", "btnPrev", "btnNext", "btnAbout", "btnExit"}},
        // The square to choose on takes the text's place, and its place in the order.
        {"preview of a square",
         [this] {
             // Convert, go back, tick the square box, and return, so the preview page shows
             // imgCrop in place of the text.
             Convert(test::FixturePath("wuffs/hat.bmp").string());
             Click("btnPrev");
             Child<QCheckBox>("chkSquare")->click();
             Click("btnNext");
         },
         {"imgCrop", "TrackBar1", "chkShowAsSaved", "edtSizeLimit", "btnPrev", "btnNext",
          "btnAbout", "btnExit"}},
    };
    // QApplication::focusWidget reports only within the active window, so the form is made active
    // first.
    form->activateWindow();
    QApplication::processEvents();
    for (const PageCase& row : cases) {
        SCOPED_TRACE(row.name);
        row.open();
        // The walk starts with the focus on the first control of the order.
        Child(row.order.front().c_str())->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget()->objectName().toStdString(), row.order.front());
        // Forward from the first control, every press moves on one, and the last returns to the
        // start: for the welcome page, four presses give btnNext, btnAbout, btnExit,
        // memWelcomeInfo.
        std::vector<std::string> round(row.order.begin() + 1, row.order.end());
        round.push_back(row.order.front());
        EXPECT_EQ(Walk(true, row.order.size()), round);
        // The forward walk ends back on the first control, so the same number of Shift+Tab presses
        // must give the order reversed: btnExit, btnAbout, btnNext, memWelcomeInfo.
        std::vector<std::string> back(row.order.rbegin(), row.order.rend());
        EXPECT_EQ(Walk(false, row.order.size()), back);
    }
}

}  // namespace
}  // namespace pixmoor
