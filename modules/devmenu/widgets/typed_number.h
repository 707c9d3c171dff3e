#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace modules::devmenu {

// A number typed into a field of the menu: the whole text of it, spaces round it and a leading "+" allowed, and
// nothing else; none for "12a" or an empty field.
template <class T>
std::optional<T> ParseTypedNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    text = first == std::string_view::npos ? std::string_view() : text.substr(first);
    text = text.substr(0, text.find_last_not_of(" \t") + 1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace modules::devmenu
