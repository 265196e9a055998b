/*
 * Splits a subcommand's words into positional arguments, flags and valued options, checked against
 * the caller's two option lists. The constructor does all the parsing. It throws UsageError for an
 * unknown option, for a flag given a value, and for a value option given none. The accessors only
 * look up what the constructor stored. Every occurrence of a value option is kept, and Value
 * answers the last one.
 */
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
        // Every word after -- is a file, even one that starts with --.
        if (word == "--") {
            m_positional.insert(m_positional.end(),
                                words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
            break;
        }
        // --name=value says the same as --name value.
        const std::size_t equals = word.find('=');
        // Without '=' the whole word is the name; for --max=10x10 the name is --max and the value
        // is 10x10.
        const std::string name = word.substr(0, equals);
        // Any word not starting with --, such as - or a=b, is positional.
        if (word.rfind("--", 0) != 0) {
            m_positional.push_back(word);
        } else if (Contains(flagOptions, name)) {
            if (equals != std::string::npos) {
                throw UsageError("option " + name + " takes no value");
            }
            m_flags.push_back(name);
        } else if (Contains(valueOptions, name)) {
            if (equals != std::string::npos) {
                m_values.emplace_back(name, word.substr(equals + 1));
            } else if (i + 1 < words.size()) {
                // The next word is taken as the value even when it starts with --, so in --quality
                // --transparent the value of --quality is "--transparent".
                m_values.emplace_back(name, words[++i]);
            } else {
                throw UsageError("option " + name + " needs a value");
            }
        } else {
            throw UsageError("unknown option " + name);
        }
    }
}

void Arguments::RequirePositional(std::size_t count) const {
    // Exactly, not at least: extra files are refused too.
    if (m_positional.size() != count) {
        throw UsageError("expected " + std::to_string(count) + " file arguments");
    }
}

std::optional<std::string> Arguments::Value(const std::string& option) const {
    // Searches from the end, so the last occurrence wins: --quality 50 --quality 80 gives "80".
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
    // An empty text, a leading + or space, trailing text such as 80%, and any value beyond int's
    // range all end in the UsageError.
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
