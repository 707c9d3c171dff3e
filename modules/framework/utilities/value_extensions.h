#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types/type_builder.h"
#include "modules/framework/utilities/date_time.h"

namespace modules::general {

class NumericExtension {
public:
    template <class T>
    static T Clamp(const T& value, const T& min, const T& max) {
        if (value < min) return min;
        if (!(max < value)) return value;
        return max;
    }
    // Truncates toward zero to `tail` decimal digits: Cut(1.2399, 2) is 1.23.
    static float Cut(float value, int tail);
    // The engine's rule for two floats that count as equal: apart by less than a millionth of the larger magnitude, or,
    // near zero, by less than eight of the smallest positive float.
    static bool Approximately(float x, float y);
    static bool IsEven(int value) { return (value & 1) == 0; }
    static bool IsOdd(int value) { return (value & 1) != 0; }
};

// A dotted version "major.minor[.build[.revision]]"; absent parts are -1.
struct VersionNumber {
    int major = 0, minor = 0, build = -1, revision = -1;
    friend auto operator<=>(const VersionNumber&, const VersionNumber&) = default;
};

class BaseExtension {
public:
    // The values of a described enumeration in declaration order.
    template <class E>
    static std::vector<E> GetEnumValues() {
        std::vector<E> values;
        for (const auto& entry : engine::TypeOf<E>().enumEntries()) values.push_back(static_cast<E>(entry.value));
        return values;
    }
    // Throws std::invalid_argument for text that is not two to four non-negative integers joined by points.
    static VersionNumber ToVersion(std::string_view text);
};

class StringExtension {
public:
    static constexpr char UNDERSCORE_SYMBOL = '_';
    static constexpr int STANDARD_VARIABLE_NAME_MAX_WORDS_COUNT = 5;
    static constexpr char ASCII_NL = '\n';
    static constexpr char ASCII_WS = ' ';

    // Every run of more than three digits shortened with k or M, digits truncated: 12345 gives 12.3k, 1234567 1.2M.
    static std::string GetShortNumberForm(std::string_view text);
    // Keeps characters from the space up, and line feeds.
    static std::string RemoveCharsControl(std::string_view text);
    static std::string RemoveChars(std::string_view text, char character);
    static std::string RemoveCharsNewline(std::string_view text) { return RemoveChars(text, ASCII_NL); }
    static std::string RemoveCharsWhiteSpace(std::string_view text) { return RemoveChars(text, ASCII_WS); }
    // PascalCase gives pascal_case, ABC gives a_b_c.
    static std::string PascalToSnakeCase(std::string_view text);
    static std::string ReplaceLastOccurrence(std::string_view source, std::string_view find, std::string_view replace);
    // The parts between the separators, empty ones too: "a//b" gives "a", "", "b".
    static std::vector<std::string> Split(std::string_view text, char separator);
    static float ParseFloat(std::string_view text, float defaultValue);
    static int ParseInt(std::string_view text, int defaultValue);
    static std::uint16_t ParseUShort(std::string_view text, std::uint16_t defaultValue);
    static int IndexOf(std::string_view text, const std::function<bool(char)>& predicate);
    static int LastIndexOf(std::string_view text, const std::function<bool(char)>& predicate);
};

// Timer texts of the screens. Hours, minutes and seconds are the span's components (days dropped unless said).
class TimeSpanExtension {
public:
    static std::string ToHHMMSS(TimeSpan span);
    static std::string ToHHMM(TimeSpan span);
    static std::string ToMMSS(TimeSpan span);
    // (hours × 60 + minutes):seconds, without a guard for spans that are not positive.
    static std::string ToTimerString(TimeSpan span);
    // (days × 24 + hours):minutes:seconds.
    static std::string ToShortTimeString(TimeSpan span);
};

}  // namespace modules::general
