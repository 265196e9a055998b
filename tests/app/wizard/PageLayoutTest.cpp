// The pages as a user meets them: nothing covers the avatar preview, whatever its size.
#include <gtest/gtest.h>

#include <QApplication>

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

}  // namespace
}  // namespace pixmoor
