#pragma once

#include <string_view>

namespace desktop {

// The game's identity towards the system and the store, stated once: the store's product identifiers start with the
// application identifier, and the version decides which saved-progress migrations run.
inline constexpr std::string_view kApplicationId = "com.hollowmere.brakkon";
inline constexpr std::string_view kApplicationName = "Brakkon";
std::string_view ApplicationVersion();

}  // namespace desktop
