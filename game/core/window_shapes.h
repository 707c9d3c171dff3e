#pragma once

namespace game {

// The window shapes, width over height, that the screens are laid out for and that the race shows whole: landscape
// windows from 4:3 to the widest common monitor, 2560 × 1080. A window of another shape shows the game between bars.
inline constexpr float NarrowestWindowAspect = 4.0f / 3;
inline constexpr float WidestWindowAspect = 2560.0f / 1080;

}  // namespace game
