// The help file's text format.
#include <gtest/gtest.h>

#include <fstream>

#include "app/help/HelpFile.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {

// Lets gtest print a topic as {context, "title", "text"} in failure messages. gtest finds it by
// argument lookup, so it stays in the topic's namespace and outside the anonymous one.
void PrintTo(const THelpTopic& topic, std::ostream* out) {
    *out << "{" << topic.Context << ", \"" << topic.Title << "\", \"" << topic.Text << "\"}";
}

namespace {

struct ParseCase {
    const char* name;
    const char* text;
    std::vector<THelpTopic> topics;
};

// Expected results follow these rules: lines of a paragraph join with one space, and a run of
// blank lines becomes one blank line. A line starting with a dash begins a new line, and the lines
// after it join to it. A header is an at sign, then digits of a number that is not too big, then a
// space or the line's end.
const ParseCase parseCases[] = {
    {"empty file", "", {}},
    {"notes before the first topic are dropped",
     "notes\nmore notes\n@5 Five\nText",
     {{5, "Five", "Text"}}},
    {"lines of a paragraph are joined",
     "@1 One\nfirst line\nsecond line\n",
     {{1, "One", "first line second line"}}},
    {"blank lines separate paragraphs", "@1 One\na\n\n\nb\n", {{1, "One", "a\n\nb"}}},
    {"list items keep lines of their own",
     "@1 One\nIntro:\n- a\n- b\nmore of b\n",
     {{1, "One", "Intro:\n- a\n- b more of b"}}},
    {"blanks around the text and Windows line ends go",
     "@1   One  \r\n\r\ntext \t\r\n\r\n",
     {{1, "One", "text"}}},
    {"several topics in file order",
     "@20 Twenty\nt\n@3 Three\nthree\n",
     {{20, "Twenty", "t"}, {3, "Three", "three"}}},
    {"a topic without a title", "@7\ntext", {{7, "", "text"}}},
    {"not a header: no number, letters after it, a sign", "@x\n@12abc\n@-3 Minus\n", {}},
    {"a header-like line inside a topic stays text", "@1 One\n@ two\n", {{1, "One", "@ two"}}},
    {"a number too big is text", "@1 One\n@99999999999 Big\n", {{1, "One", "@99999999999 Big"}}},
};

TEST(HelpFile, ParsesTopicsParagraphsAndListItems) {
    for (const ParseCase& row : parseCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(THelpFile::Parse(row.text).Topics(), row.topics);
    }
}

TEST(HelpFile, FindsTopicsByNumberAndTheContentsForZero) {
    // 1025 appears twice, and Find gives the first. Find(0) gives the first topic in file order,
    // 200, and an empty file gives none.
    const THelpFile file = THelpFile::Parse("@200 General\ng\n@1025 Quality\nq\n@1025 Again\n");
    ASSERT_NE(file.Find(1025), nullptr);
    EXPECT_EQ(file.Find(1025)->Title, "Quality");
    ASSERT_NE(file.Find(0), nullptr);
    EXPECT_EQ(file.Find(0)->Title, "General");
    EXPECT_EQ(file.Find(1026), nullptr);
    EXPECT_EQ(THelpFile::Parse("").Find(0), nullptr);
}

TEST(HelpFile, LoadsAFileAndRefusesWhatCannotBeRead) {
    const test::TempDir folder;
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // Load reads it.
    std::ofstream(folder.File("pixmoor.hlp")) << "@1 One\ntext\n";
    const std::optional<THelpFile> file = THelpFile::Load(folder.File("pixmoor.hlp").string());
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->Topics(), (std::vector<THelpTopic>{{1, "One", "text"}}));
    EXPECT_FALSE(THelpFile::Load(folder.File("missing.hlp").string()).has_value());
    // A folder and an empty path fail like a missing file, giving no value rather than an error.
    EXPECT_FALSE(THelpFile::Load(folder.Path().string()).has_value());
    EXPECT_FALSE(THelpFile::Load("").has_value());
}

}  // namespace
}  // namespace pixmoor
