/*
 * Walks a format string once from left to right, copying plain characters and replacing each
 * braced item with one argument's text. An item is split at its first colon into an index and a
 * pattern; FormatOne then uses the pattern's first letter to pick a whole-number form, or hands
 * the pattern to Picture. The helpers share no state, and malformed input is reported by throwing
 * std::invalid_argument, so no partly filled text is returned.
 */
#include "engine/ui/composite_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// A number held as a double shows the digits it was meant to have: fifteen significant ones, as the game's texts
// expect (0.1 + 0.2 shows as 0.3).
double Meant(double value) {
    // Going through decimal text drops binary noise before Picture rounds: 2.4999999999999996
    // becomes 2.5, which the picture "0" then shows as 3.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return std::strtod(buffer, nullptr);
}

std::string Shortest(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// Builds the number from its lowest digit up, putting each new digit in front. The loop body runs
// before its test, so zero still gives "0". The minimum pads but does not cut: 255 in base 16 with
// a minimum of 4 gives "00FF".
std::string Digits(std::uint64_t value, int base, int minimum) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    do {
        out.insert(out.begin(), kDigits[value % std::uint64_t(base)]);
        value /= std::uint64_t(base);
    } while (value > 0);
    while (int(out.size()) < minimum) out.insert(out.begin(), '0');
    return out;
}

// The held type decides, not the value: a double of 3.0 is refused too.
std::int64_t Integer(const FormatArgument& argument, std::string_view pattern) {
    if (const auto* integer = std::get_if<std::int64_t>(&argument)) return *integer;
    throw std::invalid_argument("the format " + std::string(pattern) + " needs a whole number");
}

double Number(const FormatArgument& argument, std::string_view pattern) {
    if (const auto* integer = std::get_if<std::int64_t>(&argument)) return double(*integer);
    if (const auto* number = std::get_if<double>(&argument)) return *number;
    throw std::invalid_argument("the format " + std::string(pattern) + " needs a number");
}

// Reads decimal digits, both for a minimum length and for an argument's index. Empty input gives
// 0, so a caller to whom empty differs from zero must test for it itself.
int Width(std::string_view digits, std::string_view pattern) {
    if (digits.empty()) return 0;
    int width = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') throw std::invalid_argument("bad format " + std::string(pattern));
        width = width * 10 + (c - '0');
    }
    return width;
}

// A picture of 0 and # around one point.
std::string Picture(double value, std::string_view pattern) {
    const std::size_t point = pattern.find('.');
    const std::string_view whole = pattern.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    for (char c : pattern) {
        if (c != '0' && c != '#' && c != '.') throw std::invalid_argument("bad format " + std::string(pattern));
    }
    if (fraction.find('.') != std::string_view::npos) throw std::invalid_argument("bad format " + std::string(pattern));
    int leading = 0;
    for (char c : whole) leading += c == '0';
    int required = 0;
    // Counting stops at the first #: "0.0#" requires one decimal, so 2 shows as "2.0" and 2.25 as
    // "2.25".
    for (char c : fraction) {
        if (c != '0') break;
        ++required;
    }
    const int decimals = int(fraction.size());
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::abs(Meant(value)) * scale);  // half away from zero
    const std::uint64_t units = std::uint64_t(rounded);
    // With "0.00", 3.05 gives 305 units, split into 3 and 5; padding to two digits turns the 5
    // into "05".
    const std::uint64_t integral = decimals > 0 ? units / std::uint64_t(scale) : units;
    std::string fractional = decimals > 0 ? Digits(units % std::uint64_t(scale), 10, decimals) : std::string();
    while (int(fractional.size()) > required && fractional.back() == '0') fractional.pop_back();
    // With no 0 before the point, a zero whole part is left out: "#.#" shows 0.5 as ".5" and 0 as
    // an empty text.
    std::string out = integral == 0 && leading == 0 ? std::string() : Digits(integral, 10, leading);
    if (!fractional.empty()) out += "." + fractional;
    // The sign comes back only if something other than zero is left, so -0.04 under "0.0" shows as
    // "0.0".
    if (value < 0 && units != 0) out.insert(out.begin(), '-');
    return out;
}

std::string FormatOne(const FormatArgument& argument, std::string_view pattern) {
    if (pattern.empty()) {
        if (const auto* text = std::get_if<std::string>(&argument)) return *text;
        if (const auto* integer = std::get_if<std::int64_t>(&argument)) return std::to_string(*integer);
        return Shortest(std::get<double>(argument));
    }
    const char kind = pattern.front();
    if (kind == 'D' || kind == 'd') {
        const std::int64_t value = Integer(argument, pattern);
        // The lowest 64-bit value has no positive counterpart, so one is added before negating and
        // given back in unsigned arithmetic: -5 becomes 4, then 5.
        const std::string digits = Digits(value < 0 ? std::uint64_t(-(value + 1)) + 1 : std::uint64_t(value), 10,
                                          Width(pattern.substr(1), pattern));
        return value < 0 ? "-" + digits : digits;
    }
    if (kind == 'X' || kind == 'x') {
        // A negative number shows its two's complement bits: -1 gives sixteen Fs.
        std::string digits = Digits(std::uint64_t(Integer(argument, pattern)), 16, Width(pattern.substr(1), pattern));
        if (kind == 'x') {
            for (char& c : digits) c = char(std::tolower(static_cast<unsigned char>(c)));
        }
        return digits;
    }
    return Picture(Number(argument, pattern), pattern);
}

}  // namespace

std::string FormatComposite(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    const std::vector<FormatArgument> values(arguments);
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}')
                ++i;
            else
                throw std::invalid_argument("a lone } in the format \"" + std::string(format) + "\"");
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            throw std::invalid_argument("an unclosed { in the format \"" + std::string(format) + "\"");
        }
        const std::string_view item = format.substr(i + 1, close - i - 1);
        const std::size_t colon = item.find(':');
        const std::string_view index = item.substr(0, colon);
        const int at = Width(index, item);
        // Width gives 0 for an empty index, so without the first test "{}" would quietly take
        // argument 0.
        if (index.empty() || at >= int(values.size())) {
            throw std::invalid_argument("the format \"" + std::string(format) + "\" names a missing value");
        }
        out += FormatOne(values[std::size_t(at)], colon == std::string_view::npos ? "" : item.substr(colon + 1));
        i = close;
    }
    return out;
}

}  // namespace engine
