#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace modules::general {

// The general number format with a point as decimal separator: at most `precision` significant digits, trailing zeros
// dropped, scientific notation ("1E-05", "1.5E+20") when the decimal exponent is -5 or below, or not below the
// precision; "NaN", "Infinity" and "-Infinity" for the special values.
std::string FormatGeneral(double value, int precision);

// The shortest of the general forms that reads back to the same value: 7 digits else 9 for a float, 15 else 17 for a
// double.
std::string FormatRoundTrip(float value);
std::string FormatRoundTrip(double value);

// Reads a number with a point as decimal separator: surrounding white space, a leading sign, thousands separators
// (commas) before the point, an exponent, and "NaN", "Infinity" and "-Infinity". Nothing for any other text or a value
// out of range.
std::optional<double> ParseInvariantDouble(std::string_view text);
std::optional<float> ParseInvariantFloat(std::string_view text);

}  // namespace modules::general
