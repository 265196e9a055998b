/*
 * Picks a loader by the file name's upper-cased extension and fills the working bitmap with it.
 * BMP is read as it is, JPEG is decoded and may be turned upright by its EXIF tag, icons and
 * metafiles are drawn onto a bitmap, and GIF is composed from its document. Any key the
 * source-format table knows goes to the decoded-source loader. Loaders fail only by raising, and
 * the optional report gathers decoder warnings and GIF transparency.
 */
#include "app/core/SourceLoading.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/core/PictureFormats.h"
#include "formats/ExifOrientation.h"
#include "formats/Orientation.h"
#include "formats/SourceFormats.h"
#include "gif/model/GIFImage.h"
#include "gif/render/ScreenBitmap.h"
#include "jpeg/JPEGImage.h"
#include "platform/Canvas.h"
#include "platform/FileName.h"
#include "platform/Picture.h"
#include "platform/Stream.h"
#include "platform/metafile/Metafile.h"

namespace pixmoor {

std::string FileTypeKey(const std::string& fileName) {
    std::string key = ExtractFileExt(fileName);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Keeping five characters keeps ".JPEG" whole, and a longer extension such as ".jpegx" also
    // comes out as ".JPEG".
    return key.substr(0, 5);
}

bool IsSourceKey(const std::string& key) {
    static constexpr std::array<const char*, 7> keys{".BMP", ".ICO",  ".WMF", ".EMF",
                                                     ".JPG", ".JPEG", ".GIF"};
    // The fixed keys belong to the built-in loaders, and FindSourceFormat adds the keys that
    // LoadDecodedSource takes.
    return std::find(keys.begin(), keys.end(), key) != keys.end() ||
           FindSourceFormat(key) != nullptr;
}

bool LoadBmpSource(TBitmap& bitmap, const std::string& fileName) {
    bitmap.LoadFromFile(fileName);
    return true;
}

bool LoadJpegSource(TBitmap& bitmap, const std::string& fileName, TSourceReport* report,
                    const TSourceOptions& options) {
    TJPEGImage jpeg;
    int orientation = 0;
    {
        // The image keeps a copy of the file; this one goes before the picture is decoded
        // beside it, as every megabyte counts for a photo of tens of megapixels.
        TMemoryStream file;
        file.LoadFromFile(fileName);
        // The orientation is read from the file's bytes while they are still held, before the
        // block ends and frees them.
        orientation = JpegExifOrientation(file.Bytes());
        jpeg.LoadFromStream(file);
    }
    bitmap.Assign(jpeg);
    if (options.AutoOrient) {
        Orient(bitmap, orientation);
    }
    if (report != nullptr && jpeg.DecodeWarning() != 0) {
        report->Warnings.push_back(JPEGMessage(jpeg.DecodeWarning()));
    }
    return true;
}

bool LoadGifSource(TBitmap& bitmap, const std::string& fileName, TSourceReport* report) {
    const std::unique_ptr<TGIFImage> made = NewGIFDocument();
    TGIFImage& document = *made;
    if (report != nullptr) {
        // The handler is set before LoadFromFile, so warnings raised while the file is read reach
        // the report.
        document.OnWarningReport = [report](const TObject&, std::uint8_t,
                                            const std::string& message) {
            report->Warnings.push_back(message);
        };
    }
    document.LoadFromFile(fileName);
    if (report != nullptr) {
        // This is asked of the document rather than the assigned bitmap, so transparency in any
        // frame counts, not only in the first.
        report->GifTransparent = AnyFrameTransparent(document);
    }
    bitmap.Assign(document);
    return true;
}

bool LoadPictureSource(TBitmap& bitmap, const std::string& fileName, TSourceReport* report) {
    TPicture picture;
    picture.LoadFromFile(fileName);
    auto* metafile = dynamic_cast<TMetafile*>(picture.Graphic());
    if (metafile != nullptr && report != nullptr) {
        // The handler is set after loading, because the player's warnings come from drawing the
        // metafile in the Draw below.
        metafile->OnWarning = [report](const std::string& message) {
            report->Warnings.push_back(message);
        };
    }
    // The bitmap takes the graphic's natural size, and the graphic is drawn at the origin.
    bitmap.SetWidth(picture.Width());
    bitmap.SetHeight(picture.Height());
    bitmap.Canvas().Draw(0, 0, *picture.Graphic());
    return true;
}

bool LoadSourceBitmap(TBitmap& bitmap, const std::string& fileName, TSourceReport* report,
                      const TSourceOptions& options) {
    const std::string key = FileTypeKey(fileName);
    // Each test runs even after an earlier one matched, and ok stays false, with the bitmap
    // untouched, only when no test matches the key.
    bool ok = false;
    if (key == ".BMP") {
        ok = LoadBmpSource(bitmap, fileName);
    }
    if (key == ".JPG" || key == ".JPEG") {
        ok = LoadJpegSource(bitmap, fileName, report, options);
    }
    if (key == ".ICO" || key == ".WMF" || key == ".EMF") {
        ok = LoadPictureSource(bitmap, fileName, report);
    }
    if (key == ".GIF") {
        ok = LoadGifSource(bitmap, fileName, report);
    }
    if (FindSourceFormat(key) != nullptr) {
        // This path passes only AutoOrient and never reports warnings, whatever the report holds.
        LoadDecodedSource(bitmap, fileName, key, options.AutoOrient);
        ok = true;
    }
    return ok;
}

}  // namespace pixmoor
