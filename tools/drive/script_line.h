#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace drive {

// One line of a driver script split into its command and arguments: words are separated by blanks, double quotes
// group words ("Play now"), a backslash inside quotes keeps the next character, and `#` outside quotes starts a
// comment. An empty result is a blank or comment-only line. Throws std::invalid_argument on an unclosed quote.
std::vector<std::string> SplitScriptLine(std::string_view line);

}  // namespace drive
