#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace modules::general {

// A dotted version number with any number of parts ("1.10.2"), as app and OS versions arrive. It keeps the exact
// text of each part, so "1.01" and "1.1" differ: versions order by the numbers first and then by the texts.
class ExtendedVersion {
public:
    static constexpr char VersionSeparator = '.';

    // Throws ArgumentError for no numbers and ArgumentOutOfRangeError for a negative one.
    explicit ExtendedVersion(std::vector<std::int32_t> versionNumbers);
    // Throws ArgumentError for an empty or blank text or a part that is no integer, and ArgumentOutOfRangeError for a
    // negative part.
    explicit ExtendedVersion(std::string_view text);

    const std::string& StringRepresentation() const;
    std::string ToString() const { return StringRepresentation(); }
    const std::vector<std::int32_t>& numbers() const { return intRepresentation_; }

    int CompareTo(const ExtendedVersion& other) const;
    // Every version is greater than none.
    int CompareTo(const ExtendedVersion* other) const { return other ? CompareTo(*other) : 1; }
    bool Equals(const ExtendedVersion& other) const;
    std::size_t GetHashCode() const;
    // A version of the numbers alone: the clone of "1.01" is "1.1".
    ExtendedVersion Clone() const { return ExtendedVersion(intRepresentation_); }

    friend bool operator==(const ExtendedVersion& a, const ExtendedVersion& b) { return a.Equals(b); }
    friend std::strong_ordering operator<=>(const ExtendedVersion& a, const ExtendedVersion& b) {
        return a.CompareTo(b) <=> 0;
    }

private:
    std::vector<std::string> splitStringRepresentation_;
    std::vector<std::int32_t> intRepresentation_;
    mutable std::string stringRepresentation_;
};

}  // namespace modules::general
