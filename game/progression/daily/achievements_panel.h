#pragma once

#include <memory>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/feature.h"
#include "game/types/achievement_type.h"
#include "game/types/achievements_panel_state.h"

namespace engine {
class Node;
class TweenRunner;
}  // namespace engine
namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace game {

class Contexts;
class Services;
class UiEntity;

// The garage's sliding panel of the daily missions and the quests, in every game state: the panel's entity names the
// tab it shows, and each time it names one the panel's view is made again from that tab's template.
class AchievementSystems final : public Feature {
public:
    AchievementSystems(Contexts& contexts, Services& services);
};

// Opens the panel on the tab given, or turns the open panel to it; returns the panel.
UiEntity& ShowAchievementsPanel(Contexts& contexts, AchievementType tab, AchievementsPanelState state);

// A button that turns the panel to one of its tabs, opening it when there is none. The garage's missions button
// opens the panel sliding in; the tabs inside the panel switch it in place.
class SwitchAchievementSystemBehaviour : public engine::Script {
public:
    engine::Handle<engine::ui::Button> button;
    AchievementsPanelState achievementsPanelState = AchievementsPanelState::Open;

protected:
    virtual void SwitchToSpecificType() = 0;
    virtual void Initialize();

    void OnEnabled() override;
    void OnDisabled() override { clicks_.Disconnect(); }

    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;

private:
    engine::Connection clicks_;
};

class SwithToDailyBehaviour final : public SwitchAchievementSystemBehaviour {
public:
    static void Describe(engine::TypeBuilder<SwithToDailyBehaviour>& type);

protected:
    void SwitchToSpecificType() override;
};

// The quests' tab also takes the daily missions' cells away from the panel, so that they leave with their tab.
class SwitchToQuestBehaviour final : public SwitchAchievementSystemBehaviour {
public:
    static void Describe(engine::TypeBuilder<SwitchToQuestBehaviour>& type);

protected:
    void SwitchToSpecificType() override;
};

enum class AchievementsPanelElementMoveMode : int { None = 0, In = 1, Out = 2 };

// A part of the panel that moves when the panel slides in or out.
class IAchievementsPanelElementTween {
public:
    virtual ~IAchievementsPanelElementTween() = default;
    virtual void GoToEnd(AchievementsPanelElementMoveMode mode) = 0;
    // The move, played `timeScale` of its full length (a reversed half-done move takes half the time).
    virtual engine::SequenceHandle Move(AchievementsPanelElementMoveMode mode, float timeScale) = 0;
};

// The panel's body, which stands one screen width to the left while out.
class AchievementPanelTween final : public IAchievementsPanelElementTween {
public:
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr engine::Vec2 OutAnchorMin{-1, 0};
    static constexpr engine::Vec2 InAnchorMin{0, 0};
    static constexpr engine::Vec2 OutAnchorMax{0, 1};
    static constexpr engine::Vec2 InAnchorMax{1, 1};

    AchievementPanelTween(engine::TweenRunner& tweens, engine::Handle<engine::ui::RectTransform> moveRoot)
        : tweens_(tweens), moveRoot_(std::move(moveRoot)) {}

    void GoToEnd(AchievementsPanelElementMoveMode mode) override;
    engine::SequenceHandle Move(AchievementsPanelElementMoveMode mode, float timeScale) override;

private:
    engine::TweenRunner& tweens_;
    engine::Handle<engine::ui::RectTransform> moveRoot_;
};

// Slides the panel in when its view is made, out when a hide button is pressed, and then lets the panel go. Touches
// on the panel wait while it moves.
class AchievementPanelMoveBehaviour final : public engine::Script, public IEventListener {
public:
    explicit AchievementPanelMoveBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<AchievementPanelMoveBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

    engine::Handle<engine::ui::RectTransform> achievementPanel;
    engine::Handle<engine::Node> touchBlocker;
    std::vector<engine::Handle<engine::ui::Button>> hideAchievementPanelButtons;

private:
    engine::SequenceHandle Move(AchievementsPanelElementMoveMode mode);

    engine::TweenRunner& tweens_;
    engine::ecs::Ref<UiEntity> uiEntity_;
    std::unique_ptr<IAchievementsPanelElementTween> elementTween_;
    engine::SequenceHandle moveSequence_;
    std::vector<engine::Connection> hideClicks_;
};

}  // namespace game
