#pragma once

#include <string_view>

#include "engine/resources/holds_content_path.h"

namespace game {

// Object templates lie below this folder, and the addresses that the game keeps of them leave it out.
inline constexpr std::string_view kTemplatesFolder = "Prefabs/";
// Marks a field of tuning that holds such an address, so that the content check finds the template it names.
inline constexpr engine::HoldsContentPath HoldsTemplatePath{.folder = kTemplatesFolder};

}  // namespace game
