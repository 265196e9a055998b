// The table of output formats: which keys choose which format, and that each entry's
// encoder, decoder and saving belong together.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "app/core/AvatarSaving.h"
#include "app/core/Conversion.h"
#include "app/core/PictureFormats.h"
#include "app/core/SourceLoading.h"
#include "platform/StringConvert.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

// The mean difference of the two bitmaps' colour channels, in levels.
double MeanDifference(const TBitmap& first, const TBitmap& second) {
    long total = 0;
    for (int y = 0; y < first.Height(); ++y) {
        for (int x = 0; x < first.Width(); ++x) {
            const TColor a = first.Pixel(x, y);
            const TColor b = second.Pixel(x, y);
            total += std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
                     std::abs(GetBValue(a) - GetBValue(b));
        }
    }
    return static_cast<double>(total) / (3.0 * first.Width() * first.Height());
}

TEST(AvatarOutputFormats, EveryKeyAndOfferedExtensionChooseTheirOwnFormat) {
    std::set<std::string> keys;
    std::set<std::string> extensions;
    for (const TAvatarOutputFormat& output : AvatarOutputFormats()) {
        SCOPED_TRACE(output.Name);
        EXPECT_EQ(&AvatarOutputFormat(output.Format), &output);
        for (const char* key : output.Keys) {
            EXPECT_TRUE(keys.insert(key).second) << key << " chooses two formats";
            EXPECT_EQ(FindAvatarOutputFormat(key), &output) << key;
            EXPECT_EQ(FindAvatarOutputFormat(FileTypeKey(LowerCase("avatar" + std::string(key)))),
                      &output)
                << key;
        }
        EXPECT_TRUE(extensions.insert(output.Extension).second) << output.Extension;
        EXPECT_EQ(FindAvatarOutputFormat(FileTypeKey(std::string("avatar.") + output.Extension)),
                  &output);
    }
    for (const char* other : {"", ".BMP", ".PNG", ".JPE", ".GIFS"}) {
        EXPECT_EQ(FindAvatarOutputFormat(other), nullptr) << other;
    }
}

TEST(AvatarOutputFormats, JoinAsChoice) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, ""},
        {{"jpg"}, "jpg"},
        {{"jpg", "gif"}, "jpg or gif"},
        {{"jpg", "gif", "png", "webp"}, "jpg, gif, png or webp"},
    };
    for (const auto& [words, choice] : cases) {
        EXPECT_EQ(JoinAsChoice(words), choice);
    }
    EXPECT_EQ(AvatarExtensionChoice("'"), "'jpg' or 'gif'");
}

// Each entry's decoder reads what its encoder wrote, and saving under each of its keys
// writes those bytes.
TEST(AvatarOutputFormats, EachSavesWhatItsOwnDecoderShows) {
    const PictureFormatsScope formats;
    TConversionProgress silent;
    const std::unique_ptr<TBitmap> avatar =
        ConvertSource(test::FixturePath("wuffs/hat.bmp").string(), 102, 102, silent);
    const test::TempDir folder;
    for (const TAvatarOutputFormat& output : AvatarOutputFormats()) {
        SCOPED_TRACE(output.Name);
        const std::vector<std::uint8_t> bytes = EncodeAvatar(*avatar, {output.Format, 100});
        const TBitmap shown = AvatarAsSaved(*avatar, bytes, output.Format);
        ASSERT_EQ(shown.Width(), avatar->Width());
        ASSERT_EQ(shown.Height(), avatar->Height());
        EXPECT_LT(MeanDifference(*avatar, shown), 8.0);
        for (const char* key : output.Keys) {
            const std::filesystem::path file = folder.File("avatar" + LowerCase(key));
            SaveAvatarFile(*avatar, file.string(), 100);
            EXPECT_EQ(test::FileBytes(file), bytes) << key;
        }
    }
}

}  // namespace
}  // namespace pixmoor
