/*
 * Scans the text of an SVG for elements, attributes and style properties that the rasteriser
 * drops, ignores or draws flat. Tags cuts the text into opening tags, each with its line, without
 * building a tree, so CheckSvg judges each tag alone and never follows a reference to another
 * element. Problems come out in document order, and one tag can give several.
 */
#include "tools/contentcheck/svg_check.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace tools {

namespace {

struct Tag {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::size_t line;
};

// The opening tags of a document, with their attributes; comments, declarations and closing tags are skipped.
std::vector<Tag> Tags(std::string_view text) {
    std::vector<Tag> tags;
    std::size_t line = 1;
    std::size_t counted = 0;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        line += std::count(text.begin() + counted, text.begin() + at, '\n');
        counted = at;
        if (text.substr(at, 4) == "<!--") {
            // The next search starts at the comment's end, so tags inside it are never seen. Its
            // newlines still count, because counted stays at its start. An unclosed comment ends
            // the scan, keeping the tags found so far.
            at = text.find("-->", at);
            if (at == std::string_view::npos) break;
            continue;
        }
        const std::size_t end = text.find('>', at);
        if (end == std::string_view::npos) break;
        std::string_view body = text.substr(at + 1, end - at - 1);
        at = end;
        if (body.empty() || body[0] == '/' || body[0] == '?' || body[0] == '!') continue;
        Tag tag;
        tag.line = line;
        std::size_t i = 0;
        while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '/') ++i;
        tag.name = std::string(body.substr(0, i));
        while (i < body.size()) {
            while (i < body.size() && (std::isspace(static_cast<unsigned char>(body[i])) || body[i] == '/')) ++i;
            const std::size_t nameStart = i;
            while (i < body.size() && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
            std::string name(body.substr(nameStart, i - nameStart));
            while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
            std::string value;
            if (i < body.size() && body[i] == '=') {
                ++i;
                while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                    const char quote = body[i++];
                    const std::size_t close = body.find(quote, i);
                    // Without a closing quote, close is npos: the value takes the rest of the tag
                    // and the next line moves i to the end, which ends the loop.
                    value = std::string(body.substr(i, close - i));
                    i = close == std::string_view::npos ? body.size() : close + 1;
                }
            }
            // An attribute without '=' is kept with an empty value, so contains() still finds it;
            // a repeated name keeps its last value.
            if (!name.empty()) tag.attributes[name] = value;
        }
        tags.push_back(std::move(tag));
    }
    return tags;
}

// Searches the whole style text for the name, without splitting it into declarations or reading
// the property's value.
bool InStyle(const Tag& tag, std::string_view property) {
    auto style = tag.attributes.find("style");
    return style != tag.attributes.end() && style->second.find(property) != std::string::npos;
}

}  // namespace

std::vector<engine::ContentProblem> CheckSvg(std::string_view text, const std::string& file) {
    std::vector<engine::ContentProblem> problems;
    auto problem = [&](const Tag& tag, std::string message) {
        problems.push_back({file, "line " + std::to_string(tag.line), std::move(message)});
    };
    for (const Tag& tag : Tags(text)) {
        if (tag.name == "use") problem(tag, "<use> is not drawn: copy the shapes instead");
        else if (tag.name == "clipPath") problem(tag, "clip paths are not drawn");
        else if (tag.name == "mask") problem(tag, "masks are not drawn");
        else if (tag.name == "filter") problem(tag, "filters are not drawn");
        else if (tag.name == "text") problem(tag, "<text> is not drawn: draw the letters as paths");
        // Reported apart from the <clipPath> element above: a definition and one shape that refers
        // to it give two problems, each on its own line. A tag that has both the attribute and the
        // style gives one.
        if (tag.attributes.contains("clip-path") || InStyle(tag, "clip-path")) {
            problem(tag, "clip paths are not drawn");
        }
        if (tag.attributes.contains("mask") || InStyle(tag, "mask")) problem(tag, "masks are not drawn");
        if (tag.attributes.contains("filter") || InStyle(tag, "filter")) problem(tag, "filters are not drawn");

        if (tag.name != "linearGradient" && tag.name != "radialGradient") continue;
        if (tag.attributes.contains("fx") || tag.attributes.contains("fy")) {
            problem(tag, "a gradient's focal point is ignored");
        }
        if (tag.attributes.contains("spreadMethod")) problem(tag, "spreadMethod is ignored");
        if (tag.attributes.contains("gradientTransform")) problem(tag, "gradientTransform is ignored");
        auto units = tag.attributes.find("gradientUnits");
        // In userSpaceOnUse, coordinates are lengths in the drawing's own units, not fractions of
        // the shape's box, so plain numbers are right there. Without the attribute, SVG takes the
        // bounding box, and the test below applies.
        if (units != tag.attributes.end() && units->second == "userSpaceOnUse") continue;
        static const char* const coordinates[] = {"x1", "y1", "x2", "y2", "cx", "cy", "r"};
        for (const char* coordinate : coordinates) {
            auto value = tag.attributes.find(coordinate);
            // x2="1" ends in a digit and is reported; x2="100%" passes. The empty test must come
            // before back(), which is undefined on an empty string.
            if (value != tag.attributes.end() && !value->second.empty() && value->second.back() != '%') {
                problem(tag, std::string("the gradient's ") + coordinate + "=\"" + value->second +
                                 "\" is a plain fraction and is drawn as a flat fill: write it in percent");
                // One report a gradient is enough: the first plain coordinate in the array's order
                // is named.
                break;
            }
        }
    }
    return problems;
}

}  // namespace tools
