#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modules::general {

// Splits an application link ("scheme://host/a/b?x=1&y=2") into its path parts after the host and its query
// parameters.
class DeepLinkParser {
public:
    // The text after the first word character followed by '/', up to the first '?' or the end of the line; for
    // scheme://host/a/b?x=1 that is a/b (the "//" follows ':', which is no word character).
    static std::string GetPathChunk(std::string_view link);
    static std::string GetFullPath(std::string_view link) { return GetPathChunk(link); }
    // None when the path chunk is empty; otherwise its parts, empty ones kept.
    static std::optional<std::vector<std::string>> GetSplittedPath(std::string_view link);
    // Everything after the first '?' up to the end of the line.
    static std::string GetParametersChunk(std::string_view link);
    // None when there are no parameters; a part without '=' has an empty value, a repeated name keeps the first.
    static std::optional<std::map<std::string, std::string>> GetAllParameters(std::string_view link);
    // The text after the first "name=" anywhere in the link, up to the next '&' or the end; the name is matched as
    // it is written, also as the end of a longer name.
    static std::string GetParameterValue(std::string_view link, std::string_view name);
};

}  // namespace modules::general
