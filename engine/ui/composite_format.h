#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

// One value put into a composite format.
using FormatArgument = std::variant<std::int64_t, double, std::string>;

// Fills a composite format such as "{0:D2}:{1:D2}" or "{0:#.#}{1}" with its arguments: "{n}" writes argument n as
// it is (numbers in their shortest exact form), "{n:D}" and "{n:Dk}" an integer with at least k digits, "{n:Xk}" an
// integer in upper-case hexadecimal with at least k digits, and a picture of 0 and # with one point ("0.#", "#.#",
// "0.00") a number rounded half away from zero to as many decimals as the picture has after the point, trailing
// zeros dropped where the picture has #, and a leading zero only where it has 0. "{{" and "}}" write braces. A format
// that names a missing argument, or asks for digits of a text or an integer form of a fraction, throws
// std::invalid_argument.
std::string FormatComposite(std::string_view format, std::initializer_list<FormatArgument> arguments);

template <class... Arguments>
std::string Format(std::string_view format, const Arguments&... arguments) {
    auto argument = [](const auto& value) -> FormatArgument {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, bool>)
            return std::string(value ? "True" : "False");
        else if constexpr (std::is_integral_v<T>)
            return std::int64_t(value);
        else if constexpr (std::is_floating_point_v<T>)
            return double(value);
        else
            return std::string(value);
    };
    return FormatComposite(format, {argument(arguments)...});
}

}  // namespace engine
