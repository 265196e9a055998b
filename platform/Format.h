#pragma once

#include <cstdio>
#include <string>
#include <type_traits>

namespace pixmoor {

namespace detail {
template <class T>
decltype(auto) FormatArg(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value.c_str();
    } else {
        return value;
    }
}
}  // namespace detail

// printf-style formatting for the message templates ("Cannot open file "%s". %s"),
// accepting std::string arguments for %s.
template <class... Args>
std::string Format(const char* pattern, const Args&... args) {
    const int length = std::snprintf(nullptr, 0, pattern, detail::FormatArg(args)...);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, detail::FormatArg(args)...);
    text.pop_back();
    return text;
}

}  // namespace pixmoor
