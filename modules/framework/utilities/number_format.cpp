/*
 * Converts floating-point numbers to text and back with a point as decimal separator, independent
 * of the locale because the work rests on std::to_chars and std::from_chars. Formatting takes
 * digits and exponent from a scientific rendering and lays them out again by hand. The round-trip
 * overloads pass their own output through the parser and use more digits when the value does not
 * come back, so a change to either side affects the other.
 */
#include "modules/framework/utilities/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace modules::general {

namespace {

std::string_view TrimWhiteSpace(std::string_view text) {
    auto white = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && white(text.front())) text.remove_prefix(1);
    while (!text.empty() && white(text.back())) text.remove_suffix(1);
    return text;
}

// Range and rounding are those of Number itself: "1e39" gives nothing as a float but is a valid
// double.
template <class Number>
std::optional<Number> ParseInvariant(std::string_view text) {
    text = TrimWhiteSpace(text);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == "Infinity" || text == "\xE2\x88\x9E") {
        return negative ? -std::numeric_limits<Number>::infinity() : std::numeric_limits<Number>::infinity();
    }
    if (text == "NaN") return std::numeric_limits<Number>::quiet_NaN();
    // Thousands separators may stand anywhere in the integer part; the digits are what count.
    std::string digits;
    digits.reserve(text.size());
    bool beforePoint = true;
    for (const char c : text) {
        if (c == '.' || c == 'e' || c == 'E') beforePoint = false;
        if (c == ',' && beforePoint) continue;
        // Letters other than the exponent mark stop here, so the "inf" and "nan" spellings that
        // from_chars accepts by itself do not get through. A comma after the point is refused too.
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return std::nullopt;
        digits.push_back(c);
    }
    // One sign is already gone; from_chars would take a second '-' and "--5" would read as 5. A
    // lone "," leaves no digits at all.
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
    Number value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

std::string FormatGeneral(double value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const bool negative = text.front() == '-';
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') digits.push_back(c);
    }
    int exponent = 0;
    // from_chars rejects a leading '+' but accepts '-', so just the plus is skipped.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    // The exponent is the one after rounding: with precision 7, 9999999.6 becomes 1.000000e+07 and
    // prints as "1E+07", while 999999.96 becomes 1.000000e+06 and prints as "1000000".
    if (exponent < -4 || exponent >= precision) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out.append(digits, 0, whole);
            out += '.';
            out.append(digits, whole);
        }
    }
    return out;
}

std::string FormatRoundTrip(float value) {
    std::string text = FormatGeneral(value, 7);
    const auto back = ParseInvariantFloat(text);
    // 16777216 shows the need: 7 digits give "1.677722E+07", which reads back as 16777220, so 9
    // digits are used.
    if (std::isfinite(value) && !(back && *back == value)) text = FormatGeneral(value, 9);
    return text;
}

std::string FormatRoundTrip(double value) {
    std::string text = FormatGeneral(value, 15);
    const auto back = ParseInvariantDouble(text);
    // The largest double rounds up out of range at 15 digits, so the parser returns nothing; that
    // counts as a failed round trip as well.
    if (std::isfinite(value) && !(back && *back == value)) text = FormatGeneral(value, 17);
    return text;
}

std::optional<double> ParseInvariantDouble(std::string_view text) { return ParseInvariant<double>(text); }

std::optional<float> ParseInvariantFloat(std::string_view text) { return ParseInvariant<float>(text); }

}  // namespace modules::general
