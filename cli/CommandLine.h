#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pixmoor::cli {

// Wrong usage: reported with the usage text and exit code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The words after the subcommand: positional arguments and --name [value] options.
class Arguments {
public:
    Arguments(std::vector<std::string> words, const std::vector<std::string>& valueOptions,
              const std::vector<std::string>& flagOptions);

    const std::vector<std::string>& Positional() const { return m_positional; }
    // Exactly `count` positional arguments, or a UsageError.
    void RequirePositional(std::size_t count) const;
    std::optional<std::string> Value(const std::string& option) const;
    // The option's whole number within min..max, or nothing when the option is absent;
    // any other text is a UsageError.
    std::optional<int> Number(const std::string& option, int min, int max) const;
    bool Flag(const std::string& option) const;

private:
    std::vector<std::string> m_positional;
    std::vector<std::pair<std::string, std::string>> m_values;
    std::vector<std::string> m_flags;
};

// One subcommand: its name, its usage line, what it does, and how to run it.
struct Command {
    const char* Name;
    const char* Usage;
    const char* Summary;
    int (*Run)(const std::vector<std::string>& words);
};

}  // namespace pixmoor::cli
