#pragma once

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class UiContext;
class UiEntity;

// The interface's records that the garage's systems and views share: the achievements panel while it stands open.
class UiContextExtension {
public:
    // Entities with AchievementsPanel, without Destroyed: the panel, whichever tab it shows.
    static engine::ecs::Group<UiEntity>& GetOpenAchievementsPanels(UiContext& context);
};

}  // namespace game
