#pragma once

#include "game/types/tutorial_step_info.h"
#include "game/types/tutorial_step_parameters.h"

namespace engine::ecs {
class Entity;
template <class E>
class Group;
}  // namespace engine::ecs

namespace game {

class ChestContext;
class ChestEntity;
class MetaContext;
class PrefsService;

// Decides whether a tutorial step may point at an entity; every condition but the mechanic's refuses a missing entity
// or one of another kind.
class ITutorialStepCondition {
public:
    virtual ~ITutorialStepCondition() = default;
    virtual bool CanHighlight(const engine::ecs::Entity* entity, const TutorialStepInfo& stepInfo) const = 0;
};

// A card of the kind the step asks to use.
class TutorialUseCardCondition final : public ITutorialStepCondition {
public:
    bool CanHighlight(const engine::ecs::Entity* entity, const TutorialStepInfo& stepInfo) const override;
};

// A card the player can upgrade now: in the chosen slot or in none, with enough copies, not locked, and with the
// coins for its next level.
class TutorialHighlightUpgradeCardCondition final : public ITutorialStepCondition {
public:
    TutorialHighlightUpgradeCardCondition(MetaContext& metaContext, PrefsService& prefs)
        : metaContext_(metaContext), prefs_(prefs) {}
    bool CanHighlight(const engine::ecs::Entity* entity, const TutorialStepInfo& stepInfo) const override;

private:
    MetaContext& metaContext_;
    PrefsService& prefs_;
};

// Any card that can be chosen.
class TutorialHighlightScrollCardCondition final : public ITutorialStepCondition {
public:
    bool CanHighlight(const engine::ecs::Entity* entity, const TutorialStepInfo& stepInfo) const override;
};

// A place of the deck that the card waiting for one may take.
class TutorialHighlightRemoveCandidateCondition final : public ITutorialStepCondition {
public:
    bool CanHighlight(const engine::ecs::Entity* entity, const TutorialStepInfo& stepInfo) const override;
};

// A control that a screen lights as the mechanic speaks, in a step whose words speak of what the screen shows: the
// screen's own controls, which stand for no entity of their own.
class TutorialAnnouncerSpokenOfCondition final : public ITutorialStepCondition {
public:
    bool CanHighlight(const engine::ecs::Entity* entity, const TutorialStepInfo& stepInfo) const override;
};

// The chest that the first chest's lesson opens for nothing: the first race's, whose popup always opens, or, where the
// places hold none of it (they were full as that race ended), the chest in the first place. A lesson run again over
// chests won since leaves them dimmed: a tap on one would open it for nothing too.
class TutorialHighlightLessonChestCondition final : public ITutorialStepCondition {
public:
    explicit TutorialHighlightLessonChestCondition(ChestContext& chests);
    bool CanHighlight(const engine::ecs::Entity* entity, const TutorialStepInfo& stepInfo) const override;

private:
    const ChestEntity* LessonChest() const;

    engine::ecs::Group<ChestEntity>& chests_;
};

// The map race whose recommended level is the one the step names.
class TutorialHighlightRaceModeCondition final : public ITutorialStepCondition {
public:
    bool CanHighlight(const engine::ecs::Entity* entity, const TutorialStepInfo& stepInfo) const override;
};

// A slot that holds a loadout and is not the chosen one.
class TutorialHighlightUnselectedSlotCondition final : public ITutorialStepCondition {
public:
    bool CanHighlight(const engine::ecs::Entity* entity, const TutorialStepInfo& stepInfo) const override;
};

// The chosen card, whose upgrade or use button the step points at.
class TutorialHighlightSelectUpgradeButtonCardCondition final : public ITutorialStepCondition {
public:
    bool CanHighlight(const engine::ecs::Entity* entity, const TutorialStepInfo& stepInfo) const override;
};

// The shell of the chosen slot, whose upgrade button the step points at.
class TutorialHighlightSelectUpgradeButtonCarCondition final : public ITutorialStepCondition {
public:
    bool CanHighlight(const engine::ecs::Entity* entity, const TutorialStepInfo& stepInfo) const override;
};

}  // namespace game
