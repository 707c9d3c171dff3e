/*
 * Turns changes in the ui, chest and card contexts into what the rewards screen shows, and taps
 * back into flags and states on entities. The scripts don't call each other: they meet through
 * entities, so one chest state moves both the chest and its shadow. A batch's selection resets the
 * views, its quantity drives the badge and the skip button, and the event that all rewards are
 * received brings in the grid and shrinks the rest. CreateListeners must run before the callbacks
 * can work, and DestroyListeners undoes its listeners. Tweens go through one helper, which keeps a
 * single scale tween per node.
 */
#include "game/progression/rewards/views/reward_screen_views.h"

#include <algorithm>
#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/text.h"
#include "game/core/services.h"
#include "game/model/contexts.h"
#include "game/progression/map/map_service.h"
#include "game/progression/rewards/views/reward_systems.h"
#include "game/types/chest_state_type.h"
#include "game/types/reward_card_result.h"
#include "game/ui/ui_script_types.h"

namespace game {
namespace {

// Kills the node's running scale tween first, so that two never write the same scale. A duration
// of 0 or less sets the scale at once and returns an empty handle; z stays 1 either way.
engine::TweenHandle ScaleTo(engine::TweenRunner& tweens, engine::Node& node, float scale, float duration) {
    tweens.Kill(&node);
    if (duration <= 0) {
        node.SetLocalScale({scale, scale, 1});
        return {};
    }
    // The getter and setter hold the node by reference, so it must outlive the tween; the scripts
    // kill theirs in DestroyListeners for that reason. The target is the same address that Kill is
    // given above.
    return tweens
        .To<engine::Vec3>(
            engine::Owner(node), [&node] { return node.localScale(); },
            [&node](engine::Vec3 value) { node.SetLocalScale(value); }, {scale, scale, 1}, duration)
        .SetTarget(&node);
}

// Returns the first selected entry in the group's order, or null when none is selected. Scripts
// bound after a batch was chosen use it to catch up, since their listener was not there for that
// change.
UiEntity* SelectedEntry(Contexts& contexts) {
    UiEntity* selected = nullptr;
    contexts.ui->GetGroup(RewardEntries()).ForEach([&](UiEntity& entry) {
        if (selected == nullptr && entry.isRewardsSelected()) selected = &entry;
    });
    return selected;
}

}  // namespace

void RewardScreenGetCardBehaviour::Describe(engine::TypeBuilder<RewardScreenGetCardBehaviour>& type) {
    type.Name("RewardScreenGetCardBehaviour").Base<engine::Script>();
    type.Handler("OnTap", &RewardScreenGetCardBehaviour::OnTap);
}

void RewardScreenGetCardBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    // An entity of another type leaves screen_ empty, and OnTap then does nothing.
    if (auto* screen = dynamic_cast<UiEntity*>(&entity)) screen_ = engine::ecs::Ref<UiEntity>(screen);
}

void RewardScreenGetCardBehaviour::OnTap() {
    // Only raises a flag on the screen's entity; no card is dealt here.
    if (screen_ && screen_->entityEnabled()) screen_->isGetRewardCard(true);
}

void SkipButtonBehaviour::Describe(engine::TypeBuilder<SkipButtonBehaviour>& type) {
    type.Name("SkipButtonBehaviour").Base<engine::Script>();
    type.Field("root", &SkipButtonBehaviour::root).Required();
    type.Handler("Skip_OnClick", &SkipButtonBehaviour::Skip_OnClick);
}

// In the first chapter a new player sees every card: the skip is offered from the second on.
void SkipButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    const MapService* map = game.services.mapService();
    // Chapter 1 or no map service hides the root, chapter 2 shows it. This is a separate switch
    // from the scale: a batch that later scales the button to 1 still can't show it while the root
    // is inactive.
    if (root) root->SetActive(map != nullptr && map->ActualChapterNumber() > 1);
    if (auto* screen = dynamic_cast<UiEntity*>(&entity)) screen_ = engine::ecs::Ref<UiEntity>(screen);
    UiEntity& holder = holder_.Create(*game.contexts.ui);
    holder.AddAnyRewardsQuantityListener(engine::Handle(this));
    holder.AddAnyRewardsSelectedListener(engine::Handle(this));
}

void SkipButtonBehaviour::DestroyListeners() {
    // The tween writes to the root by reference, so it is stopped before the script lets go.
    if (root) tweens_.Kill(root.get());
    holder_.Destroy();
    screen_.Reset();
}

void SkipButtonBehaviour::ScaleTo(float scale, float duration) {
    // The qualifier is needed: inside the class the plain name finds this two-argument member and
    // hides the helper.
    if (root) game::ScaleTo(tweens_, *root, scale, duration);
}

void SkipButtonBehaviour::OnAnyRewardsSelected(UiEntity& entity) {
    // A batch from a chest grows the button to 1 over 0.25; one without a chest takes the zero
    // duration and hides it at once, with no shrinking seen.
    ScaleTo(entity.hasChest() ? 1.0f : 0.0f, entity.hasChest() ? 0.25f : 0);
}

void SkipButtonBehaviour::OnAnyRewardsQuantity(UiEntity&, std::int32_t value) {
    // Counts such as 3, 2 or 1 leave the button as it is; only 0 shrinks it.
    if (value == 0) ScaleTo(0, 0.3f);
}

void SkipButtonBehaviour::Skip_OnClick() {
    if (!screen_ || !screen_->entityEnabled()) return;
    screen_->isSkip(true);
    // Shrinks right away instead of waiting for the quantity to reach 0. If that event comes
    // during the shrink, it replaces this tween with one to the same scale.
    ScaleTo(0, 0.3f);
}

void RewardCountRewardsMessageBehaviour::Describe(engine::TypeBuilder<RewardCountRewardsMessageBehaviour>& type) {
    type.Name("RewardCountRewardsMessageBehaviour").Base<engine::Script>();
    type.Field("label", &RewardCountRewardsMessageBehaviour::label).Required();
}

void RewardCountRewardsMessageBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // Kept because the callback is given a single entity, while the message needs the whole
    // group's size.
    contexts_ = &game.contexts;
    holder_.Create(*game.contexts.ui).AddAnyRewardsSelectedListener(engine::Handle(this));
    if (label) label->node().SetActive(false);
}

void RewardCountRewardsMessageBehaviour::OnAnyRewardsSelected(UiEntity&) {
    if (!label || contexts_ == nullptr) return;
    // The count takes in the selected batch too: two entries give "x 2", while a single one hides
    // the label.
    const std::size_t waiting = contexts_->ui->GetGroup(RewardEntries()).count();
    label->node().SetActive(waiting > 1);
    if (waiting > 1) label->SetText("x " + std::to_string(waiting));
}

void AllRewardsReceivedBehaviour::Describe(engine::TypeBuilder<AllRewardsReceivedBehaviour>& type) {
    type.Name("AllRewardsReceivedBehaviour").Base<engine::Script>();
    type.Field("allCardsRoot", &AllRewardsReceivedBehaviour::allCardsRoot)
        .Required()
        .Field("shellRowRoot", &AllRewardsReceivedBehaviour::shellRowRoot)
        .Field("textRoot", &AllRewardsReceivedBehaviour::textRoot)
        .Field("grid", &AllRewardsReceivedBehaviour::grid)
        .Field("durationShow", &AllRewardsReceivedBehaviour::durationShow)
        .Field("toScale", &AllRewardsReceivedBehaviour::toScale);
}

void AllRewardsReceivedBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    UiEntity& holder = holder_.Create(*game.contexts.ui);
    holder.AddAnyAllRewardReceivedListener(engine::Handle(this));
    holder.AddAnyRewardsSelectedListener(engine::Handle(this));
    // The roll listener lives in the card context, so it needs a holder of its own beside the one
    // in the ui context.
    rollHolder_.Create(*game.contexts.card).AddCardAnyRollRemovedListener(engine::Handle(this));
    // The grid is hidden by scale, not by deactivating it, so showing it later takes just a tween.
    if (allCardsRoot) allCardsRoot->SetLocalScale({0, 0, 1});
    // The constraint found at binding is remembered, because a pair of cards overwrites it and a
    // later batch has to get it back.
    if (grid) gridConstraint_ = grid->constraint();
}

void AllRewardsReceivedBehaviour::DestroyListeners() {
    holder_.Destroy();
    rollHolder_.Destroy();
    if (textRoot) tweens_.Kill(textRoot.get());
    if (allCardsRoot) tweens_.Kill(allCardsRoot.get());
}

// Starts the swelling, then picks the layout from the batch. An entity without rewards counts as
// zero cards: the shell row is hidden and the remembered constraint applies.
void AllRewardsReceivedBehaviour::OnAnyAllRewardReceived(UiEntity& entity) {
    if (allCardsRoot) ScaleTo(tweens_, *allCardsRoot, toScale, durationShow);
    bool hasShell = false;
    std::size_t count = 0;
    if (entity.hasRewards() && entity.rewards().value) {
        count = entity.rewards().value->size();
        for (const auto& reward : *entity.rewards().value) {
            // A null reward casts to null, so it adds to the count but never turns the shell row
            // on.
            hasShell = hasShell || dynamic_cast<const ShellRewardCardResult*>(reward.get()) != nullptr;
        }
    }
    if (shellRowRoot) shellRowRoot->SetActive(hasShell);
    if (grid) {
        // Two cards without a shell get fixed columns; two with a shell, or three of any kind, get
        // the remembered constraint. The column count itself is passed back unchanged.
        const bool pair = count == 2 && !hasShell;
        grid->SetConstraint(pair ? engine::ui::GridConstraint::FixedColumnCount : gridConstraint_,
                            grid->constraintCount());
    }
    if (textRoot) ScaleTo(tweens_, *textRoot, 0, durationShow);
}

void AllRewardsReceivedBehaviour::OnAnyRewardsSelected(UiEntity&) {
    // Zero duration: the old grid vanishes at once, and a swell still running is killed with it.
    if (allCardsRoot) ScaleTo(tweens_, *allCardsRoot, 0, 0);
    if (textRoot) {
        // The kill has to come before the scale is set. A shrink still running, or one completed
        // afterwards, would leave the words at 0 instead of 1.
        tweens_.Kill(textRoot.get(), /*complete=*/true);
        textRoot->SetLocalScale({1, 1, 1});
    }
}

void AllRewardsReceivedBehaviour::OnAnyRollRemoved(CardEntity&) {
    // The removal of a roll from any card also clears the grid, without touching the words.
    if (allCardsRoot) ScaleTo(tweens_, *allCardsRoot, 0, 0);
}

void ChestStateBehaviour::Describe(engine::TypeBuilder<ChestStateBehaviour>& type) {
    type.Name("ChestStateBehaviour").Base<engine::Script>();
    type.Field("animation", &ChestStateBehaviour::animation).Required();
}

void ChestStateBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* chest = dynamic_cast<ChestEntity*>(&entity);
    // Any other entity leaves the script unbound: no listener, no animation.
    if (chest == nullptr) return;
    chest_ = engine::ecs::Ref<ChestEntity>(chest);
    isOpen_ = false;
    // This listener sits on the chest itself and not on a holder, so DestroyListeners has to
    // remove it by hand.
    chest->AddAnyChestStateListener(engine::Handle(this));
    holder_.Create(*game.contexts.ui).AddAnyAllRewardReceivedListener(engine::Handle(this));
    // A direct call that plays the entrance without writing a state, so other listeners hear
    // nothing of it.
    OnAnyChestState(*chest, ChestStateType::Appear);
}

void ChestStateBehaviour::DestroyListeners() {
    // Must precede the reset of chest_, which is the only way to reach the chest. A disabled chest
    // is left alone.
    if (chest_ && chest_->entityEnabled()) chest_->RemoveAnyChestStateListener(engine::Handle(this));
    chest_.Reset();
    holder_.Destroy();
    isOpen_ = false;
}

void ChestStateBehaviour::OnAnyAllRewardReceived(UiEntity&) {
    // Goes through the chest's state and not straight to the animation, so the shadow, which
    // listens for the same state, jumps too.
    if (chest_ && chest_->entityEnabled()) chest_->ReplaceChestState(ChestStateType::Jump);
}

// The first tap only marks the chest open and hands on to the opening; each later one makes it give.
void ChestStateBehaviour::OnAnyChestState(ChestEntity&, ChestStateType state) {
    // One-shot animations break out of the switch and get a loop queued behind them at the end;
    // Idle is a loop already and returns.
    engine::SkeletonAnimation* chest = animation.get();
    if (chest == nullptr) return;
    switch (state) {
        case ChestStateType::Idle: chest->SetAnimation(0, "idle", true); return;
        case ChestStateType::Appear: chest->SetAnimation(0, "appear", false); break;
        case ChestStateType::Jump: chest->SetAnimation(0, "jump", false); break;
        case ChestStateType::Open: chest->SetAnimation(0, "open", false); break;
        case ChestStateType::Tap:
            if (!isOpen_) {
                // Set before the state changes, so that the Open pass queues "idle_open" and not
                // "idle". First tap: "open", then "idle_open"; second tap: "tap", then
                // "idle_open".
                isOpen_ = true;
                if (chest_ && chest_->entityEnabled()) chest_->ReplaceChestState(ChestStateType::Open);
                // Returning here keeps this pass from queuing a loop of its own, as the Open state
                // brings its own.
                return;
            }
            chest->SetAnimation(0, "tap", false);
            break;
    }
    // Queued on the same track, so it follows the one-shot instead of cutting it off.
    chest->AddAnimation(0, isOpen_ ? "idle_open" : "idle", true);
}

void ChestShadowBehaviour::Describe(engine::TypeBuilder<ChestShadowBehaviour>& type) {
    type.Name("ChestShadowBehaviour").Base<engine::Script>();
    type.Field("animation", &ChestShadowBehaviour::animation).Required();
}

void ChestShadowBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    isOpen_ = false;
    holder_.Create(*game.contexts.chest).AddAnyChestStateListener(engine::Handle(this));
    if (engine::SkeletonAnimation* shadow = animation.get()) {
        // The shadow starts its own entrance, because the chest plays its own without announcing a
        // state.
        shadow->SetAnimation(0, "appear", false);
        shadow->AddAnimation(0, "idle", true);
    }
}

void ChestShadowBehaviour::DestroyListeners() {
    holder_.Destroy();
    isOpen_ = false;
}

void ChestShadowBehaviour::OnAnyChestState(ChestEntity&, ChestStateType state) {
    engine::SkeletonAnimation* shadow = animation.get();
    if (shadow == nullptr) return;
    switch (state) {
        case ChestStateType::Idle: shadow->SetAnimation(0, "idle", true); return;
        case ChestStateType::Appear: shadow->SetAnimation(0, "appear", false); break;
        case ChestStateType::Jump: shadow->SetAnimation(0, "jump", false); break;
        case ChestStateType::Open: shadow->SetAnimation(0, "open", false); break;
        case ChestStateType::Tap:
            // The shadow keeps its own open flag, reset at binding and teardown as the chest's is.
            // It plays the opening itself at the first tap and writes no state, leaving that to
            // the chest.
            if (!isOpen_) {
                isOpen_ = true;
                shadow->SetAnimation(0, "open", false);
            } else {
                shadow->SetAnimation(0, "tap", false);
            }
            break;
    }
    shadow->AddAnimation(0, isOpen_ ? "idle_open" : "idle", true);
}

void ChestRewardAppearBehaviour::Describe(engine::TypeBuilder<ChestRewardAppearBehaviour>& type) {
    type.Name("ChestRewardAppearBehaviour").Base<engine::Script>();
    type.Field("chestRoot", &ChestRewardAppearBehaviour::chestRoot).Required();
}

void ChestRewardAppearBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    holder_.Create(*game.contexts.chest).AddAnyRewardChestListener(engine::Handle(this));
    // The listener covers chests marked from now on; this pass places those that were marked
    // before the screen was bound.
    game.contexts.chest->GetGroup(ChestMatcher::RewardChest()).ForEach([this](ChestEntity& chest) {
        OnAnyRewardChest(chest);
    });
}

void ChestRewardAppearBehaviour::OnAnyRewardChest(ChestEntity& entity) {
    // With worldPositionStays false the chest keeps its local placement, now measured from
    // chestRoot, so it lands at the root instead of staying where it was.
    entity.ReplaceParent(chestRoot, /*worldPositionStays=*/false);
}

void CreateChestShadowBehaviour::Describe(engine::TypeBuilder<CreateChestShadowBehaviour>& type) {
    type.Name("CreateChestShadowBehaviour").Base<engine::Script>();
    type.Field("shadowRoot", &CreateChestShadowBehaviour::shadowRoot).Required();
}

void CreateChestShadowBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    holder_.Create(*game.contexts.ui).AddAnyChestShadowListener(engine::Handle(this));
    // As with the chest, shadows that exist before binding are placed by hand, through the same
    // callback.
    game.contexts.ui->GetGroup(UiMatcher::ChestShadow()).ForEach([this](UiEntity& shadow) {
        OnAnyChestShadow(shadow);
    });
}

void CreateChestShadowBehaviour::OnAnyChestShadow(UiEntity& entity) {
    entity.ReplaceParent(shadowRoot, /*worldPositionStays=*/false);
}

void ChestRewardsQuantityBehaviour::Describe(engine::TypeBuilder<ChestRewardsQuantityBehaviour>& type) {
    type.Name("ChestRewardsQuantityBehaviour").Base<engine::Script>();
    type.Field("label", &ChestRewardsQuantityBehaviour::label)
        .Required()
        .Field("badge", &ChestRewardsQuantityBehaviour::badge);
}

void ChestRewardsQuantityBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    UiEntity& holder = holder_.Create(*game.contexts.ui);
    holder.AddAnyRewardsQuantityListener(engine::Handle(this));
    holder.AddAnyRewardsSelectedListener(engine::Handle(this));
    // A batch selected before binding would otherwise leave the badge on its template's text until
    // the next change.
    if (UiEntity* entry = SelectedEntry(game.contexts)) OnAnyRewardsSelected(*entry);
}

void ChestRewardsQuantityBehaviour::OnAnyRewardsSelected(UiEntity& entry) {
    // Shows the full size of the batch; later quantity events replace it. An entry without rewards
    // leaves the badge untouched.
    if (entry.hasRewards() && entry.rewards().value) ShowCount(entry.rewards().value->size());
}

void ChestRewardsQuantityBehaviour::OnAnyRewardsQuantity(UiEntity&, std::int32_t value) {
    // Clamped before the cast: -1 turned into an unsigned size would read as an enormous number,
    // where now it shows as 0 and hides the badge.
    ShowCount(static_cast<std::size_t>(std::max(value, 0)));
}

void ChestRewardsQuantityBehaviour::ShowCount(std::size_t count) {
    if (label) label->SetText(std::to_string(count));
    if (badge) badge->SetActive(count > 0);
}

void VfxChestBehaviour::Describe(engine::TypeBuilder<VfxChestBehaviour>& type) {
    type.Name("VfxChestBehaviour").Base<engine::Script>();
    type.Field("chestVfxRoot", &VfxChestBehaviour::chestVfxRoot);
}

void VfxChestBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // The cast is by reference, so binding to anything but a chest throws std::bad_cast instead of
    // leaving the script idle.
    chest_ = engine::ecs::Ref<ChestEntity>(&dynamic_cast<ChestEntity&>(entity));
    holder_.Create(*game.contexts.ui).AddAnyVfxChestTypeListener(engine::Handle(this));
}

void VfxChestBehaviour::DestroyListeners() {
    holder_.Destroy();
    chest_.Reset();
}

void VfxChestBehaviour::OnAnyVfxChestType(UiEntity& entity, VfxChestType value) {
    // The event arrives for every chest's effects; only those whose handler is this script's own
    // chest pass, so that several chests on view don't take each other's.
    if (!entity.hasChestHandler() || entity.chestHandler().value != chest_) return;
    const auto point = chestVfxRoot.find(value);
    // A kind with no entry in the map, or with an empty one, keeps its present parent.
    if (point != chestVfxRoot.end() && point->second) entity.ReplaceParent(point->second, /*worldPositionStays=*/false);
}

void ChestElementHideBehaviour::Describe(engine::TypeBuilder<ChestElementHideBehaviour>& type) {
    type.Name("ChestElementHideBehaviour").Base<engine::Script>();
    type.Field("root", &ChestElementHideBehaviour::root)
        .Required()
        .Field("hideDuration", &ChestElementHideBehaviour::hideDuration);
}

void ChestElementHideBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    UiEntity& holder = holder_.Create(*game.contexts.ui);
    holder.AddAnyAllRewardReceivedListener(engine::Handle(this));
    holder.AddAnyRewardsSelectedListener(engine::Handle(this));
    // Full size is the default while no batch is selected; a selected one then decides, 1 with a
    // chest and 0 without.
    if (root) root->SetLocalScale({1, 1, 1});
    if (UiEntity* entry = SelectedEntry(game.contexts)) OnAnyRewardsSelected(*entry);
}

void ChestElementHideBehaviour::DestroyListeners() {
    // Completing the tween brings a running shrink to its end, so the element isn't left at a size
    // in between.
    if (root) tweens_.Kill(root.get(), /*complete=*/true);
    holder_.Destroy();
}

void ChestElementHideBehaviour::OnAnyAllRewardReceived(UiEntity&) {
    if (root) ScaleTo(tweens_, *root, 0, hideDuration);
}

void ChestElementHideBehaviour::OnAnyRewardsSelected(UiEntity& entry) {
    // Zero duration also kills a shrink left over from the last batch, which would otherwise go on
    // pulling the element to 0.
    if (root) ScaleTo(tweens_, *root, entry.hasChest() ? 1 : 0, 0);
}

// The three scripts whose constructors take a TweenRunner go through AddTweening; the others are
// default-constructible and use AddScriptType. A script that gains such a constructor has to
// change its call here as well.
void RegisterRewardScreenScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    engine::AddScriptType<RewardScreenGetCardBehaviour>(types);
    AddTweening<SkipButtonBehaviour>(types, ui);
    engine::AddScriptType<RewardCountRewardsMessageBehaviour>(types);
    AddTweening<AllRewardsReceivedBehaviour>(types, ui);
    engine::AddScriptType<ChestStateBehaviour>(types);
    engine::AddScriptType<ChestShadowBehaviour>(types);
    engine::AddScriptType<ChestRewardAppearBehaviour>(types);
    engine::AddScriptType<CreateChestShadowBehaviour>(types);
    engine::AddScriptType<ChestRewardsQuantityBehaviour>(types);
    engine::AddScriptType<VfxChestBehaviour>(types);
    AddTweening<ChestElementHideBehaviour>(types, ui);
}

}  // namespace game
