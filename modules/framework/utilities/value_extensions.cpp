/*
 * Converts and formats small values: floats, version texts, strings and time spans. The integer
 * parsers and ToVersion share ParseInteger, which accepts a text whole or not at all; the parsers
 * turn a failure into the caller's default, while ToVersion throws. The time formats split a span
 * with PartsOf and pad its components with D2. The methods keep no state, and the string ones
 * return new strings.
 */
#include "modules/framework/utilities/value_extensions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>

#include "modules/framework/utilities/number_format.h"

namespace modules::general {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Surrounding white space and a leading plus are removed first, because from_chars accepts
// neither. Empty text, leftover characters as in "12a", and values outside Integer all give
// nullopt.
template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Two digits at least, the sign in front: the "D2" form.
std::string D2(std::int64_t value) {
    // The sign is taken off before padding, so -5 gives "-05"; longer numbers are not cut, and 123
    // stays "123".
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

struct Parts {
    std::int64_t days, hours, minutes, seconds;
    double totalSeconds;
};

// Each unit is a whole division of the ticks, wrapped by the next larger unit. A span of 93,784
// seconds gives 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds.
Parts PartsOf(TimeSpan span) {
    const std::int64_t ticks = span.count();
    constexpr std::int64_t second = DateTime::kTicksPerSecond;
    return {ticks / (86'400 * second), ticks / (3'600 * second) % 24, ticks / (60 * second) % 60, ticks / second % 60,
            static_cast<double>(ticks) / second};
}

}  // namespace

// The comparison is strict, so the small fixed floor is what makes 0 equal to 0. At 1000 the
// tolerance is about 0.001.
bool NumericExtension::Approximately(float x, float y) {
    return std::fabs(x - y) <
           std::max(1e-6f * std::max(std::fabs(x), std::fabs(y)), 8 * std::numeric_limits<float>::denorm_min());
}

// The scaled value passes through a 32-bit integer and must fit it: with a tail of 2, value has to
// stay below about 21 million in magnitude.
float NumericExtension::Cut(float value, int tail) {
    const float scale = std::pow(10.0f, static_cast<float>(tail));
    return static_cast<float>(static_cast<std::int32_t>(value * scale)) / scale;
}

VersionNumber BaseExtension::ToVersion(std::string_view text) {
    std::vector<int> parts;
    while (true) {
        const auto dot = text.find('.');
        const auto number = ParseInteger<int>(text.substr(0, dot));
        // An empty portion fails too, so "1." and "1..2" are refused here, before the count is
        // checked.
        if (!number || *number < 0) throw std::invalid_argument("Version string portion was not a valid number.");
        parts.push_back(*number);
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (parts.size() < 2 || parts.size() > 4)
        throw std::invalid_argument("Version string portion was too short or too long.");
    // Absent parts become -1, so "1.2" gives 1, 2, -1, -1 and sorts before "1.2.0".
    parts.resize(4, -1);
    return {parts[0], parts[1], parts[2], parts[3]};
}

std::string StringExtension::GetShortNumberForm(std::string_view input) {
    std::string text(input);
    std::size_t end = text.size();
    // Runs are handled from the end of the text, so a replacement that changes the length leaves
    // the positions still to be visited in place.
    while (end > 0) {
        if (!IsDigit(text[end - 1])) {
            --end;
            continue;
        }
        std::size_t start = end;
        while (start > 0 && IsDigit(text[start - 1])) --start;
        const std::size_t n = end - start;
        if (n > 3) {
            // Four to six digits lose three and get k; longer runs lose six and get M, however
            // long: 1234567890 gives 1234M.
            const std::size_t cut = n < 7 ? 3 : 6;
            const std::size_t kept = n - cut;
            std::string shortened = text.substr(start, kept);
            // A decimal is added only after one or two kept digits and only if it is not zero:
            // 1234 gives 1.2k, 1050 gives 1k and 123456 gives 123k.
            if (kept <= 2 && text[start + kept] != '0') shortened += std::string(".") + text[start + kept];
            shortened += n < 7 ? 'k' : 'M';
            text.replace(start, n, shortened);
        }
        end = start;
    }
    return text;
}

std::string StringExtension::RemoveCharsControl(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        // Without the unsigned cast, bytes from 128 up, as in UTF-8 text, could count as negative
        // and be dropped.
        if (static_cast<unsigned char>(c) >= 32 || c == ASCII_NL) kept += c;
    }
    return kept;
}

std::string StringExtension::RemoveChars(std::string_view text, char character) {
    std::string kept;
    for (const char c : text) {
        if (c != character) kept += c;
    }
    return kept;
}

// There is one part more than there are separators, so empty text gives a single empty part.
std::vector<std::string> StringExtension::Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (true) {
        const auto at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

std::string StringExtension::PascalToSnakeCase(std::string_view text) {
    std::string snake(text);
    // Going backwards keeps the inserted underscores behind the index. The first letter gets none.
    for (std::size_t i = snake.size(); i-- > 0;) {
        if (!std::isupper(static_cast<unsigned char>(snake[i]))) continue;
        snake[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(snake[i])));
        if (i > 0) snake.insert(i, 1, UNDERSCORE_SYMBOL);
    }
    return snake;
}

std::string StringExtension::ReplaceLastOccurrence(std::string_view source, std::string_view find,
                                                   std::string_view replace) {
    // rfind places an empty search text at the end of source, which would append the replacement;
    // the check leaves source unchanged.
    const auto at = find.empty() ? std::string_view::npos : source.rfind(find);
    std::string result(source);
    if (at != std::string_view::npos) result.replace(at, find.size(), replace);
    return result;
}

float StringExtension::ParseFloat(std::string_view text, float defaultValue) {
    return ParseInvariantFloat(text).value_or(defaultValue);
}

int StringExtension::ParseInt(std::string_view text, int defaultValue) {
    return ParseInteger<int>(text).value_or(defaultValue);
}

// "-1" and "65536" do not fit the type and give the default instead of wrapping around.
std::uint16_t StringExtension::ParseUShort(std::string_view text, std::uint16_t defaultValue) {
    return ParseInteger<std::uint16_t>(text).value_or(defaultValue);
}

int StringExtension::IndexOf(std::string_view text, const std::function<bool(char)>& predicate) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (predicate(text[i])) return static_cast<int>(i);
    }
    return -1;
}

int StringExtension::LastIndexOf(std::string_view text, const std::function<bool(char)>& predicate) {
    // The test comes before the decrement takes effect, so the unsigned index reaches 0 and the
    // loop ends without wrapping.
    for (std::size_t i = text.size(); i-- > 0;) {
        if (predicate(text[i])) return static_cast<int>(i);
    }
    return -1;
}

std::string TimeSpanExtension::ToHHMMSS(TimeSpan span) {
    const Parts p = PartsOf(span);
    // Components of a negative span are negative, and D2 would put a sign on each; such spans show
    // as zero.
    if (p.totalSeconds <= 0) return "00:00:00";
    return D2(p.hours) + ":" + D2(p.minutes) + ":" + D2(p.seconds);
}

std::string TimeSpanExtension::ToHHMM(TimeSpan span) {
    const Parts p = PartsOf(span);
    if (p.totalSeconds <= 0) return "00:00";
    return D2(p.hours) + ":" + D2(p.minutes);
}

// Whole hours are dropped: 1:02:03 gives "02:03".
std::string TimeSpanExtension::ToMMSS(TimeSpan span) {
    const Parts p = PartsOf(span);
    if (p.totalSeconds <= 0) return "00:00";
    return D2(p.minutes) + ":" + D2(p.seconds);
}

// Hours count as minutes, so 90 minutes and 5 seconds give "90:05", but whole days are still lost.
std::string TimeSpanExtension::ToTimerString(TimeSpan span) {
    const Parts p = PartsOf(span);
    return D2(p.hours * 60 + p.minutes) + ":" + D2(p.seconds);
}

// Days count as hours and the first number is not padded: 1 day and 2 hours give "26:00:00", 5
// hours "5:00:00".
std::string TimeSpanExtension::ToShortTimeString(TimeSpan span) {
    const Parts p = PartsOf(span);
    return std::to_string(p.days * 24 + p.hours) + ":" + D2(p.minutes) + ":" + D2(p.seconds);
}

}  // namespace modules::general
