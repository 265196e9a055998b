#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "gif/model/GIFImage.h"
#include "tests/gif/model/GIFBytes.h"
#include "tests/gif/model/GiflibDecode.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

std::vector<std::filesystem::path> FixtureGifs() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"wuffs", "wuffs/artificial-gif"}) {
        for (const auto& entry : std::filesystem::directory_iterator(test::FixturePath(folder))) {
            if (entry.path().extension() == ".gif") {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

test::Bytes ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return test::Bytes((std::istreambuf_iterator<char>(in)), {});
}

// Frames that giflib decodes have exactly giflib's indices; frames that only carry
// extensions (before the trailer) have no counterpart there.
TEST(GiflibComparison, EveryFixtureFrameMatchesGiflib) {
    const auto files = FixtureGifs();
    ASSERT_GT(files.size(), 20u);
    int compared = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const test::Bytes bytes = ReadAll(file);
        TGIFImage document;
        const test::LoadResult result = test::Load(document, bytes);
        const auto expected = test::GiflibDecode(bytes);
        if (!expected) {
            continue;
        }
        std::vector<const TGIFSubImage*> images;
        for (int i = 0; i < document.Frames().ItemCount(); ++i) {
            if (!document.Frames().ItemAt(i).IsEmpty()) {
                images.push_back(&document.Frames().ItemAt(i));
            }
        }
        ASSERT_EQ(images.size(), expected->size()) << result.Error;
        for (std::size_t i = 0; i < images.size(); ++i) {
            const TGIFSubImage& frame = *images[i];
            const test::GiflibFrame& theirs = (*expected)[i];
            EXPECT_EQ(frame.FrameLeft(), theirs.Left);
            EXPECT_EQ(frame.FrameTop(), theirs.Top);
            ASSERT_EQ(frame.FrameWidth(), theirs.Width);
            ASSERT_EQ(frame.FrameHeight(), theirs.Height);
            EXPECT_TRUE(test::PixelsOf(frame) == theirs.Pixels) << "frame " << i;
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
}

}  // namespace
}  // namespace pixmoor
