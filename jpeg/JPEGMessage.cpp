#include <algorithm>
#include <string>
#include <string_view>

#include "jpeg/JPEGImage.h"
#include "jpeg/LibJpeg.h"

namespace pixmoor {

std::string JPEGMessage(int code) {
    jpeg_error_mgr library{};
    jpeg_std_error(&library);
    if (code <= 0 || code > library.last_jpeg_message ||
        library.jpeg_message_table[code] == nullptr) {
        return {};
    }
    // The details ("starts with 0x%02x 0x%02x") belong to one report; the rest names it.
    std::string text = library.jpeg_message_table[code];
    const std::size_t detail = text.find('%');
    if (detail != std::string::npos) {
        text.erase(std::min(text.rfind(':', detail), detail));
    }
    while (!text.empty() && std::string_view(" :,=(").find(text.back()) != std::string_view::npos) {
        text.pop_back();
    }
    return text;
}

}  // namespace pixmoor
