/*
 * Looks through SVG text for what will not be drawn as written, without building a tree. Tags cuts
 * the text into opening tags, Value looks up attributes within each, and CheckSvg turns what it
 * finds into messages with line numbers. Tags and values are views into the caller's text; the
 * messages are copies.
 */
#include "engine/render/svg_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace engine {

namespace {

struct Tag {
    std::string_view name;
    std::string_view attributes;
    int line = 0;
};

// The colon and hyphen count, so that a search for mask does not match inside data-mask. The cast
// is needed since isalnum is undefined for negative values.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_'; }

// The value of an attribute, or of the same property inside a style attribute.
std::optional<std::string_view> Value(std::string_view attributes, std::string_view name) {
    // Only a whole name directly before an equals sign counts. Looking for r in stroke="red"
    // r="5", the r in stroke follows a letter and the one in red is followed by e, so 5 is found.
    std::size_t at = 0;
    while ((at = attributes.find(name, at)) != std::string_view::npos) {
        const bool starts = at == 0 || !IsNameChar(attributes[at - 1]);
        std::size_t next = at + name.size();
        if (starts && next < attributes.size() && attributes[next] == '=') {
            const char quote = next + 1 < attributes.size() ? attributes[next + 1] : '\0';
            if (quote == '"' || quote == '\'') {
                const std::size_t end = attributes.find(quote, next + 2);
                if (end != std::string_view::npos) return attributes.substr(next + 2, end - next - 2);
            }
        }
        at = next;
    }
    // An attribute wins over the style property. The name style itself is excluded, or the call
    // would repeat without end.
    if (auto style = name == "style" ? std::nullopt : Value(attributes, "style")) {
        std::size_t property = 0;
        while ((property = style->find(name, property)) != std::string_view::npos) {
            const bool starts = property == 0 || !IsNameChar((*style)[property - 1]);
            std::size_t colon = property + name.size();
            while (colon < style->size() && (*style)[colon] == ' ') ++colon;
            if (starts && colon < style->size() && (*style)[colon] == ':') {
                // The last property may lack its semicolon; min turns npos into the end of the
                // style.
                const std::size_t end = std::min(style->find(';', colon), style->size());
                return style->substr(colon + 1, end - colon - 1);
            }
            property = colon;
        }
    }
    return std::nullopt;
}

std::vector<Tag> Tags(std::string_view text) {
    std::vector<Tag> tags;
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') ++line;
        if (text[i] != '<' || i + 1 >= text.size()) continue;
        if (text.compare(i, 4, "<!--") == 0) {
            const std::size_t end = text.find("-->", i);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end + 3;
            // The jump passes over the comment's lines, so they are counted here; the loop's own
            // increment then lands just behind the comment.
            line += int(std::count(text.begin() + i, text.begin() + stop, '\n'));
            i = stop - 1;
            continue;
        }
        if (text[i + 1] == '/' || text[i + 1] == '?' || text[i + 1] == '!') continue;
        std::size_t end = i + 1;
        while (end < text.size() && IsNameChar(text[end])) ++end;
        const std::size_t close = text.find('>', end);
        if (close == std::string_view::npos) break;
        // The scan goes on from inside the tag, so line breaks among its attributes are still
        // counted.
        tags.push_back({text.substr(i + 1, end - i - 1), text.substr(end, close - end), line});
    }
    return tags;
}

bool Plain(std::string_view number) {
    while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
    // 0.5 is plain, 50% is not, and neither is an empty value.
    return !number.empty() && number.back() != '%';
}

}  // namespace

std::vector<SvgProblem> CheckSvg(std::string_view text) {
    std::vector<SvgProblem> problems;
    auto report = [&](const Tag& tag, std::string message) { problems.push_back({tag.line, std::move(message)}); };
    static constexpr std::array<std::string_view, 7> kDropped = {"use",  "clipPath", "mask",    "filter",
                                                                 "text", "tspan",    "textPath"};
    const std::vector<Tag> tags = Tags(text);
    if (std::ranges::none_of(tags, [](const Tag& tag) { return tag.name == "svg"; })) {
        problems.push_back({1, "is not an SVG image: it has no <svg> element"});
    }
    for (const Tag& tag : tags) {
        if (std::find(kDropped.begin(), kDropped.end(), tag.name) != kDropped.end()) {
            report(tag, "<" + std::string(tag.name) + "> is not drawn");
            // Nothing of the element is drawn, so its attributes need no report.
            continue;
        }
        for (std::string_view attribute : {"clip-path", "mask", "filter"}) {
            if (Value(tag.attributes, attribute)) report(tag, std::string(attribute) + " is not drawn");
        }
        if (tag.name == "g" && Value(tag.attributes, "opacity")) {
            report(tag, "a group's opacity is applied to each of its shapes; set it on the shapes");
        }
        const bool linear = tag.name == "linearGradient", radial = tag.name == "radialGradient";
        if (!linear && !radial) continue;
        const auto units = Value(tag.attributes, "gradientUnits");
        // Without gradientUnits SVG takes objectBoundingBox, where 0.5 and 50% mean the same
        // place.
        if (!units || *units == "objectBoundingBox") {
            const std::array<std::string_view, 4> linearCoordinates = {"x1", "y1", "x2", "y2"};
            // r stands twice to give both arrays one type for the conditional below; the break
            // keeps it from being reported twice.
            const std::array<std::string_view, 4> radialCoordinates = {"cx", "cy", "r", "r"};
            for (std::string_view coordinate : linear ? linearCoordinates : radialCoordinates) {
                auto value = Value(tag.attributes, coordinate);
                if (value && Plain(*value)) {
                    report(tag, "gradient coordinate " + std::string(coordinate) +
                                    " in plain fractions draws a flat fill; write it in percent or user space");
                    break;
                }
            }
        }
        for (std::string_view ignored : {"fx", "fy", "spreadMethod", "gradientTransform"}) {
            if (Value(tag.attributes, ignored)) report(tag, std::string(ignored) + " is ignored");
        }
    }
    return problems;
}

}  // namespace engine
