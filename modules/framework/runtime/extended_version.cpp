#include "modules/framework/runtime/extended_version.h"

#include <charconv>
#include <functional>

#include <fmt/format.h>

#include "modules/framework/ioc/framework_errors.h"

namespace modules::general {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

ExtendedVersion::ExtendedVersion(std::vector<std::int32_t> versionNumbers)
    : intRepresentation_(std::move(versionNumbers)) {
    if (intRepresentation_.empty()) throw ArgumentError("At least one version number must be specified!");
    for (const auto number : intRepresentation_) {
        if (number < 0) {
            throw ArgumentOutOfRangeError(fmt::format("Negative version numbers like {} are not allowed!", number));
        }
        splitStringRepresentation_.push_back(std::to_string(number));
    }
}

ExtendedVersion::ExtendedVersion(std::string_view text) {
    if (Trim(text).empty()) throw ArgumentError("Empty version string is not allowed!");
    while (true) {
        const auto dot = text.find(VersionSeparator);
        const std::string_view part = text.substr(0, dot);
        std::string_view digits = Trim(part);
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        std::int32_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            throw ArgumentError("Can't parse version " + std::string(part) + "!");
        }
        if (number < 0) {
            throw ArgumentOutOfRangeError("Negative version numbers like " + std::string(part) + " are not allowed!");
        }
        intRepresentation_.push_back(number);
        splitStringRepresentation_.emplace_back(part);
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
}

const std::string& ExtendedVersion::StringRepresentation() const {
    if (stringRepresentation_.empty()) {
        for (std::size_t i = 0; i < splitStringRepresentation_.size(); ++i) {
            if (i > 0) stringRepresentation_ += VersionSeparator;
            stringRepresentation_ += splitStringRepresentation_[i];
        }
    }
    return stringRepresentation_;
}

int ExtendedVersion::CompareTo(const ExtendedVersion& other) const {
    const std::size_t common = std::min(intRepresentation_.size(), other.intRepresentation_.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (intRepresentation_[i] != other.intRepresentation_[i]) {
            return intRepresentation_[i] < other.intRepresentation_[i] ? -1 : 1;
        }
        const std::string& mine = splitStringRepresentation_[i];
        const std::string& theirs = other.splitStringRepresentation_[i];
        if (mine == theirs) continue;
        const int order = mine.compare(theirs);
        return order < 0 ? -1 : 1;
    }
    if (intRepresentation_.size() == other.intRepresentation_.size()) return 0;
    return intRepresentation_.size() < other.intRepresentation_.size() ? -1 : 1;
}

bool ExtendedVersion::Equals(const ExtendedVersion& other) const {
    return splitStringRepresentation_ == other.splitStringRepresentation_;
}

std::size_t ExtendedVersion::GetHashCode() const {
    std::size_t hash = 0;
    for (const auto& part : splitStringRepresentation_) hash += std::hash<std::string>{}(part);
    return hash;
}

}  // namespace modules::general
