#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pixmoor {

// One topic of the help file: its context number, its title and its text, in which a
// blank line separates paragraphs.
struct THelpTopic {
    int Context = 0;
    std::string Title;
    std::string Text;
    bool operator==(const THelpTopic&) const = default;
};

// Pixmoor's help file (pixmoor.hlp), plain UTF-8 text. A line "@NUMBER Title" starts a
// topic; the lines after it, up to the next such line, are its text. Lines of one
// paragraph are joined with a space, so the file can be wrapped at any width; a blank line
// ends a paragraph and a line that starts with "- " is a list item of its own. Lines
// before the first topic are the author's notes and never shown. The first topic is the
// contents: the one shown for context number 0.
class THelpFile {
public:
    static THelpFile Parse(std::string_view text);
    // nullopt when the file cannot be read.
    static std::optional<THelpFile> Load(const std::string& fileName);

    const std::vector<THelpTopic>& Topics() const { return m_topics; }
    // The topic of that context number (the first one of that number), the contents for 0,
    // or nullptr when the file has none.
    const THelpTopic* Find(int context) const;

private:
    std::vector<THelpTopic> m_topics;
};

}  // namespace pixmoor
