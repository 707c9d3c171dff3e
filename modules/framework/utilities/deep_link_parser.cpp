/*
 * Cuts a link apart by plain text search, leaving any percent-encoding as it is. The path and
 * query sides work independently on the raw link: the list and map forms first take their chunk as
 * one string and then split it, while the single-parameter lookup scans the first line itself
 * without building the map.
 */
#include "modules/framework/utilities/deep_link_parser.h"

#include <cctype>

#include "modules/framework/utilities/value_extensions.h"

namespace modules::general {

namespace {

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A line of the link: what the patterns see before the first line break.
std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find('\n')); }

}  // namespace

std::string DeepLinkParser::GetPathChunk(std::string_view link) {
    for (std::size_t i = 2; i <= link.size(); ++i) {
        if (link[i - 1] != '/' || !IsWordCharacter(link[i - 2])) continue;
        const std::string_view rest = FirstLine(link.substr(i));
        return std::string(rest.substr(0, rest.find('?')));
    }
    return {};
}

std::optional<std::vector<std::string>> DeepLinkParser::GetSplittedPath(std::string_view link) {
    const std::string chunk = GetPathChunk(link);
    if (chunk.empty()) return std::nullopt;
    return StringExtension::Split(chunk, '/');
}

std::string DeepLinkParser::GetParametersChunk(std::string_view link) {
    const auto at = link.find('?');
    if (at == std::string_view::npos) return {};
    // With '?' as the last character, at + 1 equals the size, for which substr gives an empty view
    // instead of throwing.
    return std::string(FirstLine(link.substr(at + 1)));
}

std::optional<std::map<std::string, std::string>> DeepLinkParser::GetAllParameters(std::string_view link) {
    const std::string chunk = GetParametersChunk(link);
    if (chunk.empty()) return std::nullopt;
    std::map<std::string, std::string> parameters;
    for (const auto& part : StringExtension::Split(chunk, '&')) {
        const auto pieces = StringExtension::Split(part, '=');
        // Indexing pieces[0] relies on Split returning at least one piece, even for an empty part.
        parameters.emplace(pieces[0], pieces.size() > 1 ? pieces[1] : std::string());
    }
    return parameters;
}

std::string DeepLinkParser::GetParameterValue(std::string_view link, std::string_view name) {
    const std::string key = std::string(name) + "=";
    const std::string_view line = FirstLine(link);
    const auto at = line.find(key);
    if (at == std::string_view::npos) return {};
    const std::string_view rest = line.substr(at + key.size());
    return std::string(rest.substr(0, rest.find('&')));
}

}  // namespace modules::general
