#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pixmoor::test {

// A file made by another program, from the test data folder (tests/data).
inline std::filesystem::path FixturePath(const std::string& relative) {
    return std::filesystem::path(PIXMOOR_FIXTURES) / relative;
}

// A fixture made for this project and kept in the repository (tests/platform/fixtures).
inline std::filesystem::path OwnFixturePath(const std::string& name) {
    return std::filesystem::path(PIXMOOR_SOURCE_DIR) / "tests/platform/fixtures" / name;
}

// The whole file's bytes (empty when it cannot be read), as text or as bytes.
std::string FileContents(const std::filesystem::path& file);
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file);

// The message of the Error that the action raises, or "" when it raises none.
template <class Error>
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return {};
}

// A fresh folder for the files one test writes, removed when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path File(const std::string& name) const { return m_path / name; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace pixmoor::test
