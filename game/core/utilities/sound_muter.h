#pragma once

#include <vector>

#include "engine/ecs/ref.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class Contexts;
class SoundEntity;

// Silences every sound group while an advertisement plays, and afterwards brings back only the groups it silenced
// itself: a category the player muted stays muted.
class SoundMuter {
public:
    explicit SoundMuter(Contexts& contexts);

    void Mute();
    void UnMute();

private:
    engine::ecs::Group<SoundEntity>& notMutedGroups_;
    std::vector<engine::ecs::Ref<SoundEntity>> notMutedGroupsBuffer_;
    std::vector<engine::ecs::Ref<SoundEntity>> mutedGroupsBuffer_;
};

}  // namespace game
