#pragma once

namespace game {

// The shop's cells shorten amounts and prices of five digits and more ("12.5K").
inline constexpr int kAbbreviateFromDigits = 5;

}  // namespace game
