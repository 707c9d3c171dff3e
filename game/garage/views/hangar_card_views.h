#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "engine/ui/pointer.h"
#include "game/core/views/event_listener.h"
#include "game/data/other/tween_params.h"
#include "game/garage/views/game_state_views.h"
#include "game/model/card.h"
#include "game/model/game.h"
#include "game/model/perk.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"
#include "game/ui/active_in_scroll_behaviour.h"
#include "game/ui/arrowed_bubble.h"
#include "game/ui/card_and_car_pictures.h"
#include "game/ui/ui_effect_pool.h"

namespace engine::ecs {
template <class E>
class Group;
}
namespace engine {
class Canvas;
class Material;
class Node;
class Template;
}  // namespace engine
namespace engine::ui {
class Image;
class LayoutElement;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

class Contexts;
class Services;
struct Slot;

// A hangar card's frame in the colours of its rarity.
class CardBorderBehaviour : public BaseCardBorderBehaviour, public IEventListener, public ICardCardListener {
public:
    static void Describe(engine::TypeBuilder<CardBorderBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnCard(CardEntity&, CardType type) override { SetBorderColor(type); }

protected:
    // Follows the card's kind and shows the one it has.
    void Listen(engine::ecs::Ref<CardEntity> card);

private:
    engine::ecs::Ref<CardEntity> card_;
};

// A hangar card's words or picture of its kind. It follows the card as the card gets or changes its kind (an event
// heard for every card, answered for its own); a place without a card keeps what its template shows. The card
// popup's forms show the card that the popup handles, at once.
class CardKindBehaviour : public engine::Script, public IEventListener, public ICardAnyCardListener {
public:
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyCard(CardEntity& entity, CardType type) override;

protected:
    // Listens for the card's kind; when `showNow`, shows the kind it has.
    void Listen(engine::ecs::Ref<CardEntity> card, const ViewServices& game, bool showNow);
    virtual void Show(CardType type) = 0;

private:
    engine::ecs::Ref<CardEntity> card_;
    engine::ecs::ListenerHolder<CardEntity> holder_;
};

// The card's title.
class CardNameBehaviour : public CardKindBehaviour {
public:
    static void Describe(engine::TypeBuilder<CardNameBehaviour>& type);
    engine::Handle<engine::ui::Text> cardName;

protected:
    void Show(CardType type) override;
};

// What the card does, in a sentence.
class CardDescriptionBehaviour : public CardKindBehaviour {
public:
    static void Describe(engine::TypeBuilder<CardDescriptionBehaviour>& type);
    engine::Handle<engine::ui::Text> cardDescription;

protected:
    void Show(CardType type) override;
};

// The card's class, by the icon of the car class whose cars play the card one energy cheaper and in words by the name
// that the missions count the card's class by.
class CardClassBehaviour : public CardKindBehaviour {
public:
    static void Describe(engine::TypeBuilder<CardClassBehaviour>& type);
    engine::Handle<engine::ui::Image> classIcon;
    // The card's class and what it does for the card's cost: a car of its class plays it for less energy.
    engine::Handle<engine::ui::Text> classEnergy;

protected:
    void Show(CardType type) override;
};

// The card's rarity by name, in the rarity's colour.
class CardRarityBehaviour : public CardKindBehaviour {
public:
    static void Describe(engine::TypeBuilder<CardRarityBehaviour>& type);
    engine::Handle<engine::ui::Text> label;

protected:
    void Show(CardType type) override;
};

// A card's energy cost in the colour of a discount, with a glow behind it, while the card's class is that of the
// selected slot's car.
class CardClassEnergyBehaviour : public engine::Script,
                                 public IEventListener,
                                 public IClassEnergyDecreaseListener,
                                 public IClassEnergyDecreaseRemovedListener {
public:
    static void Describe(engine::TypeBuilder<CardClassEnergyBehaviour>& type);

    void OnCreated() override;
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnClassEnergyDecrease(CardEntity& entity, float value) override;
    void OnClassEnergyDecreaseRemoved(CardEntity& entity) override { ShowNotReduced(); }

    engine::Handle<engine::ui::Text> energy;

protected:
    // Listens to the card's discount and shows the one it has.
    void Listen(engine::ecs::Ref<CardEntity> card);

private:
    void ShowNotReduced();

    engine::ecs::Ref<CardEntity> card_;
    UiEffectPool glowPool_;
    engine::Handle<engine::Node> glow_;
};

// The copies of a card held against those its next level needs, counted up on a bar as "3/10", or "MAX" at the top
// level; the objects of the state it is in (short of copies, enough to upgrade, top level) show with it.
class CardUpgradeBarBehaviour : public engine::Script, public IEventListener, public ICardQuantityListener {
public:
    enum class CardQuantityState { Regular = 0, Upgrade = 1, MaxLevel = 2 };
    struct UpgradeBar {
        engine::Handle<engine::ui::Slider> bar;
        engine::Handle<engine::ui::Text> count;
        static void Describe(engine::TypeBuilder<UpgradeBar>& type);
    };

    explicit CardUpgradeBarBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<CardUpgradeBarBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnDisabled() override;
    void OnQuantity(CardEntity& entity, std::int32_t value, std::int32_t maxValue) override;

    std::map<CardQuantityState, std::vector<StateDependentObject>> stateDependentObjectsDictionary;
    std::vector<UpgradeBar> upgradeBars;
    float duration = 0.25f;

protected:
    // Listens to the card's copies. The bar starts at the copies held: a pooled view does not count up from those of
    // the card it showed before.
    void Listen(engine::ecs::Ref<CardEntity> card, const ViewServices& game);

private:
    void SetValue(int maxValue);

    engine::ui::UiSystem& ui_;
    engine::ecs::Ref<CardEntity> card_;
    Services* services_ = nullptr;
    float currentValue_ = 0;
    engine::TweenHandle valueTween_;
};

void Describe(engine::TypeBuilder<CardUpgradeBarBehaviour::CardQuantityState>& type);

// The level a hangar card plays at, as "lvl 3". A built-in card of a shell, in a slot, in the garage's list or for
// sale, follows its shell's level.
class CardLevelBehaviour final : public engine::Script,
                                 public IEventListener,
                                 public ICardLevelListener,
                                 public IShellLevelListener {
public:
    static void Describe(engine::TypeBuilder<CardLevelBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLevel(CardEntity& entity, std::int32_t value) override;
    void OnLevel(ShellEntity& entity, std::int32_t value) override;

    engine::Handle<engine::ui::Text> cardLevel;

private:
    engine::ecs::Ref<CardEntity> card_;
    engine::ecs::Ref<ShellEntity> shell_;
};

// A deck place's face: the card placed in it, the empty place, or the lock of a place still closed.
class CardEmptyBehaviour final : public engine::Script,
                                 public IEventListener,
                                 public ICardAnyCardListener,
                                 public ICardAnyCardRemovedListener {
public:
    static void Describe(engine::TypeBuilder<CardEmptyBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyCard(CardEntity& entity, CardType type) override;
    void OnAnyCardRemoved(CardEntity& entity) override;

    engine::Handle<engine::Node> root;
    engine::Handle<engine::Node> emptyRoot;
    engine::Handle<engine::Node> lockRoot;

private:
    void ShowLocked();

    engine::ecs::Ref<CardEntity> card_;
    engine::ecs::ListenerHolder<CardEntity> holder_;
};

// A scroll card that the selected slot may not take, its shell carrying it already, is shown in grey.
class CardUnavailableBehaviour final : public engine::Script,
                                       public IEventListener,
                                       public ICardAnyUnavailableListener,
                                       public ICardAnyUnavailableRemovedListener {
public:
    explicit CardUnavailableBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<CardUnavailableBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyUnavailable(CardEntity& entity) override;
    void OnAnyUnavailableRemoved(CardEntity& entity) override;

    std::vector<engine::Handle<engine::ui::Image>> grayscaledObjects;
    std::string grayscaleMaterial;

private:
    void SetGrey(bool grey);

    engine::ui::UiSystem& ui_;
    engine::ecs::Ref<CardEntity> card_;
    engine::ecs::ListenerHolder<CardEntity> holder_;
};

// The selected card stands over its neighbours and shows its action buttons: those it can use, or what tells it
// cannot.
class CardSelectedBehaviour final : public engine::Script,
                                    public IEventListener,
                                    public ICardAnySelectedListener,
                                    public ICardAnySelectedRemovedListener {
public:
    static void Describe(engine::TypeBuilder<CardSelectedBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnySelected(CardEntity& entity) override;
    void OnAnySelectedRemoved(CardEntity& entity) override;

    // Sorts the selected card on its own, over its neighbours.
    engine::Handle<engine::Canvas> canvas;
    std::vector<engine::Handle<engine::Node>> selectedObjects;
    std::vector<engine::Handle<engine::Node>> selectedRemovedObjects;
    std::vector<engine::Handle<engine::Node>> availableObjects;
    std::vector<engine::Handle<engine::Node>> unavailableObjects;

private:
    void SelectCard(bool isSelected);

    engine::ecs::Ref<CardEntity> card_;
    engine::ecs::ListenerHolder<CardEntity> holder_;
};

// The card's look in each game state: objects of its template shown or hidden per state. Back on the garage's front
// the card is let go, and a card still selected keeps the look it has.
class CardGameStateBehaviour final : public GameStateSwitchedBehaviour {
public:
    static void Describe(engine::TypeBuilder<CardGameStateBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;

    std::map<GameState, std::vector<StateDependentObject>> stateDependentObjectsDictionary;

protected:
    void Apply(GameState state, bool animated) override;

private:
    engine::ecs::Ref<CardEntity> card_;
};

// A selected card stands out of its row: its face rises by `offset` and sinks back as it is let go.
class CardGameStatePositionBehaviour final : public engine::Script,
                                             public IEventListener,
                                             public ICardAnySelectedListener,
                                             public ICardAnySelectedRemovedListener {
public:
    static void Describe(engine::TypeBuilder<CardGameStatePositionBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnySelected(CardEntity& entity) override;
    void OnAnySelectedRemoved(CardEntity& entity) override;

    std::vector<engine::Handle<engine::ui::RectTransform>> roots;
    float offset = 0;

private:
    engine::ecs::Ref<CardEntity> card_;
    engine::ecs::ListenerHolder<CardEntity> holder_;
};

// A selected card grows out of its row, its face taking the selected size; let go, or given to another card, it takes
// its row's size again. The rectangles are sized themselves, so the card grows in a grid of fixed cells too.
class CardGameStateScaleBehaviour final : public engine::Script,
                                          public IEventListener,
                                          public ICardAnySelectedListener,
                                          public ICardAnySelectedRemovedListener {
public:
    static void Describe(engine::TypeBuilder<CardGameStateScaleBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnySelected(CardEntity& entity) override;
    void OnAnySelectedRemoved(CardEntity& entity) override;
    // Every rectangle takes the size, and every layout element the preferred height.
    void ScaleCard(engine::Vec2 size);

    std::vector<engine::Handle<engine::ui::LayoutElement>> layouts;
    std::vector<engine::Handle<engine::ui::RectTransform>> rects;
    engine::Vec2 unselectedScale{0, 0};
    engine::Vec2 selectedScale{0, 0};

private:
    engine::ecs::Ref<CardEntity> card_;
    engine::ecs::ListenerHolder<CardEntity> holder_;
};

// A tap on a card: selects or unselects it, or, while another card waits to be placed, completes or drops that move.
class CardSelectButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CardSelectButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void SelectCard();

private:
    void TryUseCard();
    void SlotCardCandidateAction(CardEntity& useCandidate);
    void ScrollCardCandidateAction(CardEntity& useCandidate);
    Slot* SelectedSlot() const;

    engine::ecs::Ref<CardEntity> card_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    std::shared_ptr<engine::ecs::Group<CardEntity>> availableCards_;
};

// The use button of a scroll card: the card asks to go into the selected slot's deck. While the slot's car has no
// card place open yet, the card does not wait for one: a bubble over the button says that places open as the car
// levels up.
class CardUseButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CardUseButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { bubble_.GiveBack(); }
    void UseCard();

    // Where the bubble stands that says why a card cannot go in yet, and its template.
    engine::Handle<engine::Node> bubbleRoot;
    const engine::Template* bubblePrefab = nullptr;

private:
    bool SelectedSlotHasOpenPlace();

    engine::ecs::Ref<CardEntity> card_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    std::shared_ptr<engine::ecs::Group<CardEntity>> deckPlaces_;
    std::vector<engine::ecs::Ref<CardEntity>> buffer_;
    ArrowedBubbleHint bubble_;
};

// The button of an empty deck place: the place asks to be filled from the scroll, which the garage's front opens.
class CardEmptyButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CardEmptyButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void TriggerEmptyCard();

private:
    engine::ecs::Ref<CardEntity> card_;
    Contexts* contexts_ = nullptr;
    std::shared_ptr<engine::ecs::Group<CardEntity>> availableCards_;
};

// The remove button of a filled deck place: the card goes back to the scroll.
class CardDeleteButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CardDeleteButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void DeleteCardFromSlot();

private:
    engine::ecs::Ref<CardEntity> card_;
    Services* services_ = nullptr;
};

// The card waiting to be placed rises above its neighbours and shows its waiting marks.
class CardUseCandidateBehaviour final : public engine::Script,
                                        public IEventListener,
                                        public IAnyUseCandidateListener,
                                        public IAnyUseCandidateRemovedListener {
public:
    static void Describe(engine::TypeBuilder<CardUseCandidateBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyUseCandidate(CardEntity& entity) override;
    void OnAnyUseCandidateRemoved(CardEntity& entity) override;

    // Sorts the waiting card on its own, over its neighbours.
    engine::Handle<engine::Canvas> canvas;
    std::vector<engine::Handle<engine::Node>> useCandidateObjects;
    std::vector<engine::Handle<engine::Node>> useCandidateRemovedObjects;

private:
    void HighlightCard(bool isHighlighted);

    engine::ecs::Ref<CardEntity> card_;
    engine::ecs::ListenerHolder<CardEntity> holder_;
};

// A card that may take the waiting card's place wobbles and grows until the move ends.
class CardRemoveCandidateBehaviour final : public engine::Script,
                                           public IEventListener,
                                           public IRemoveCandidateListener,
                                           public IRemoveCandidateRemovedListener {
public:
    explicit CardRemoveCandidateBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<CardRemoveCandidateBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnRemoveCandidate(CardEntity& entity) override;
    void OnRemoveCandidateRemoved(CardEntity& entity) override;

    engine::Handle<engine::Node> shakeTransform;
    float shakeStrength = 4;
    float shakeDuration = 0.2f;
    float scale = 1.05f;
    float scaleDuration = 0.15f;

private:
    engine::ui::UiSystem& ui_;
    engine::ecs::Ref<CardEntity> card_;
    engine::SequenceHandle shake_;
};

// The "+" of an empty deck place wobbles now and then, asking for a card.
class EmptyCardAnimationIdleBehaviour final : public engine::Script {
public:
    explicit EmptyCardAnimationIdleBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<EmptyCardAnimationIdleBehaviour>& type);

    void OnStarted() override;
    void OnDestroyed() override;

    engine::Handle<engine::Node> openSlot;
    float prependInterval = 2;
    int countShake = 2;
    float shakeStrength = 8;
    float shakeDuration = 0.2f;
    float scale = 1;
    float scaleDuration = 0.2f;

private:
    engine::ui::UiSystem& ui_;
    engine::SequenceHandle sequence_;
};

// The scroll's cards in their place: those the slot may take first, cheapest first and then by title, the grey ones
// after them.
class CardsScrollViewBehaviour final : public engine::Script,
                                       public IEventListener,
                                       public ICardAnyCardListener,
                                       public ICardAnyUnavailableListener,
                                       public ICardAnyUnavailableRemovedListener {
public:
    static void Describe(engine::TypeBuilder<CardsScrollViewBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyCard(CardEntity& entity, CardType) override { SetCardParent(entity); }
    void OnAnyUnavailable(CardEntity& entity) override { SetCardParent(entity); }
    void OnAnyUnavailableRemoved(CardEntity& entity) override { SetCardParent(entity); }

    engine::Handle<engine::Node> root;

private:
    void SetCardParent(CardEntity& entity);
    // Gives the listed cards their places in the order above; cards that stand in it already stay where they are.
    void Order();
    void AppendOrdered(engine::ecs::Group<CardEntity>& cards);

    std::shared_ptr<engine::ecs::Group<CardEntity>> availableCards_;
    std::shared_ptr<engine::ecs::Group<CardEntity>> unavailableCards_;
    std::vector<engine::ecs::Ref<CardEntity>> buffer_;
    std::vector<engine::ecs::Ref<CardEntity>> ordered_;
    engine::ecs::ListenerHolder<CardEntity> holder_;
};

class CardActiveInScrollBehaviour;

// The card list's places while the player is busy with it: a card that leaves the list (into the car) keeps its room,
// empty, so that a quick second tap lands on the card that the player saw there; once no tap has come for
// `settleTime` seconds the list closes up. A card that comes into the list, or a new order of its cards, closes it up
// at once. It stands on the list's content, the parent of the cards' views.
class CardsScrollSettleBehaviour final : public engine::Script {
public:
    explicit CardsScrollSettleBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<CardsScrollSettleBehaviour>& type);

    // The list that a card's view stands in, when it holds places.
    static CardsScrollSettleBehaviour* Of(const engine::Node& cardView);

    // Keeps the leaving card's room until the list settles.
    void Hold(CardActiveInScrollBehaviour& leaving);
    void CloseUp();
    void OnUpdate() override;
    void OnDisabled() override { CloseUp(); }

    float settleTime = 1;

private:
    void WaitForQuiet();

    engine::ui::UiSystem& ui_;
    std::vector<engine::Handle<CardActiveInScrollBehaviour>> held_;
    engine::TweenHandle quiet_;
};

// A card grows into its list in turn when it gets its place, and takes no room while it has none. Once it has grown
// in, it stands as it is when only its place's number changes, so that a card in sight is never folded away under a
// tap; when it leaves a list that holds places, its room stays, empty, until the list closes up.
class CardActiveInScrollBehaviour final : public ActiveInScrollBehaviour,
                                          public IEventListener,
                                          public ICardActiveInScrollListener,
                                          public ICardActiveInScrollRemovedListener {
public:
    explicit CardActiveInScrollBehaviour(engine::ui::UiSystem& ui);
    static void Describe(engine::TypeBuilder<CardActiveInScrollBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnActiveInScroll(CardEntity&, std::int32_t index) override;
    void OnActiveInScrollRemoved(CardEntity&) override;
    // The list closes up: the room kept since the card left goes.
    void GiveUpRoom();

private:
    enum class Room { None, Taken, Held };

    engine::ecs::Ref<CardEntity> card_;
    Room room_ = Room::None;
};

// The words the scroll shows when the slot's deck holds every card the player has.
class CardsEmptyScrollViewBehaviour final : public engine::Script,
                                            public IEventListener,
                                            public IEmptyCardsScrollListener,
                                            public IEmptyCardsScrollRemovedListener {
public:
    static void Describe(engine::TypeBuilder<CardsEmptyScrollViewBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnEmptyCardsScroll(UiEntity&) override { Show(true); }
    void OnEmptyCardsScrollRemoved(UiEntity&) override { Show(false); }

    engine::Handle<engine::Node> noCardsLabel;

private:
    void Show(bool shown);

    engine::ecs::Ref<UiEntity> screen_;
};

// The card list brings a tapped card, or the one the tutorial points at, into view, and goes back to its top with
// every change of the game's state.
class SnapToSelectedCardBehaviour final : public engine::Script,
                                          public IEventListener,
                                          public ICardAnySelectedListener,
                                          public IAnyGameStateListener,
                                          public IAnyTutorialHighlightListener {
public:
    explicit SnapToSelectedCardBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<SnapToSelectedCardBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnySelected(CardEntity& entity) override { TryToScrollToCard(entity); }
    void OnAnyTutorialHighlight(CardEntity& entity) override { TryToScrollToCard(entity); }
    void OnAnyGameState(GameEntity& entity, GameState state) override;

    engine::Handle<engine::ui::ScrollRect> rect;
    engine::Handle<engine::ui::RectTransform> cardsRoot;
    float snapTime = 0.15f;

private:
    void TryToScrollToCard(CardEntity& card);
    void ScrollTo(float position);

    engine::ui::UiSystem& ui_;
    engine::ecs::ListenerHolder<CardEntity> cardListener_;
    engine::ecs::ListenerHolder<GameEntity> gameListener_;
};

// Scrolling the card list, or tapping beside its cards, lets go of the selected card; while a tutorial runs only a tap
// does.
class CardsScrollDragBehaviour final : public engine::Script, public engine::ui::PointerHandler {
public:
    static void Describe(engine::TypeBuilder<CardsScrollDragBehaviour>& type);

    unsigned pointerEvents() const override { return kBeginDrag | kClick; }
    void OnBeginDrag(const engine::ui::PointerEvent& event) override;
    void OnPointerClick(const engine::ui::PointerEvent& event) override;
};

// The card list holds still while one of its cards waits to be placed in the deck.
class DisableDraggingBehaviour final : public engine::Script,
                                       public IEventListener,
                                       public IAnyUseCandidateListener,
                                       public IAnyUseCandidateRemovedListener {
public:
    static void Describe(engine::TypeBuilder<DisableDraggingBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { cardListener_.Destroy(); }
    void OnAnyUseCandidate(CardEntity& entity) override;
    void OnAnyUseCandidateRemoved(CardEntity& entity) override;

    engine::Handle<engine::ui::ScrollRect> cardScroll;

private:
    engine::ecs::ListenerHolder<CardEntity> cardListener_;
};

// A card's "new" mark until the player first taps it, which stores that the card was seen. While the garage's list
// shows a new spare card where the player can read it, the card is counted among those in sight, which lose the mark
// as the list closes.
class CardNewNotificationBehaviour final : public engine::Script,
                                           public IEventListener,
                                           public ICardNewListener,
                                           public ICardNewRemovedListener {
public:
    static void Describe(engine::TypeBuilder<CardNewNotificationBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnNew(CardEntity&) override { Show(true); }
    void OnNewRemoved(CardEntity&) override { Show(false); }
    void OnUpdate() override;
    void RemoveNewNotification();

    engine::Handle<engine::Node> newAlert;

private:
    void Show(bool shown);

    engine::ecs::Ref<CardEntity> card_;
    GameContext* game_ = nullptr;
    Services* services_ = nullptr;
    bool readableBefore_ = false;  // in the last frame
};

// The info button of a scroll card or a deck card: opens the card's popup, where it can be upgraded; that of a card
// built into a car opens the built-in card's popup, which shows it at the car's level.
class CardInfoButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CardInfoButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void ShowCardInfo();
    void ShowShellCardInfo();

private:
    void OpenPopup(PopupType type);

    engine::ecs::Ref<CardEntity> card_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
};

// The card popup's rows of features, placed in the popup as they come.
class CardFeaturesLayoutBehaviour final : public engine::Script,
                                          public IEventListener,
                                          public ICardAnyUiHandlerListener {
public:
    static void Describe(engine::TypeBuilder<CardFeaturesLayoutBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyUiHandler(CardEntity& entity, engine::ecs::Ref<UiEntity> handler) override;

    engine::Handle<engine::Node> root;

private:
    engine::ecs::Ref<UiEntity> popup_;
    engine::ecs::Ref<CardEntity> card_;
};

// A feature row's icon and name, from the feature's kind.
class CardFeatureNameBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CardFeatureNameBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::ui::Text> cardFeatureName;
};

class CardFeatureIconBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CardFeatureIconBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::ui::Image> icon;
};

// A feature row's value at the card's own level and at the next, as "3 x 12.5 m".
class CardFeatureValuesBehaviour final : public engine::Script, public IEventListener, public ICardLevelListener {
public:
    static void Describe(engine::TypeBuilder<CardFeatureValuesBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLevel(CardEntity& entity, std::int32_t value) override;

    engine::Handle<engine::ui::Text> current;
    engine::Handle<engine::ui::Text> next;

private:
    engine::ecs::Ref<CardEntity> feature_;
    engine::ecs::Ref<CardEntity> card_;
};

// A star on a card that a perk of the selected slot's car makes better, in the colour of the rarest such perk, and,
// where the card is shown in full, the words of those perks beside it. It is worked out again as the card or the
// selected car changes, and goes when no slot is selected.
class CardPerkStarBehaviour : public engine::Script,
                              public IEventListener,
                              public ICardCardListener,
                              public IAnyPerkListener,
                              public ISlotAnySelectedRemovedListener,
                              public IShellAnyShellListener {
public:
    static void Describe(engine::TypeBuilder<CardPerkStarBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnCard(CardEntity& entity, CardType type) override { RefreshPerkStar(); }
    void OnAnyPerk(PerkEntity& entity, PerkType type, const IPerk* perk) override;
    void OnAnySelectedRemoved(SlotEntity& entity) override { ResetStar(); }
    void OnAnyShell(ShellEntity& entity, Shell value) override;
    void ResetStar();
    void RefreshPerkStar();

    engine::Handle<engine::ui::Image> star;
    // The perks' own words, one a line (none on a card in a row, whose star alone shows).
    engine::Handle<engine::ui::Text> perkWords;

protected:
    void Listen(engine::ecs::Ref<CardEntity> card, const ViewServices& game);

private:
    bool Improves(const PerkEntity& holder, const IPerk& perk) const;

    engine::ecs::Ref<CardEntity> card_;
    std::vector<std::string> words_;
    SlotContext* slots_ = nullptr;
    engine::ecs::Group<PerkEntity>* perks_ = nullptr;
    engine::ecs::ListenerHolder<PerkEntity> perkListener_;
    engine::ecs::ListenerHolder<SlotEntity> slotListener_;
    engine::ecs::ListenerHolder<ShellEntity> shellListener_;
    RarityType affectedPerkRarity_ = RarityType::Common;
};

// The marks of a feature row that point out what the next level brings: shown while the card's next level improves
// the feature, by what the card's copies allow (short of the upgrade, or enough for it). Below the last level, a row
// that the next level leaves as it reads shows its own marks instead, so that its lone value does not read as a next
// value gone missing.
class CardFeatureNextValueBehaviour final : public engine::Script, public IEventListener, public ICardQuantityListener {
public:
    using CardQuantityState = CardUpgradeBarBehaviour::CardQuantityState;
    static void Describe(engine::TypeBuilder<CardFeatureNextValueBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnQuantity(CardEntity& entity, std::int32_t value, std::int32_t maxValue) override;

    std::map<CardQuantityState, std::vector<StateDependentObject>> stateDependentObjectsDictionary;
    std::vector<engine::Handle<engine::Node>> unchangedObjects;

private:
    engine::ecs::Ref<CardEntity> feature_;
    engine::ecs::Ref<CardEntity> card_;
};

// The words of a feature's value: the count of items when it has one, then the value to one decimal and its unit.
std::string CardFeatureValueText(int quantity, float value, const std::string& unit);

void RegisterHangarCardScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
