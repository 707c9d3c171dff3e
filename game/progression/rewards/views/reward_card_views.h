#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/reward_screen_data.h"
#include "game/model/card.h"
#include "game/ui/card_and_car_pictures.h"

namespace engine {
class Node;
class TweenRunner;
class TypeRegistry;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

class SoundService;
class VfxService;
struct BaseRewardCardResult;

// The rewards screen's places for cards: the card on show flies to its mark in the middle; the grid's cars get a row
// of their own above the rest.
class RewardCardAppearBehaviour final : public engine::Script,
                                        public IEventListener,
                                        public IAnyRewardCardResultListener {
public:
    static void Describe(engine::TypeBuilder<RewardCardAppearBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyRewardCardResult(CardEntity& entity, std::shared_ptr<BaseRewardCardResult> value) override;

    engine::Handle<engine::Node> bigCardRoot;
    engine::Handle<engine::Node> smallCardRoot;
    engine::Handle<engine::Node> smallShellRoot;
    engine::Handle<engine::Node> flightTarget;

private:
    engine::ecs::ListenerHolder<CardEntity> holder_;
};

// The card on show leaves the chest in an arc, grows on its way, turns over to show its face, lands with a squash,
// rings its sound and shines. A tap on the way lands it at once.
class RewardCardMovePointBehaviour final : public engine::Script,
                                           public IEventListener,
                                           public ICardPointTargetListener,
                                           public IRewardCardShowFastListener {
public:
    explicit RewardCardMovePointBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<RewardCardMovePointBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnPointTarget(CardEntity& entity, engine::Vec3 value) override;
    void OnRewardCardShowFast(CardEntity& entity) override;

    engine::Handle<engine::Node> frontShirtRoot;
    engine::Handle<engine::Node> rotateRoot;

private:
    void Turn(float rest);
    void TurnByTurns(const RewardScreenData::RewardRotation& rotation, float duration);
    void TurnBySpeed(const RewardScreenData::RewardRotation& rotation);
    void Landed();
    void Settle();
    void ShowFace();
    void SetTurn(float degrees);

    engine::TweenRunner& tweens_;
    engine::ecs::Ref<CardEntity> card_;
    Contexts* contexts_ = nullptr;
    SoundService* sound_ = nullptr;
    VfxService* vfx_ = nullptr;
    std::vector<engine::TweenHandle> running_;
    bool isTurning_ = false;
    bool hasLanded_ = false;
    bool hasSettled_ = false;
};

// The card's words pop in one after the other once it has settled; then its info counts as shown.
class RewardCardSequenceInfoBehaviour final : public engine::Script,
                                              public IEventListener,
                                              public ICardPointTargetRemovedListener,
                                              public IRewardCardShowFastListener {
public:
    explicit RewardCardSequenceInfoBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<RewardCardSequenceInfoBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnPointTargetRemoved(CardEntity& entity) override;
    void OnRewardCardShowFast(CardEntity& entity) override;

    std::vector<engine::Handle<engine::Node>> labelRoots;
    ScaleData scaleData;

private:
    engine::TweenRunner& tweens_;
    engine::ecs::Ref<CardEntity> card_;
    engine::SequenceHandle sequence_;
};

// An ability card's copies against those its next level needs: the count reads the copies held with the reward's from
// the start, as the card's own panel does, and the bar fills up to it once the card's info is on show.
class RewardCardProgressBarBehaviour final : public engine::Script,
                                             public IEventListener,
                                             public IShowRewardCardInfoListener {
public:
    explicit RewardCardProgressBarBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<RewardCardProgressBarBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnShowRewardCardInfo(CardEntity& entity) override;

    engine::Handle<engine::ui::Image> fill;
    engine::Handle<engine::ui::Text> label;
    float fillDuration = 0.5f;

private:
    void Fill(float count, int needed);

    engine::TweenRunner& tweens_;
    engine::ecs::Ref<CardEntity> card_;
    engine::TweenHandle filling_;
};

// A card's back in the colours of what it hides: a car's or a card's rarity, or money's own.
class RewardCardShirtsBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<RewardCardShirtsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::ui::Image> backImage;
    engine::Handle<engine::ui::Image> frontImage;
};

// The face of a money reward: "+" and the amount beside the currency's little icon, under its picture; the card on
// show also names the currency.
class RewardMoneyBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<RewardMoneyBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::ui::Text> quantity;
    engine::Handle<engine::ui::Image> icon;
    engine::Handle<engine::ui::Image> littleIcon;
    engine::Handle<engine::ui::Text> title;
    engine::Handle<engine::ui::Text> description;
};

// The face of an ability card reward: its picture, "x" and the copies, and its frame in its rarity's colours; the
// card on show also names it, its rarity and its level.
class RewardAbilityBehaviour final : public BaseCardBorderBehaviour, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<RewardAbilityBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::ui::Image> icon;
    engine::Handle<engine::ui::Text> quantity;
    engine::Handle<engine::ui::Text> title;
    engine::Handle<engine::ui::Text> rarity;
    engine::Handle<engine::ui::Text> level;
};

// The face of a car reward: the car with its class, its level and health, in a frame of its rarity's colours; the card
// on show also names it and its rarity. The car's own cards line up along its foot.
class RewardShellBehaviour final : public BaseCarIconBehaviour, public IEventListener, public ICardAnyCardListener {
public:
    static void Describe(engine::TypeBuilder<RewardShellBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyCard(CardEntity& entity, CardType type) override;

    engine::Handle<engine::ui::Text> level;
    engine::Handle<engine::ui::Text> health;
    engine::Handle<engine::ui::Text> title;
    engine::Handle<engine::ui::Text> rarity;
    engine::Handle<engine::ui::Image> classIcon;
    engine::Handle<engine::ui::Image> border;
    engine::Handle<engine::ui::Image> borderBack;
    engine::Handle<engine::Node> cardsRoot;

private:
    engine::ecs::Ref<CardEntity> card_;
    engine::ecs::ListenerHolder<CardEntity> holder_;
};

// The re-roll of a car in the grid of a chest's rewards: the first one offered for a video to a player without a
// subscription, every other for gems at a price that rises with each; gems that this very chest gave do not pay for
// it. A video that is skipped or cannot be shown changes nothing.
class RewardShellCardReplaceBehaviour final : public engine::Script,
                                              public IEventListener,
                                              public ICardAdsResultListener {
public:
    enum class ButtonActiveType { None = 0, Ads = 1, Gems = 2, NoGems = 3 };

    static void Describe(engine::TypeBuilder<RewardShellCardReplaceBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAdsResult(CardEntity& entity, AdsResultComponent::Type value) override;
    void ReplaceButton_OnClick();

    engine::Handle<engine::ui::Button> replaceButton;
    engine::Handle<engine::Node> replaceButtonRoot;
    engine::Handle<engine::Node> videoOfferRoot;
    engine::Handle<engine::Node> gemsPriceRoot;
    engine::Handle<engine::ui::Text> gemsPriceLabel;
    engine::Handle<engine::Node> noGemsRoot;
    engine::Handle<engine::ui::Text> noGemsPriceLabel;

private:
    void ShowState();
    void Show(ButtonActiveType state);
    bool IsPaidInGems() const;
    // Gems of the balance that may pay: what the chest on show gave is left out.
    std::int64_t SpendableGems() const;

    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::ecs::Ref<CardEntity> card_;
};

void RegisterRewardCardScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
