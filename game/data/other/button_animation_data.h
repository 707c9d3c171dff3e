#pragma once

#include <map>

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The pause that each kind of animated button holds in its attention loop, so that buttons side by side do not
// pulse in step.
class ButtonAnimationData {
public:
    enum class ButtonType { Default = 0, League = 1, MissionsActive = 2, UpgradeCardBar = 3, Rate = 4 };

    static void Describe(engine::TypeBuilder<ButtonAnimationData>& type);
    // The pause of that kind of button in the game's data; none without it.
    static float RestSeconds(ButtonType type);

    std::map<ButtonType, float> buttonsDelays;
};

void Describe(engine::TypeBuilder<ButtonAnimationData::ButtonType>& type);

// The advertising tuning; it has no values of its own yet.
class AdsData {
public:
    static void Describe(engine::TypeBuilder<AdsData>& type);
};

}  // namespace game
