#pragma once

namespace game {

// The sound categories whose volume, mute and pause are controlled together.
enum class SoundCategoryType : int {
    None = 1,
    Sound = 2,
    Music = 3,
    UI = 4,
    Ability = 5,
    Car = 6,
    CharacterVoice = 7,
};

}  // namespace game
