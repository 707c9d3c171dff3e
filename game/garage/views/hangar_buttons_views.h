#pragma once

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/ecs/listener_holder.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "engine/ui/layout.h"
#include "game/core/views/event_listener.h"
#include "game/data/other/button_animation_data.h"
#include "game/model/mission.h"
#include "game/model/proposal.h"
#include "game/model/shell.h"
#include "game/model/ui.h"
#include "game/types/game_state.h"
#include "game/types/shop_type.h"
#include "game/ui/ui_effect_pool.h"

namespace engine {
class Node;
class TweenRunner;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

// The hangar screen's buttons: its tabs, the way to the map (the selected car drives off there first), the league,
// the shop and the collection, and the tutorial steps these taps mark. A tab already open is not opened again.
class HangarButtonsBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<HangarButtonsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    void SetHangarMainState();
    void SetHangarCardsState();
    void SetHangarCarsState();
    void SetHangarCarsDustingState();
    void SetLeaguesState();
    void ShowMap();
    void ShowBank();
    void ShowCollection();
    void ExitCollection();
    void ShowSettings();
    void HangarEnterButtonEvent();
    void HangarTabCarEvent();
    void CreateLeagueButtonEventEntity();
    void CreateLeagueSelectModeEventEntity();

private:
    GameState CurrentState() const;
    // False when the game is in that state already.
    bool SetState(GameState state);
    void TutorialStep(const char* step);

    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
};

// The garage's coins and gems counters: a tap opens the shop on that currency's packs.
class HangarCurrencyCountersBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<HangarCurrencyCountersBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void ShowBankCoins();
    void ShowBankGems();

private:
    void ShowBank(ShopType page, const char* placement);

    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
};

// Lays a screen out as if the window were at least `minimumWidth` reference units wide and shrinks it to fit, so that
// a screen arranged for wide windows keeps its arrangement, a little smaller, on narrower ones.
class ScreenMinimumWidthFitter final : public engine::Script, public engine::ui::LayoutSelfController {
public:
    static void Describe(engine::TypeBuilder<ScreenMinimumWidthFitter>& type);

    bool FitSelf(engine::ui::RectTransform& rect, engine::ui::UiSystem& ui) override;

    float minimumWidth = 1920;
};

// A light behind the cars tab's take-apart button while the garage holds more cars than it has places: taking one
// apart is how the others find room.
class HangarDustButtonVfxBehaviour final : public engine::Script,
                                           public IEventListener,
                                           public IShellAnyShellListener,
                                           public IShellAnyShellRemovedListener,
                                           public IAnyEmptyShellsCountListener {
public:
    static void Describe(engine::TypeBuilder<HangarDustButtonVfxBehaviour>& type);

    void OnCreated() override;
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyShell(ShellEntity& entity, Shell value) override { Update(); }
    void OnAnyShellRemoved(ShellEntity& entity) override { Update(); }
    void OnAnyEmptyShellsCount(ShellEntity& entity, std::int32_t count) override { Update(); }

    engine::Handle<engine::Node> vfxRoot;

private:
    void Update();
    void ReturnEffect();

    UiEffectPool effect_;
    engine::Handle<engine::Node> shown_;
    engine::ecs::ListenerHolder<ShellEntity> holder_;
    engine::ecs::Group<ShellEntity>* redundant_ = nullptr;
};

// The take-apart button can be pressed only while a stored car stands in the list: with none, its greyed face covers
// it, so that the player sees at once that there is nothing to take apart.
class HangarDustButtonAvailabilityBehaviour final : public engine::Script,
                                                    public IEventListener,
                                                    public IShellAnyShellListener,
                                                    public IShellAnyShellRemovedListener,
                                                    public IAnyEmptyShellsCountListener {
public:
    static void Describe(engine::TypeBuilder<HangarDustButtonAvailabilityBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyShell(ShellEntity&, Shell) override { Update(); }
    void OnAnyShellRemoved(ShellEntity&) override { Update(); }
    void OnAnyEmptyShellsCount(ShellEntity&, std::int32_t) override { Update(); }

    engine::Handle<engine::ui::Button> dustButton;
    engine::Handle<engine::Node> greyedFace;

private:
    void Update();

    engine::ecs::ListenerHolder<ShellEntity> holder_;
    engine::ecs::Group<ShellEntity>* stored_ = nullptr;
};

// The daily missions' button hops in place now and then, pausing between hops as long as its kind of button does.
class MissionsButtonActiveBehaviour final : public engine::Script {
public:
    explicit MissionsButtonActiveBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<MissionsButtonActiveBehaviour>& type);

    ButtonAnimationData::ButtonType buttonType = ButtonAnimationData::ButtonType::MissionsActive;
    engine::Handle<engine::ui::RectTransform> rect;

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::TweenRunner& tweens_;
    engine::SequenceHandle hops_;
};

// A pattern behind the garage that drifts down without end, one tile every two seconds.
class PatternMovementBehaviour final : public engine::Script {
public:
    explicit PatternMovementBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<PatternMovementBehaviour>& type);

    engine::Handle<engine::ui::Image> pattern;

protected:
    void OnStarted() override;

private:
    engine::TweenRunner& tweens_;
};

// The daily missions' button looks lit while a mission, or the missions' chest, waits to be claimed.
class MissionsButtonVisualBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<MissionsButtonVisualBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::Node> activeRoot;
    engine::Handle<engine::Node> inactiveRoot;
};

// The garage's online race: locked, with the number of map races still to win, until the player has won enough of
// them; then a tap starts an online race through its checks (the network, the garage's size, the player's name and
// the empty card places).
class HangarOnlineRaceButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<HangarOnlineRaceButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void OnlineButton_OnClick();

    engine::Handle<engine::Node> activeButtonOnlineRoot;
    engine::Handle<engine::Node> inactiveButtonOnlineRoot;
    engine::Handle<engine::ui::Text> raceCountToUnlockOnline;
    // The words after the count, "more map win" or "more map wins".
    engine::Handle<engine::ui::Text> raceCountCaption;
    engine::Handle<engine::ui::Button> buttonOnline;

protected:
    void OnEnabled() override;
    void OnDisabled() override { clicks_.Disconnect(); }

private:
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::Connection clicks_;
};

// The online race button's ribbon while the day's first online win still pays its extra coins.
class HangarOnlineRaceButtonDailyWinBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<HangarOnlineRaceButtonDailyWinBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::Node> firstWinRoot;
};

// The garage's offer button, bound to its proposal: a tap opens the starter pack's popup when the button proposes the
// starter pack, and otherwise the shop on its offers.
class OfferButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<OfferButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { proposal_.Reset(); }
    void OfferButton_OnClick();

    engine::Handle<engine::ui::Button> offerButton;

protected:
    void OnEnabled() override;
    void OnDisabled() override { clicks_.Disconnect(); }

private:
    engine::ecs::Ref<ProposalEntity> proposal_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::Connection clicks_;
};

// The column of the garage's buttons that come and go: the daily missions' button is put first, the offers' after
// whatever the column already shows.
class ProposalButtonHandlerBehaviour final : public engine::Script,
                                             public IEventListener,
                                             public IMissionAnyButtonListener,
                                             public IProposalAnyButtonListener {
public:
    static void Describe(engine::TypeBuilder<ProposalButtonHandlerBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyButton(MissionEntity& entity) override;
    void OnAnyButton(ProposalEntity& entity) override;

    engine::Handle<engine::Node> buttonRoot;

private:
    engine::ecs::ListenerHolder<MissionEntity> missionButtonListener_;
    engine::ecs::ListenerHolder<ProposalEntity> proposalButtonListener_;
};

// Where the garage's mini-event button stands; the mini-event popup, which names the event too, is not a button.
class ProposalMiniEventsButtonHandlerBehaviour final : public engine::Script,
                                                       public IEventListener,
                                                       public IUiAnyMiniEventTypeListener {
public:
    static void Describe(engine::TypeBuilder<ProposalMiniEventsButtonHandlerBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { miniEventsButtonListener_.Destroy(); }
    void OnAnyMiniEventType(UiEntity& entity, MiniEventType value) override;

    engine::Handle<engine::Node> buttonRoot;

private:
    engine::ecs::ListenerHolder<UiEntity> miniEventsButtonListener_;
};

void RegisterHangarButtonScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
