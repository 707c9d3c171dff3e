#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace modules::general {

// A span of time in 100-nanosecond ticks, as date-times count.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Whether a date-time is in UTC, in the device's local time, or says nothing about it.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A moment on the calendar as the game keeps it in saved settings and timers: 100-nanosecond ticks since
// 1 January 0001 (proleptic Gregorian) and its kind. Comparisons look at the ticks alone, whatever the kind.
class DateTime {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // The minimum date-time, 1 January 0001 00:00:00, unspecified.
    constexpr DateTime() = default;
    // Throws std::out_of_range for ticks outside 1 January 0001 to 31 December 9999.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for a calendar date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime FromUnixMilliseconds(std::int64_t milliseconds, DateTimeKind kind = DateTimeKind::Utc);
    // The system clock's present moment; game code takes its time from the clock services instead.
    static DateTime UtcNow();
    static DateTime Now();

    std::int64_t ticks() const { return ticks_; }
    DateTimeKind kind() const { return kind_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    std::int64_t ToUnixMilliseconds() const;

    // Unspecified and UTC values are taken as UTC; local values are shifted by the device's offset at that moment.
    DateTime ToUniversalTime() const;
    // Unspecified values are taken as UTC, as the platform does; local values stay as they are.
    DateTime ToLocalTime() const;
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;

    // The 64-bit stored form: ticks in the low 62 bits (for a local value, those of the same instant in UTC) and the
    // kind in the top two bits. FromBinary turns a local value back into local time with the current offset.
    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t data);

    // "yyyy-MM-ddTHH:mm:ssZ" of the value converted to UTC.
    std::string ToIsoUtcString() const;
    // Reads "yyyy-MM-dd", optionally followed by "THH:mm:ss", a fraction and "Z" or an offset "+hh:mm"; a value with a
    // zone designator becomes that instant in local time, one without stays unspecified. Nothing for other text.
    static std::optional<DateTime> ParseIso(std::string_view text);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace modules::general
