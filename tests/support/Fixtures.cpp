/*
 * Reads fixture files whole and makes per-test temporary folders that remove themselves.
 */
#include "tests/support/Fixtures.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pixmoor::test {

std::string FileContents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened leaves the stream failed, so both iterators are at the end and
    // the result is empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file) {
    const std::string contents = FileContents(file);
    return {contents.begin(), contents.end()};
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pixmoor-test-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in the buffer itself, so pattern then holds the folder's real
    // name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace pixmoor::test
