#pragma once

#include <exception>
#include <string>

namespace pixmoor::cli {

// What every message of the program starts with.
inline constexpr const char* ProgramPrefix = "pixmoor-cli: ";

// Damage a decoder worked around: one line on stderr; the command goes on.
void PrintWarning(const std::string& message);

// What a command changed of what was asked, about one file: one line on stderr naming it.
void PrintNote(const std::string& file, const std::string& message);

// The text with its control characters written as escapes (\n, \t, \x1b, ...), so that
// a file name holding a line break still leaves every message on one line of its own.
std::string OneLine(const std::string& text);

// What an error says to a person: its message, and for a JPEG library error the
// library's own explanation after the code, which alone says little.
std::string ErrorMessage(const std::exception& error);

// The refusal of a source whose type no loader takes, the same for every command, naming
// the types that work.
std::string UnsupportedSourceMessage(const std::string& source);

// The refusal of a source that loads to no pixels at all (a GIF without frames).
std::string EmptySourceMessage(const std::string& source, int width, int height);

}  // namespace pixmoor::cli
