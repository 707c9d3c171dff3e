#pragma once

#include <map>
#include <string>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "engine/ui/layout_group.h"
#include "game/core/views/event_listener.h"
#include "game/model/card.h"
#include "game/model/chest.h"
#include "game/model/ui.h"

namespace engine {
class Node;
class SkeletonAnimation;
class TweenRunner;
class TypeRegistry;
}  // namespace engine
namespace engine::ui {
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

class MapService;

// The rewards screen's tap area: a tap asks for the next card.
class RewardScreenGetCardBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<RewardScreenGetCardBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { screen_.Reset(); }
    void OnTap();

private:
    engine::ecs::Ref<UiEntity> screen_;
};

// Skips a chest's cards to its grid: offered from the second chapter of the map on, for chests only, and gone once
// the last card is out.
class SkipButtonBehaviour final : public engine::Script,
                                  public IEventListener,
                                  public IAnyRewardsQuantityListener,
                                  public IAnyRewardsSelectedListener {
public:
    explicit SkipButtonBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<SkipButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyRewardsQuantity(UiEntity& entity, std::int32_t value) override;
    void OnAnyRewardsSelected(UiEntity& entity) override;
    void Skip_OnClick();

    engine::Handle<engine::Node> root;

private:
    void ScaleTo(float scale, float duration);

    engine::TweenRunner& tweens_;
    engine::ecs::Ref<UiEntity> screen_;
    engine::ecs::ListenerHolder<UiEntity> holder_;
};

// "x 2" while more than one batch of rewards waits its turn.
class RewardCountRewardsMessageBehaviour final : public engine::Script,
                                                 public IEventListener,
                                                 public IAnyRewardsSelectedListener {
public:
    static void Describe(engine::TypeBuilder<RewardCountRewardsMessageBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyRewardsSelected(UiEntity& entity) override;

    engine::Handle<engine::ui::Text> label;

private:
    Contexts* contexts_ = nullptr;
    engine::ecs::ListenerHolder<UiEntity> holder_;
};

// The grid of all of a chest's cards: it swells in once the last card is out, with the cars in a row of their own,
// while the words of the screen shrink away.
class AllRewardsReceivedBehaviour final : public engine::Script,
                                          public IEventListener,
                                          public IAnyAllRewardReceivedListener,
                                          public IAnyRewardsSelectedListener,
                                          public ICardAnyRollRemovedListener {
public:
    explicit AllRewardsReceivedBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<AllRewardsReceivedBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyAllRewardReceived(UiEntity& entity) override;
    void OnAnyRewardsSelected(UiEntity& entity) override;
    void OnAnyRollRemoved(CardEntity& entity) override;

    engine::Handle<engine::Node> allCardsRoot;
    engine::Handle<engine::Node> shellRowRoot;
    engine::Handle<engine::Node> textRoot;
    // The cards' grid: two cards and no car lie in its count of columns, any other batch as its template lays it out.
    engine::Handle<engine::ui::GridLayoutGroup> grid;
    float durationShow = 0.8f;
    float toScale = 1;

private:
    engine::TweenRunner& tweens_;
    engine::ui::GridConstraint gridConstraint_ = engine::ui::GridConstraint::Flexible;
    engine::ecs::ListenerHolder<UiEntity> holder_;
    engine::ecs::ListenerHolder<CardEntity> rollHolder_;
};

// The rewards screen's chest: it drops in, opens at the first tap, gives at each card it throws and jumps when all
// of them are out.
class ChestStateBehaviour final : public engine::Script,
                                  public IEventListener,
                                  public IAnyChestStateListener,
                                  public IAnyAllRewardReceivedListener {
public:
    static void Describe(engine::TypeBuilder<ChestStateBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyChestState(ChestEntity& entity, ChestStateType state) override;
    void OnAnyAllRewardReceived(UiEntity& entity) override;

    engine::Handle<engine::SkeletonAnimation> animation;

private:
    engine::ecs::Ref<ChestEntity> chest_;
    engine::ecs::ListenerHolder<UiEntity> holder_;
    bool isOpen_ = false;
};

// The chest's shadow on the floor, moving with whichever chest changes its state.
class ChestShadowBehaviour final : public engine::Script, public IEventListener, public IAnyChestStateListener {
public:
    static void Describe(engine::TypeBuilder<ChestShadowBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyChestState(ChestEntity& entity, ChestStateType state) override;

    engine::Handle<engine::SkeletonAnimation> animation;

private:
    engine::ecs::ListenerHolder<ChestEntity> holder_;
    bool isOpen_ = false;
};

// Puts the rewards screen's chest in its place.
class ChestRewardAppearBehaviour final : public engine::Script, public IEventListener, public IAnyRewardChestListener {
public:
    static void Describe(engine::TypeBuilder<ChestRewardAppearBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyRewardChest(ChestEntity& entity) override;

    engine::Handle<engine::Node> chestRoot;

private:
    engine::ecs::ListenerHolder<ChestEntity> holder_;
};

// Puts the chest's shadow in its place.
class CreateChestShadowBehaviour final : public engine::Script, public IEventListener, public IAnyChestShadowListener {
public:
    static void Describe(engine::TypeBuilder<CreateChestShadowBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyChestShadow(UiEntity& entity) override;

    engine::Handle<engine::Node> shadowRoot;

private:
    engine::ecs::ListenerHolder<UiEntity> holder_;
};

// How many cards the chest still holds, on a badge that stands only while it holds any: a badge reading 0 beside
// the last card on show says nothing.
class ChestRewardsQuantityBehaviour final : public engine::Script,
                                            public IEventListener,
                                            public IAnyRewardsQuantityListener,
                                            public IAnyRewardsSelectedListener {
public:
    static void Describe(engine::TypeBuilder<ChestRewardsQuantityBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyRewardsQuantity(UiEntity& entity, std::int32_t value) override;
    // A batch chosen after the screen was bound (a chest claimed on the ladder) shows its count from then on.
    void OnAnyRewardsSelected(UiEntity& entity) override;

    engine::Handle<engine::ui::Text> label;
    engine::Handle<engine::Node> badge;

private:
    void ShowCount(std::size_t count);

    engine::ecs::ListenerHolder<UiEntity> holder_;
};

// Hangs a chest's shines under the points of its view picked for each kind, in the garage's row and on the rewards
// screen alike, so that they move and scale with the chest.
class VfxChestBehaviour final : public engine::Script, public IEventListener, public IAnyVfxChestTypeListener {
public:
    static void Describe(engine::TypeBuilder<VfxChestBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyVfxChestType(UiEntity& entity, VfxChestType value) override;

    std::map<VfxChestType, engine::Handle<engine::Node>> chestVfxRoot;

private:
    engine::ecs::Ref<ChestEntity> chest_;
    engine::ecs::ListenerHolder<UiEntity> holder_;
};

// A part of the chest's corner of the screen that shrinks away once all its cards are out, so that the grid of
// them stands alone, and is back at once for the next batch from a chest. A batch that comes without a chest keeps it
// hidden: there is no chest whose cards it could count.
class ChestElementHideBehaviour final : public engine::Script,
                                        public IEventListener,
                                        public IAnyAllRewardReceivedListener,
                                        public IAnyRewardsSelectedListener {
public:
    explicit ChestElementHideBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<ChestElementHideBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyAllRewardReceived(UiEntity& entity) override;
    void OnAnyRewardsSelected(UiEntity& entity) override;

    engine::Handle<engine::Node> root;
    float hideDuration = 0.3f;

private:
    engine::TweenRunner& tweens_;
    engine::ecs::ListenerHolder<UiEntity> holder_;
};

void RegisterRewardScreenScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
