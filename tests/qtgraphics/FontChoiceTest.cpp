#include <gtest/gtest.h>

#include <QFontInfo>

#include "qtgraphics/metafile/FontChoice.h"
#include "qtgraphics/metafile/FontSupport.h"

namespace pixmoor::gdi {
namespace {

// Whatever a machine has installed beside the DejaVu core fonts (their oblique, condensed
// and light faces among them), each face name resolves to the same file.
TEST(FontChoice, EveryFaceResolvesToADejaVuCoreFace) {
    ASSERT_TRUE(EnsureFontSupport());
    struct Case {
        const char* face;
        int weight;
        const char* family;
        const char* style;
    };
    const Case cases[] = {
        {"Times New Roman", 400, "DejaVu Serif", "Book"},
        {"Times New Roman", 700, "DejaVu Serif", "Bold"},
        {"Georgia", 300, "DejaVu Serif", "Book"},
        {"Courier New", 400, "DejaVu Sans Mono", "Book"},
        {"Lucida Console", 800, "DejaVu Sans Mono", "Bold"},
        {"Arial", 400, "DejaVu Sans", "Book"},
        {"Microsoft Sans Serif", 400, "DejaVu Sans", "Book"},
        {"Symbol", 100, "DejaVu Sans", "Book"},
        {"MT Extra", 900, "DejaVu Sans", "Bold"},
        {"", 0, "DejaVu Sans", "Book"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        QFont font = ChooseFont(QString::fromLatin1(c.face), c.weight);
        font.setPixelSize(20);
        font.setStretch(70);  // a narrow request must not pick a condensed face
        const QFontInfo info(font);
        EXPECT_EQ(info.family().toStdString(), c.family);
        EXPECT_EQ(info.styleName().toStdString(), c.style);
        EXPECT_FALSE(info.italic());
    }
}

}  // namespace
}  // namespace pixmoor::gdi
