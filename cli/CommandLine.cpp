#include "cli/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace pixmoor::cli {

namespace {
bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

Arguments::Arguments(std::vector<std::string> words, const std::vector<std::string>& valueOptions,
                     const std::vector<std::string>& flagOptions) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word.rfind("--", 0) != 0) {
            m_positional.push_back(word);
        } else if (Contains(flagOptions, word)) {
            m_flags.push_back(word);
        } else if (Contains(valueOptions, word)) {
            if (i + 1 >= words.size()) {
                throw UsageError("option " + word + " needs a value");
            }
            m_values.emplace_back(word, words[++i]);
        } else {
            throw UsageError("unknown option " + word);
        }
    }
}

void Arguments::RequirePositional(std::size_t count) const {
    if (m_positional.size() != count) {
        throw UsageError("expected " + std::to_string(count) + " file arguments");
    }
}

std::optional<std::string> Arguments::Value(const std::string& option) const {
    const auto found = std::find_if(m_values.rbegin(), m_values.rend(),
                                    [&](const auto& entry) { return entry.first == option; });
    if (found == m_values.rend()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<int> Arguments::Number(const std::string& option, int min, int max) const {
    const std::optional<std::string> text = Value(option);
    if (!text) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end || value < min || value > max) {
        throw UsageError(option + " needs a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max));
    }
    return value;
}

bool Arguments::Flag(const std::string& option) const {
    return Contains(m_flags, option);
}

}  // namespace pixmoor::cli
