#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "engine/ui/layout.h"
#include "game/core/utilities/bounce_tween_scale.h"
#include "game/core/views/event_listener.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/tween_params.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/game.h"
#include "game/ui/card_and_car_pictures.h"

namespace engine {
class Material;
class Node;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

class CardService;
class TutorialService;

// The icon of the card that the view is bound to.
class CardIconBehaviour final : public BaseCardIconBehaviour, public IEventListener, public ICardCardListener {
public:
    static void Describe(engine::TypeBuilder<CardIconBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnCard(CardEntity& entity, CardType type) override { SetIcon(type); }

private:
    engine::ecs::Ref<CardEntity> card_;
};

// The energy that the card that the view is bound to costs, as it stands: 3, or 2.5 with a discount.
class CardEnergyBehaviour final : public engine::Script, public IEventListener, public IEnergyListener {
public:
    static void Describe(engine::TypeBuilder<CardEnergyBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnEnergy(CardEntity& entity, float value) override;

    engine::Handle<engine::ui::Text> energyCost;

private:
    engine::ecs::Ref<CardEntity> card_;
};

// A card of the player's car in the race: a tap uses it (its energy, its cooldown, its ability), and the button gives
// a bounce that tells whether it went off; it also bounces when the card becomes usable, by energy, the end of its
// cooldown, the race's state or the tutorial's step.
class CardButtonBehaviour final : public engine::Script,
                                  public IEventListener,
                                  public ICarAnyCarEnergyListener,
                                  public IAnyTutorialListener,
                                  public IAnyGameStateListener,
                                  public ICardCooldownRemovedListener {
public:
    explicit CardButtonBehaviour(engine::ui::UiSystem& ui);
    static void Describe(engine::TypeBuilder<CardButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyCarEnergy(CarEntity& entity, float amount) override;
    void OnAnyTutorial(GameEntity& entity, TutorialType tutorialType, TutorialStepInfo step) override;
    void OnAnyGameState(GameEntity& entity, GameState state) override;
    void OnCardCooldownRemoved(CardEntity& entity) override;

    // The button's tap.
    void UseCard();
    // The key that presses the button, shown on the card; nothing for a card out of the keys' reach.
    void ShowKey(const std::string& key);

    engine::Handle<engine::Node> scaleTransform;
    engine::Handle<engine::Node> keyCap;
    engine::Handle<engine::ui::Text> keyLabel;
    ScaleFeedbackData abilityActive;
    ScaleFeedbackData abilityUse;
    ScaleFeedbackData dontUse;
    ScaleFeedbackData backScaleData;

private:
    void UpdateCanUseAbility();
    void Bounce(const ScaleFeedbackData& to);

    BounceTweenScale bounce_;
    engine::ecs::Ref<CardEntity> card_;
    CardService* cards_ = nullptr;
    TutorialService* tutorial_ = nullptr;
    bool isCanUseAbility_ = false;
    bool isCanUseAbilityTemp_ = false;
    engine::ecs::ListenerHolder<CarEntity> carListener_;
    engine::ecs::ListenerHolder<GameEntity> gameListener_;
};

// A card button's look: full colour while the card can be used, fading to grey while it cannot, and a fill that
// empties over the card's cooldown.
class CardCooldownBehaviour final : public engine::Script,
                                    public IEventListener,
                                    public ICardCooldownListener,
                                    public ICardCooldownRemovedListener,
                                    public ICarAnyCarEnergyListener,
                                    public IAnyTutorialListener,
                                    public IAnyGameStateListener {
public:
    explicit CardCooldownBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<CardCooldownBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnCardCooldown(CardEntity& entity, float time) override;
    void OnCardCooldownRemoved(CardEntity& entity) override;
    void OnAnyCarEnergy(CarEntity&, float) override { UpdateGrey(); }
    void OnAnyTutorial(GameEntity&, TutorialType, TutorialStepInfo) override { UpdateGrey(); }
    void OnAnyGameState(GameEntity&, GameState) override { UpdateGrey(); }

    bool isGrayscale() const { return isGrayscale_; }

    engine::Handle<engine::ui::Image> cooldownFill;
    std::string grayscaleMaterial;
    float grayscaleDuration = 0.2f;
    std::vector<engine::Handle<engine::ui::Image>> grayscaledObjects;

private:
    void UpdateGrey();
    void SetGrayscale(bool value);

    engine::ui::UiSystem& ui_;
    engine::ecs::Ref<CardEntity> card_;
    CardService* cards_ = nullptr;
    bool isGrayscale_ = false;
    std::shared_ptr<engine::Material> material_;
    engine::TweenHandle fade_;
    engine::ecs::ListenerHolder<CarEntity> carListener_;
    engine::ecs::ListenerHolder<GameEntity> gameListener_;
};

// A card button while auto battle drives the player's car: it takes no taps and fades, so that the player watches
// the cards being played without reaching for them; it comes back when the player takes the car again.
class CardAutoBattleTriggerBehaviour final : public engine::Script,
                                             public IEventListener,
                                             public IAnyAutoBattleListener,
                                             public IAnyAutoBattleRemovedListener {
public:
    explicit CardAutoBattleTriggerBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<CardAutoBattleTriggerBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyAutoBattle(GameEntity& entity) override { SetVisual(entity.isAutoBattle()); }
    void OnAnyAutoBattleRemoved(GameEntity& entity) override { SetVisual(entity.isAutoBattle()); }

    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::Text> energyCost;
    engine::Handle<engine::ui::Image> cooldownImage;
    std::vector<engine::Handle<engine::ui::Image>> cardImages;

private:
    void SetVisual(bool isAutoBattle);

    engine::ui::UiSystem& ui_;
    engine::ecs::ListenerHolder<GameEntity> gameListener_;
    std::vector<engine::TweenHandle> fades_;
};

// The row of the player's card buttons on the race screen: each card's button takes its place in the row as it
// comes, and the number key of its place (1 the first) presses it, as a tap would.
class GameCardDeckBehaviour final : public engine::Script, public IEventListener, public ICardAnyCardListener {
public:
    static void Describe(engine::TypeBuilder<GameCardDeckBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyCard(CardEntity& entity, CardType type) override;

    engine::Handle<engine::Node> cardsRoot;

protected:
    void OnUpdate() override;

private:
    engine::ecs::ListenerHolder<CardEntity> holder_;
};

// Shrinks the card row about its pivot when its buttons, side by side, are wider than the room that its anchors give,
// so that every card stays whole on screen and clear of the energy bar at any window shape; where they fit the row
// keeps its full size.
class CardRowFitter final : public engine::Script, public engine::ui::LayoutSelfController {
public:
    static void Describe(engine::TypeBuilder<CardRowFitter>& type);

    bool FitSelf(engine::ui::RectTransform& rect, engine::ui::UiSystem& ui) override;
};

// The player's energy: a bar of the exact amount over a bar of whole units, the whole units as a number that
// bounces when it changes, and one separator per unit of the car's maximum, spaced a unit apart again as soon as the
// bar's width changes (a window resized while the race stands paused makes no energy that would space them).
class EnergyAmountBehaviour final : public engine::Script, public IEventListener, public ICarAnyCarEnergyListener {
public:
    explicit EnergyAmountBehaviour(engine::ui::UiSystem& ui);
    static void Describe(engine::TypeBuilder<EnergyAmountBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyCarEnergy(CarEntity& entity, float amount) override;

    engine::Handle<engine::ui::Slider> energyBar;
    engine::Handle<engine::ui::Slider> energyBarWhole;
    engine::Handle<engine::ui::Text> energyAmount;
    engine::Handle<engine::Node> separatorsLayout;
    std::string separatorPrefab;
    engine::Handle<engine::Node> energyAmountRoot;
    engine::Handle<engine::Node> barRoot;
    ScaleFeedbackData toScale;
    ScaleFeedbackData toNormalScale;

protected:
    void OnEnabled() override;
    void OnLateUpdate() override;

private:
    void Show(const CarEntity& car, float amount);
    void LayOutSeparators(unsigned max);
    // Spaces the separators a unit apart over the layout's width now.
    void SpaceSeparators();

    engine::ui::UiSystem& ui_;
    BounceTweenScale bounce_;
    CarContext* cars_ = nullptr;
    int floorValueTemp_ = 0;
    std::vector<engine::Handle<engine::Node>> separators_;
    float spacedWidth_ = 0;  // the layout's width that the separators were last spaced over
    engine::ecs::ListenerHolder<CarEntity> holder_;
};

// The auto-battle switch of the race screen, offered once the game allows it and the player has raced enough: a tap
// hands the player's car to a bot, which drives and plays its cards to the end of the race, and another takes it
// back. It grows in when the screen shows.
class AutoBattleButtonBehaviour final : public engine::Script, public IEventListener {
public:
    explicit AutoBattleButtonBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<AutoBattleButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { game_ = nullptr; }

    // The switch's tap.
    void AutoBattleButton_OnClick();

    engine::Handle<engine::Node> autoBattleRoot;
    ScaleParams tweenParams;
    engine::Handle<engine::ui::Button> autoBattleButton;
    engine::Handle<engine::Node> buttonVisualOff;
    engine::Handle<engine::Node> buttonVisualOn;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ShowVisuals();

    engine::ui::UiSystem& ui_;
    GameContext* game_ = nullptr;
    engine::Connection clicks_;
    engine::TweenHandle grow_;
};

}  // namespace game
