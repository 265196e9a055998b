// GIF documents and pictures through the desktop's clipboard (offscreen, in this process).
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstdlib>
#include <memory>

#include "app/core/PictureFormats.h"
#include "gif/model/GIFException.h"
#include "gif/model/GIFImage.h"
#include "gif/render/GIFClipboard.h"
#include "platform/Clipboard.h"
#include "platform/Exceptions.h"
#include "platform/Picture.h"
#include "platform/Stream.h"
#include "tests/app/wizard/WizardFixture.h"
#include "tests/gif/model/GIFBytes.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::ErrorOf;
using test::Saved;

// Out and back in: the same frames, tables and extensions, so the same file.
TEST(GIFClipboard, ADocumentComesBackAsItWent) {
    // Each fixture is loaded, copied and pasted back into a new document. The fixture's name is
    // streamed into every expectation, so a failure names the file that did not survive the round
    // trip.
    for (const char* name : {"wuffs/animated-red-blue.gif", "wuffs/hat.gif",
                             "wuffs/artificial-gif/transparent-index.gif"}) {
        const std::unique_ptr<TGIFImage> document = NewGIFDocument();
        document->LoadFromFile(test::FixturePath(name).string());
        // The copy must offer a picture and also the document's GIF bytes under the "image/gif"
        // type, as the next two checks require. "GIF8" is the start that both GIF signatures, 87a
        // and 89a, share.
        CopyToClipboard(*document);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        EXPECT_TRUE(data->hasImage()) << name;
        EXPECT_TRUE(data->data(QStringLiteral("image/gif")).startsWith("GIF8")) << name;
        // The paste goes into a fresh, empty document, so whatever matches afterwards can only
        // have come from the clipboard.
        const std::unique_ptr<TGIFImage> pasted = NewGIFDocument();
        LoadFromClipboard(*pasted);
        // The two documents are compared by their saved bytes, not by their pixels, so frames,
        // colour tables and extensions must all come back unchanged.
        EXPECT_EQ(Saved(*pasted), Saved(*document)) << name;
    }
}

// A picture another program put there arrives through the bitmap import, with the
// document's default reduction, as a bitmap assigned directly would.
// A picture holder moves a document through the formats registered for its class: the
// GIF format gives a document again, the bitmap format a bitmap of its first frame.
TEST(GIFClipboard, APictureHolderExchangesADocumentThroughTheRegisteredFormats) {
    // Loading a GIF file gives the holder a TGIFImage graphic. The dynamic_cast in the loop and
    // the last check both rely on this.
    TPicture picture;
    picture.LoadFromFile(test::FixturePath("wuffs/animated-red-blue.gif").string());
    TClipboardContent content;
    // SaveToClipboardFormat fills a content record. The record must carry a bitmap as wide as the
    // picture, besides whatever else the GIF format adds.
    picture.SaveToClipboardFormat(content);
    ASSERT_TRUE(content.Bitmap.has_value());
    EXPECT_EQ(content.Bitmap->Width(), picture.Width());
    // SetClipboardContent reports whether the content reached the clipboard. The loop below reads
    // back from what it put there.
    ASSERT_TRUE(SetClipboardContent(content));

    // Each format is read into a new holder. The GIF format must give a document whose saved bytes
    // equal the source's, and CF_BITMAP must give a TBitmap; both must be as wide as the source
    // picture.
    for (const TClipboardFormat format : {GIFClipboardFormat(), CF_BITMAP}) {
        ASSERT_TRUE(TPicture::SupportsClipboardFormat(format)) << format;
        TPicture pasted;
        pasted.LoadFromClipboardFormat(format);
        ASSERT_NE(pasted.Graphic(), nullptr);
        EXPECT_EQ(pasted.Width(), picture.Width());
        if (format == CF_BITMAP) {
            EXPECT_EQ(pasted.Graphic()->ClassName(), "TBitmap");
        } else {
            // A reference dynamic_cast throws std::bad_cast when the graphic is not a TGIFImage,
            // so a wrong class fails the test here.
            const auto& document = dynamic_cast<const TGIFImage&>(*pasted.Graphic());
            EXPECT_EQ(Saved(document), Saved(dynamic_cast<const TGIFImage&>(*picture.Graphic())));
        }
    }
    // An unregistered format number: SupportsClipboardFormat answers no, and
    // LoadFromClipboardFormat throws EInvalidGraphic with exactly this message.
    EXPECT_FALSE(TPicture::SupportsClipboardFormat(0xBEEF));
    EXPECT_EQ(test::MessageOf<EInvalidGraphic>([&] { picture.LoadFromClipboardFormat(0xBEEF); }),
              "Unsupported clipboard format");
    // The failed load leaves the holder's existing graphic in place.
    EXPECT_EQ(picture.Graphic()->ClassName(), "TGIFImage") << "the holder keeps what it had";
}

TEST(GIFClipboard, APictureFromAnotherProgramLoads) {
    // Every pixel of this 5 by 3 picture differs. Red grows by 60 per column (0 to 240), green by
    // 100 per row (0 to 200), and blue stays at 200; for example, pixel (4, 2) is (240, 200, 200).
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            image.setPixel(x, y, qRgb(x * 60, y * 100, 200));
        }
    }
    // setImage offers only a picture and no GIF bytes, so the paste has to go through the bitmap
    // import.
    QGuiApplication::clipboard()->setImage(image);
    const std::unique_ptr<TGIFImage> pasted = NewGIFDocument();
    LoadFromClipboard(*pasted);
    ASSERT_EQ(pasted->Frames().ItemCount(), 1);
    // The same pixels are built as a 24-bit bitmap and given to another document by Assign. This
    // is the result the bitmap import must reproduce, default reduction included.
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The largest values are 4 * 60 = 240 and 2 * 100 = 200, so the casts to a byte lose
            // nothing.
            bitmap.SetPixel(
                x, y,
                RGB(static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 100), 200));
        }
    }
    const std::unique_ptr<TGIFImage> assigned = NewGIFDocument();
    assigned->Assign(bitmap);
    // Equal saved bytes show that the paste applied the same reduction as a direct Assign.
    EXPECT_EQ(Saved(*pasted), Saved(*assigned));
}

TEST(GIFClipboard, OtherFormatsAreRefusedAndAnEmptyDocumentPutsNothing) {
    // The clipboard now holds text only, with neither a picture nor GIF bytes.
    QGuiApplication::clipboard()->setText(QStringLiteral("only words"));
    const std::unique_ptr<TGIFImage> document = NewGIFDocument();
    // ErrorOf yields the message of what the call throws. Both the plain load and a load that
    // names an unknown format number must be refused with the same message.
    EXPECT_EQ(ErrorOf([&] { LoadFromClipboard(*document); }), "Unsupported clipboard format");
    EXPECT_EQ(ErrorOf([&] { LoadFromClipboardFormat(*document, 0xC2FF); }),
              "Unsupported clipboard format");
    // The document was never loaded and has no frames. The clipboard keeping its text shows that
    // copying it put nothing there.
    CopyToClipboard(*document);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("only words"));
}

// Ctrl+C on the preview page puts the avatar there: a picture, or a GIF (with the picture)
// once the last file named in the save dialog was one.
TEST_F(Wizard, CopyPutsTheAvatarAsItWouldBeSaved) {
    // The action is found by object name. It must use the platform's Copy key, and it must be
    // attached to the preview page's widget, since an action's shortcut only fires for widgets it
    // has been added to.
    QAction* copy = Child<QAction>("pmnuCopyAvatar");
    EXPECT_EQ(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_TRUE(Child<QWidget>("tsShowImage")->actions().contains(copy));
    // A BMP source with nothing saved yet: Copy must put a plain picture and no GIF bytes.
    Convert(test::FixturePath("wuffs/hat.bmp").string());
    copy->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_FALSE(data->hasFormat(QStringLiteral("image/gif")));
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    ASSERT_EQ(picture.size(), QSize(Avatar().Width(), Avatar().Height()));
    // QImage pixels carry an alpha byte and TColor has only red, green and blue. Masking both
    // sides with 0xFFFFFF compares the colour alone.
    const TColor corner = Avatar().Pixel(5, 7);
    EXPECT_EQ(picture.pixel(5, 7) & 0xFFFFFF,
              qRgb(GetRValue(corner), GetGValue(corner), GetBValue(corner)) & 0xFFFFFF);

    // Once the last file named in the save dialog is a GIF, Copy puts exactly that file's bytes
    // under the GIF format, along with a picture.
    SaveAs(folder.File("avatar.gif").string(), 60);
    copy->trigger();
    EXPECT_EQ(ClipboardData(GIFClipboardFormat()), test::FileBytes(folder.File("avatar.gif")));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());
}

// Ctrl+V on the select-image page makes a picture on the clipboard the source, kept in
// the user's cache folder.
TEST_F(Wizard, PasteMakesTheClipboardsPictureTheSource) {
    QAction* paste = Child<QAction>("pmnuPastePicture");
    EXPECT_EQ(paste->shortcut(), QKeySequence(QKeySequence::Paste));
    EXPECT_TRUE(Child<QWidget>("tsSelectImage")->actions().contains(paste));
    // The cache folder is pointed into the test's temporary folder so the file written by the
    // paste can be checked. It is unset at the end so later tests see the usual folder.
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(folder.File("cache").string()));
    QImage image(40, 30, QImage::Format_ARGB32);
    // The fill has alpha 0, so the whole picture is transparent except one opaque red pixel. The
    // avatar must show white where it is transparent and keep the red pixel.
    image.fill(qRgba(0, 0, 255, 0));  // transparent: drawn on white
    image.setPixel(3, 4, qRgb(200, 10, 10));
    QGuiApplication::clipboard()->setImage(image);
    // Next moves to the select-image page, where the paste action lives.
    Click("btnNext");
    paste->trigger();
    // The paste writes the picture as a .bmp file under the cache folder and puts its path into
    // the image path edit.
    const std::string path = Child<QLineEdit>("edtImagePath")->text().toStdString();
    EXPECT_TRUE(path.starts_with(folder.File("cache").string())) << path;
    EXPECT_TRUE(path.ends_with(".bmp")) << path;
    // Next converts the pasted file. Page 2 is the preview, where the avatar's pixels are checked.
    Click("btnNext");
    ASSERT_EQ(Page(), 2);
    EXPECT_EQ(Avatar().Pixel(0, 0), clWhite);
    EXPECT_EQ(Avatar().Pixel(3, 4), RGB(200, 10, 10));

    const std::unique_ptr<TGIFImage> gif = NewGIFDocument();
    gif->LoadFromFile(test::FixturePath("wuffs/animated-red-blue.gif").string());
    // With GIF bytes on the clipboard, the paste must keep them as a .gif file identical to the
    // document's saved bytes, not as a bitmap.
    CopyToClipboard(*gif);
    Convert("");
    paste->trigger();
    const std::string gifPath = Child<QLineEdit>("edtImagePath")->text().toStdString();
    EXPECT_TRUE(gifPath.ends_with(".gif")) << gifPath;
    EXPECT_EQ(test::FileBytes(gifPath), Saved(*gif));

    // Text alone gives the error box with this message, through the scripted dialogs.
    QGuiApplication::clipboard()->setText(QStringLiteral("words"));
    paste->trigger();
    EXPECT_EQ(dialogs.Errors.back(), "The clipboard holds no picture");
    qunsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace pixmoor
