/*
 * Parses the plain-text help format into topics, line by line. Parse cuts the text at newlines,
 * trims trailing blanks and carriage returns, and lets ParseHeader decide whether a line opens a
 * topic. Any other line goes to AppendLine for the last topic. paragraphEnded carries across
 * lines, so a blank line becomes a paragraph break only once text follows it. Load reads a whole
 * file, and Find looks topics up by number.
 */
#include "app/help/HelpFile.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pixmoor {

namespace {

constexpr char TopicMark = '@';
constexpr std::string_view ListItemMark = "- ";

struct TTopicHeader {
    int Context;
    std::string_view Title;
};

// "@NUMBER Title": the number in decimal digits, the title after one blank.
std::optional<TTopicHeader> ParseHeader(std::string_view line) {
    if (line.empty() || line.front() != TopicMark) {
        return std::nullopt;
    }
    const char* first = line.data() + 1;
    const char* last = line.data() + line.size();
    int context = 0;
    const auto [end, error] = std::from_chars(first, last, context);
    // Rejects a mark with no digits, a negative or overflowing number, and digits followed by
    // anything but a blank. So "@12a" is no header, while "@12" alone is one with an empty title.
    if (error != std::errc() || end == first || context < 0 || (end != last && *end != ' ')) {
        return std::nullopt;
    }
    std::string_view title(end, static_cast<std::size_t>(last - end));
    while (!title.empty() && title.front() == ' ') {
        title.remove_prefix(1);
    }
    return TTopicHeader{context, title};
}

std::string_view TrimRight(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// Adds one line of the file to a topic's text: joined to the paragraph it continues, or
// starting a new line for a list item or after a blank line.
void AppendLine(std::string& text, std::string_view line, bool& paragraphEnded) {
    if (line.empty()) {
        // A blank line before any text of the topic sets nothing, so leading blank lines add no
        // break. Several blank lines in a row still make one break.
        paragraphEnded = !text.empty();
        return;
    }
    if (!text.empty()) {
        if (paragraphEnded) {
            text += "\n\n";
        } else if (line.starts_with(ListItemMark)) {
            text += '\n';
        } else {
            text += ' ';
        }
    }
    text += line;
    paragraphEnded = false;
}

}  // namespace

THelpFile THelpFile::Parse(std::string_view text) {
    THelpFile file;
    bool paragraphEnded = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = TrimRight(text.substr(0, end));
        // The last line may have no newline; npos then consumes the rest of the text.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (const std::optional<TTopicHeader> header = ParseHeader(line)) {
            file.m_topics.push_back({header->Context, std::string(header->Title), {}});
            // A new topic starts with no paragraph break pending from the previous one.
            paragraphEnded = false;
        } else if (!file.m_topics.empty()) {
            AppendLine(file.m_topics.back().Text, line, paragraphEnded);
        }
    }
    return file;
}

std::optional<THelpFile> THelpFile::Load(const std::string& fileName) {
    std::error_code error;
    // A directory or a missing path gives nullopt here. The error_code overload keeps the check
    // from throwing.
    if (!std::filesystem::is_regular_file(fileName, error)) {
        return std::nullopt;
    }
    std::ifstream stream(fileName, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << stream.rdbuf();
    // Only bad() is checked, so an empty file still parses to a file with no topics.
    if (stream.bad()) {
        return std::nullopt;
    }
    return Parse(contents.str());
}

const THelpTopic* THelpFile::Find(int context) const {
    // Context 0 always means the first topic, whatever number it carries.
    if (context == 0) {
        return m_topics.empty() ? nullptr : &m_topics.front();
    }
    for (const THelpTopic& topic : m_topics) {
        if (topic.Context == context) {
            return &topic;
        }
    }
    return nullptr;
}

}  // namespace pixmoor
