#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/car.h"
#include "game/model/game.h"
#include "game/model/location.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Image;
class Text;
class Button;
class CanvasGroup;
class RectTransform;
class Slider;
class UiSystem;
}  // namespace engine::ui

namespace game {

class AnalyticsService;
class ITimeService;

// How far the player is towards the finish, as a bar (not in a pursuit, which has no finish): it follows the race's
// planned length until the finish flag is placed, then fills what is left exactly up to the flag.
class DistanceFinishBehaviour final : public engine::Script, public IEventListener, public IAnyFinishFlagListener {
public:
    static void Describe(engine::TypeBuilder<DistanceFinishBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyFinishFlag(LocationEntity& entity) override;

    engine::Handle<engine::Node> distanceIndicatorRoot;
    engine::Handle<engine::ui::Slider> distanceBar;

protected:
    void OnUpdate() override;

private:
    CarEntity* PlayerCar() const;

    Contexts* contexts_ = nullptr;
    engine::ecs::Group<CarEntity>* playerCars_ = nullptr;
    float sessionTimeDistancePercent_ = 0;
    float sessionTimeDistanceCarPos_ = 0;
    bool isShowDistanceIndicator_ = false;
    engine::ecs::ListenerHolder<LocationEntity> holder_;
};

// One side of the duel's counters: the share of the winning distance that its car has covered in the lead.
struct DuelCounter {
    engine::Color colorNoActive;
    engine::Color colorActive;
    engine::Handle<engine::ui::Text> textCounter;
    engine::Handle<engine::Node> backgroundPercent;

    static void Describe(engine::TypeBuilder<DuelCounter>& type);
};

// The duel's two counters, the player's and the rival's: only the car in the lead adds to its own, and the lead's
// counter is lit, with the circle between them in its colour.
class DuelCounterBehaviour final : public engine::Script, public IEventListener, public IGameAnyDistanceListener {
public:
    static void Describe(engine::TypeBuilder<DuelCounterBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyDistance(GameEntity& entity, float value) override;

    engine::Handle<engine::ui::Image> middleCircle;
    DuelCounter player;
    DuelCounter enemy;

private:
    void Update(DuelCounter& counter, bool isActive, float value);

    Contexts* contexts_ = nullptr;
    engine::ecs::ListenerHolder<GameEntity> holder_;
};

// The running mini event on the race screen: its picture, its name and what it changes in the race. A race outside
// a mini event shows none.
class ShowMiniEventPanel final : public engine::Script, public IEventListener, public IGameMiniEventTypeListener {
public:
    static void Describe(engine::TypeBuilder<ShowMiniEventPanel>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnMiniEventType(GameEntity& entity, MiniEventType value) override;

    engine::Handle<engine::Node> miniEventRoot;
    engine::Handle<engine::ui::Image> iconSprite;
    engine::Handle<engine::ui::Text> nameLabel;
    engine::Handle<engine::ui::Text> inGameDescriptionLabel;

private:
    engine::ecs::Ref<GameEntity> event_;
};

enum class MiniEventPanelElementMoveMode { None = 0, In = 1, Out = 2 };

// The mini event's panel slides in as the race screen shows, stays a while and slides out; its button brings it back
// the same way. A slide started during another takes the share of the way that the other had gone.
class MiniEventPanelMoveBehaviour final : public engine::Script {
public:
    explicit MiniEventPanelMoveBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<MiniEventPanelMoveBehaviour>& type);

    void Move(MiniEventPanelElementMoveMode mode);
    void ShowMiniEventPanel_OnClick() { Move(MiniEventPanelElementMoveMode::In); }

    engine::Handle<engine::ui::RectTransform> miniEventPanel;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::Button> showAchievementPanelButton;
    float timeHideMiniEventPanel = 3;

protected:
    void OnEnabled() override { Move(MiniEventPanelElementMoveMode::In); }
    void OnDisabled() override { sequence_.Kill(); }

private:
    void SetButtonUsable(bool usable);

    engine::ui::UiSystem& ui_;
    engine::SequenceHandle sequence_;
};

enum class GamePausePanelElementMoveMode { None = 0, In = 1, Out = 2 };

// A panel of the race screen that slides in and out; a slide started during another takes the share of the way
// that the other had gone.
class BaseGamePausePanelMoveBehaviour : public engine::Script {
public:
    explicit BaseGamePausePanelMoveBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}

    virtual void ShowPanel() = 0;
    virtual void HidePanel() = 0;

    engine::Handle<engine::ui::RectTransform> movePanelRoot;
    engine::Handle<engine::ui::Button> showPanelButton;
    engine::Handle<engine::ui::Button> hidePanelButton;

protected:
    template <class T>
    static void DescribeBase(engine::TypeBuilder<T>& type);
    // Starts the slide to that place; its tween is the element's own.
    virtual engine::SequenceHandle Move(GamePausePanelElementMoveMode mode);
    virtual engine::TweenHandle ElementMove(GamePausePanelElementMoveMode mode, float timeScale) = 0;
    void EditButtonGroup(GamePausePanelElementMoveMode mode, engine::ui::CanvasGroup* group, float duration);

    engine::ui::UiSystem& ui_;
    engine::SequenceHandle sequence_;
};

// The race stands while the player pauses it: game time stops (no race step, no scaled tween, animation or
// particle) and the number keys play no card. The race goes on as it was once the pause ends, or when the race screen
// goes.
class GamePauseBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<GamePauseBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void SetPaused(bool paused);

protected:
    void OnDisabled() override { SetPaused(false); }

private:
    ITimeService* time_ = nullptr;
};

class GamePauseQuestionPanelMoveBehaviour;

// The pause panel of a race: its show button slides it in from the right and pauses the race, its hide button slides
// it back and lets the race go on; showing it always starts with the leave question hidden. Its slides run in real
// time, as the race stands behind it.
class GamePausePanelMoveBehaviour final : public BaseGamePausePanelMoveBehaviour {
public:
    using BaseGamePausePanelMoveBehaviour::BaseGamePausePanelMoveBehaviour;
    static void Describe(engine::TypeBuilder<GamePausePanelMoveBehaviour>& type);

    void ShowPanel() override;
    void HidePanel() override;

    engine::Handle<engine::ui::CanvasGroup> showButtonCanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> hideButtonCanvasGroup;
    engine::Handle<GamePauseBehaviour> gamePause;

protected:
    void OnStarted() override;
    engine::TweenHandle ElementMove(GamePausePanelElementMoveMode mode, float timeScale) override;

private:
    void Slide(GamePausePanelElementMoveMode mode);
    void SwitchActiveButton(bool hidden);

    GamePauseQuestionPanelMoveBehaviour* question_ = nullptr;
};

// The question whether to leave the race, on the pause panel: while it is shown the panel's other buttons fade out.
class GamePauseQuestionPanelMoveBehaviour final : public BaseGamePausePanelMoveBehaviour {
public:
    using BaseGamePausePanelMoveBehaviour::BaseGamePausePanelMoveBehaviour;
    static void Describe(engine::TypeBuilder<GamePauseQuestionPanelMoveBehaviour>& type);

    void ShowPanel() override;
    void HidePanel() override;
    void Clean(bool isStart);

    engine::Handle<engine::ui::CanvasGroup> thisCanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> buttonPanelRoot;

protected:
    void OnStarted() override { HidePanel(); }
    engine::TweenHandle ElementMove(GamePausePanelElementMoveMode mode, float timeScale) override;
};

// Yes on the leave question: the player's car leaves the race, which counts it out, once.
class GamePauseQuestionResultBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<GamePauseQuestionResultBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void YesButton_OnClick();

private:
    Contexts* contexts_ = nullptr;
    AnalyticsService* analytics_ = nullptr;
};

// Leaves the pause panel out of the tutorial's races, which are to be played to their end.
class HideGamePausePanel final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<HideGamePausePanel>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::Node> gamePausePanel;
};

}  // namespace game
