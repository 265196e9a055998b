/*
 * Test helpers for the format tests: they find files under the fixtures' formats folder, read them
 * as bytes or as ImageMagick reference bitmaps, make the graphic registered for a file's
 * extension, decode bytes through it, and measure how far two bitmaps differ. Decoded builds on
 * GraphicFor, and the tests compare its result with FormatReference through LargestDifference.
 */
#include "tests/formats/FormatFixtures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "formats/SourceFormats.h"
#include "platform/FileName.h"
#include "platform/Stream.h"
#include "tests/support/Fixtures.h"

namespace pixmoor::test {

std::string FormatFixture(const std::string& name) {
    return FixturePath("formats/" + name).string();
}

std::vector<std::uint8_t> FormatFixtureBytes(const std::string& name) {
    TMemoryStream stream;
    stream.LoadFromFile(FormatFixture(name));
    return stream.Bytes();
}

TBitmap FormatReference(const std::string& name) {
    TBitmap reference;
    reference.LoadFromFile(FormatFixture("references/" + name + ".bmp"));
    return reference;
}

std::unique_ptr<TDecodedGraphic> GraphicFor(const std::string& name) {
    std::string key = ExtractFileExt(name);
    // The extension is upper-cased before the lookup, so "photo.heic" and "photo.HEIC" find the
    // same class.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const TGraphicClass* graphicClass = FindSourceFormat(key);
    if (graphicClass == nullptr) {
        return nullptr;
    }
    std::unique_ptr<TGraphic> graphic = graphicClass->Create();
    // The cast yields a graphic only when the registered class derives from TDecodedGraphic.
    return std::unique_ptr<TDecodedGraphic>(dynamic_cast<TDecodedGraphic*>(graphic.release()));
}

TBitmap Decoded(const std::string& name, const std::vector<std::uint8_t>& bytes, bool autoOrient) {
    const std::unique_ptr<TDecodedGraphic> graphic = GraphicFor(name);
    graphic->SetAutoOrient(autoOrient);
    TMemoryStream stream(bytes);
    graphic->LoadFromStream(stream);
    TBitmap bitmap;
    // The bitmap takes its own copy of the picture here, so it outlives the graphic that is
    // destroyed on return.
    bitmap.Assign(*graphic);
    return bitmap;
}

int LargestDifference(const TBitmap& ours, const TBitmap& reference) {
    if (ours.Width() != reference.Width() || ours.Height() != reference.Height()) {
        // Returning -1 keeps a size mismatch apart from a perfect match, which gives 0.
        return -1;
    }
    int largest = 0;
    for (int y = 0; y < ours.Height(); ++y) {
        for (int x = 0; x < ours.Width(); ++x) {
            const TColor a = ours.Pixel(x, y);
            const TColor b = reference.Pixel(x, y);
            // Each channel counts on its own: ours (10,20,30) against (12,20,29) gives 2, not the
            // sum 3.
            largest = std::max({largest, std::abs(GetRValue(a) - GetRValue(b)),
                                std::abs(GetGValue(a) - GetGValue(b)),
                                std::abs(GetBValue(a) - GetBValue(b))});
        }
    }
    return largest;
}

}  // namespace pixmoor::test
