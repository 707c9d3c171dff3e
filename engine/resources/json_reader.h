#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace engine {

// The one way that code outside the modules' own JSON reads JSON text, whether it comes from content, the services
// file, a saved record or a server: ParseContent (content_value.h), or this form of it. Text nested deeper than
// kMaxContentDepth objects and arrays is refused before any of it is built, with the field where it went too deep.
inline constexpr int kMaxContentDepth = 128;

// The value of the text, or std::runtime_error saying what is wrong with it.
nlohmann::ordered_json ParseContent(std::string_view text);

}  // namespace engine
