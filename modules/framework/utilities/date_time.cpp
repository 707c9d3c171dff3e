/*
 * Keeps a moment as a count of 100-nanosecond ticks since the start of year 1, together with a
 * kind that says whether it is local or UTC. Calendar parts are not stored but worked out from the
 * ticks on each call, through day counts relative to 1970. Conversions between local and UTC ask
 * the system's time zone for its offset at that instant. Text and binary forms are built on these
 * conversions, and the constructors guard the valid range for all of them.
 */
#include "modules/framework/utilities/date_time.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

namespace modules::general {

namespace {

// Links the two day counts: DaysFromCivil gives -719162 for the first day of year 1, which has to
// become tick 0.
constexpr std::int64_t kDaysFromYearOneToUnixEpoch = 719'162;
// The low 62 bits hold the ticks in the binary form; the two bits above hold the kind.
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;

// Days since 1970-01-01 of a proleptic Gregorian date, and back (the usual era-based conversion).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last, where it moves no other day.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are lowered first to land in the right
    // block of 400 years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. The 153 / 5 term follows the run of 31 and 30 day months: April, one
    // month on, gives 155 / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, era 4, day 306 of its year and day 135080 of its era;
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365, since they would otherwise push the last
    // days of a cycle into the next year. Day 135080 becomes 134991, which gives year 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the calendar year they were taken from.
    return {y + (m <= 2), m, d};
}

Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / DateTime::kTicksPerDay - kDaysFromYearOneToUnixEpoch);
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be 1 to 12 already, as it indexes the table.
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// The device's offset from UTC, in ticks, at a moment given in UTC ticks.
std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks) {
    const auto seconds = static_cast<std::time_t>((utcTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond);
    std::tm local{};
    // If the system cannot convert the instant, local time is treated as equal to UTC.
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond;
}

// Keeps conversions near either end of the range from making the constructor throw.
std::int64_t ClampTicks(std::int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks;
}

std::int64_t UtcTicksOfLocal(std::int64_t localTicks) {
    // The offset depends on the instant it is asked for; a second look settles the hour around a change of season.
    std::int64_t utc = localTicks - LocalOffsetAtUtc(localTicks);
    // Say the offset falls from +2 to +1 at 01:00 UTC. Local 01:30 is first looked up as if it
    // were UTC, giving +1 and 00:30; at 00:30 UTC the offset is still +2, so the result is 23:30
    // the day before.
    utc = localTicks - LocalOffsetAtUtc(ClampTicks(utc));
    return ClampTicks(utc);
}

bool ReadDigits(std::string_view text, std::size_t& at, std::size_t count, int& value) {
    // The position moves only when all digits were read; signs and spaces are refused.
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    // Arithmetic ends here too, so a sum from AddTicks that leaves the range throws.
    if (ticks < 0 || ticks > kMaxTicks)
        throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    // Year and month are tested before DaysInMonth uses them. A leap second, written as 60, is
    // refused.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysFromYearOneToUnixEpoch;
    ticks_ = days * kTicksPerDay + ((hour * 60LL + minute) * 60 + second) * kTicksPerSecond +
             millisecond * kTicksPerMillisecond;
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds, DateTimeKind kind) {
    return DateTime(kUnixEpochTicks + milliseconds * kTicksPerMillisecond, kind);
}

DateTime DateTime::UtcNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int DateTime::year() const { return static_cast<int>(CivilOf(ticks_).year); }
int DateTime::month() const { return static_cast<int>(CivilOf(ticks_).month); }
int DateTime::day() const { return static_cast<int>(CivilOf(ticks_).day); }
int DateTime::hour() const { return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond)); }
// No day has to be split off first, because a day is a whole number of hours.
int DateTime::minute() const { return static_cast<int>(ticks_ / (60 * kTicksPerSecond) % 60); }
int DateTime::second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
int DateTime::millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }

std::int64_t DateTime::ToUnixMilliseconds() const {
    const std::int64_t delta = ticks_ - kUnixEpochTicks;
    // Rounds down before 1970 as well: one tick before the epoch gives -1, where plain division
    // would give 0.
    return delta >= 0 ? delta / kTicksPerMillisecond : -((-delta + kTicksPerMillisecond - 1) / kTicksPerMillisecond);
}

DateTime DateTime::ToUniversalTime() const {
    // Only a local value is shifted; any other keeps its ticks and is merely marked as UTC.
    if (kind_ != DateTimeKind::Local) return DateTime(ticks_, DateTimeKind::Utc);
    return DateTime(UtcTicksOfLocal(ticks_), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // Any value not marked local is read as UTC here.
    return DateTime(ClampTicks(ticks_ + LocalOffsetAtUtc(ticks_)), DateTimeKind::Local);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to whole milliseconds: 0.0004 seconds adds nothing, 0.0006 adds one millisecond.
    return AddTicks(static_cast<std::int64_t>(std::llround(seconds * 1000.0)) * kTicksPerMillisecond);
}

std::int64_t DateTime::ToBinary() const {
    // A local time is stored as its UTC instant, so reading it back under another time zone still
    // gives the same moment.
    const std::int64_t ticks = kind_ == DateTimeKind::Local ? UtcTicksOfLocal(ticks_) : ticks_;
    const std::uint64_t data =
        (static_cast<std::uint64_t>(ticks) & kTicksMask) | (static_cast<std::uint64_t>(kind_) << 62);
    return static_cast<std::int64_t>(data);
}

DateTime DateTime::FromBinary(std::int64_t data) {
    const auto bits = static_cast<std::uint64_t>(data);
    const auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    // Both values of the top bit stand for local time.
    if (bits >> 63) return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    // The top bit is clear here, so the shift leaves 0 or 1. Ticks beyond the range make the
    // constructor throw.
    return DateTime(ticks, static_cast<DateTimeKind>(bits >> 62));
}

std::string DateTime::ToIsoUtcString() const {
    // Converted once so that all the parts come from the same UTC moment. Fractions of a second
    // are dropped.
    const DateTime utc = ToUniversalTime();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.year(), utc.month(), utc.day(), utc.hour(),
                       utc.minute(), utc.second());
}

// Takes a date, then optionally a time, seconds, a fraction and a zone. Without a zone the value
// keeps the constructor's default kind and is not shifted; with one it is returned as local time.
std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    if (!ReadDigits(text, at, 4, year) || !Expect(text, at, '-') || !ReadDigits(text, at, 2, month) ||
        !Expect(text, at, '-') || !ReadDigits(text, at, 2, day)) {
        return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
        ++at;
        if (!ReadDigits(text, at, 2, hour) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, minute))
            return std::nullopt;
        // The comma operator steps over the colon before the digits are read; a colon without two
        // digits fails.
        if (at < text.size() && text[at] == ':' && (++at, !ReadDigits(text, at, 2, second))) return std::nullopt;
        if (at < text.size() && text[at] == '.') {
            ++at;
            std::int64_t scale = kTicksPerSecond;
            const std::size_t start = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                // Each digit is worth a tenth of the one before: ".25" adds 2,000,000 and 500,000
                // ticks. From the eighth digit on the scale is 0, so further digits are read but
                // add nothing.
                scale /= 10;
                fraction += (text[at] - '0') * scale;
                ++at;
            }
            if (at == start) return std::nullopt;
        }
    }
    std::optional<std::int64_t> offset;
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        offset = 0;
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        ++at;
        int oh = 0, om = 0;
        if (!ReadDigits(text, at, 2, oh)) return std::nullopt;
        // The colon is optional and so are the minutes: "+02:00", "+0200" and "+02" all mean two
        // hours.
        if (at < text.size() && text[at] == ':') ++at;
        if (at < text.size() && !ReadDigits(text, at, 2, om)) return std::nullopt;
        offset = sign * (oh * 60LL + om) * 60 * kTicksPerSecond;
    }
    // Leftover text makes the whole input invalid.
    if (at != text.size()) return std::nullopt;
    try {
        // Field ranges are left to the constructor, so 2023-02-29 throws here and comes back as no
        // value.
        DateTime value(year, month, day, hour, minute, second, 0);
        value = value.AddTicks(fraction);
        if (!offset) return value;
        // The offset is how far the text runs ahead of UTC, so it is subtracted: 12:00+02:00 is
        // 10:00 UTC.
        return DateTime(ClampTicks(value.ticks_ - *offset), DateTimeKind::Utc).ToLocalTime();
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace modules::general
