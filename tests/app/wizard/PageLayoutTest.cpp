// The pages as a user meets them: nothing covers the avatar preview, whatever its size,
// and Tab walks every page in reading order, round and round, over visible controls only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "app/controls/UpDown.h"
#include "tests/app/wizard/WizardFixture.h"

namespace pixmoor {
namespace {

// A square picture larger than any avatar, so the preview takes the limits' full size.
std::string WriteSquarePicture(const test::TempDir& folder) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(300, 300);
    const std::string path = folder.File("square.bmp").string();
    bitmap.SaveToFile(path);
    return path;
}

TEST_F(Wizard, NothingCoversTheAvatarPreview) {
    const std::string square = WriteSquarePicture(folder);
    for (const int limit : {150, 102}) {
        SCOPED_TRACE(limit);
        Click("btnPrev");
        Click("btnPrev");
        Click("btnNext");
        Child<TUpDown>("udWidth")->SetPosition(limit);
        Child<TUpDown>("udHeight")->SetPosition(limit);
        Convert(square);
        ASSERT_EQ(Page(), 2);
        QApplication::processEvents();
        const QWidget& page = *Child("tsShowImage");
        const QRect preview = Image1().geometry();
        ASSERT_EQ(preview.size(), QSize(limit, limit));
        for (const QWidget* control : page.findChildren<QWidget*>()) {
            if (control == &Image1() || !control->isVisible()) {
                continue;
            }
            const QRect place(control->mapTo(&page, QPoint(0, 0)), control->size());
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_FALSE(place.intersects(preview));
            EXPECT_TRUE(page.rect().contains(place)) << "inside its page";
        }
    }
}

// The names of the controls that Tab, or Shift+Tab, reaches from the one with the focus,
// for as many presses as asked.
std::vector<std::string> Walk(bool forward, std::size_t presses) {
    std::vector<std::string> reached;
    for (std::size_t i = 0; i < presses; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) {
            reached.emplace_back("(nothing)");
            break;
        }
        QKeyEvent press(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        QApplication::sendEvent(focus, &press);
        const QWidget* now = QApplication::focusWidget();
        reached.push_back(now == nullptr      ? "(nothing)"
                          : !now->isVisible() ? "(hidden " + now->objectName().toStdString() + ")"
                                              : now->objectName().toStdString());
    }
    return reached;
}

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
         {"memSelectInfo", "edtImagePath", "btnBrowse", "edtMaxWidth", "edtMaxHeight", "btnPrev",
          "btnNext", "btnAbout", "btnExit"}},
        {"preview of a bitmap",
         [this] { Convert(test::FixturePath("wuffs/hat.bmp").string()); },
         {"memShowInfo", "chkShowAsSaved", "edtSizeLimit", "TrackBar1", "btnPrev", "btnNext",
          "btnAbout", "btnExit"}},
        {"preview of a GIF",
         [this] { Convert(test::FixturePath("wuffs/hat.gif").string()); },
         {"memShowInfo", "chkShowAsSaved", "edtSizeLimit", "CheckBox1", "TrackBar1", "btnPrev",
          "btnNext", "btnAbout", "btnExit"}},
    };
    form->activateWindow();
    QApplication::processEvents();
    for (const PageCase& row : cases) {
        SCOPED_TRACE(row.name);
        row.open();
        Child(row.order.front().c_str())->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget()->objectName().toStdString(), row.order.front());
        std::vector<std::string> round(row.order.begin() + 1, row.order.end());
        round.push_back(row.order.front());
        EXPECT_EQ(Walk(true, row.order.size()), round);
        std::vector<std::string> back(row.order.rbegin(), row.order.rend());
        EXPECT_EQ(Walk(false, row.order.size()), back);
    }
}

}  // namespace
}  // namespace pixmoor
