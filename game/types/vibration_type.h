#pragma once

#include "modules/platform/vibration_type.h"

namespace game {

// The haptic patterns the device can play: the vibration module's own, which the game's feedback entities name.
using VibrationType = modules::platform::VibrationType;

}  // namespace game
