/*
 * Shows trophy entities through the scripts on quest cells and banners. A cell script that
 * displays data takes its trophy in CreateListeners, registers for the changes it draws, draws the
 * present state at once, and lets go of both in DestroyListeners. The list chooses a row's
 * template from the trophy's state, so finishing or claiming brings a different cell. The claim
 * button leaves the claim to the scheduler, which can outlive the cell. The banner runs one tween
 * sequence, and its last step marks the toast entity destroyed.
 */
#include "game/progression/trophies/views/trophy_views.h"

#include <cstdint>
#include <vector>

#include "engine/resources/address.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/composite_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/optional_node.h"
#include "game/core/views/view.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/progression/trophies/trophy_service.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"
#include "modules/framework/runtime/scheduler.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

const std::string& HangarElement(ScreenElementType element) {
    return AssetsPathScreens::Screens().at(ScreenType::Hangar).elements.at(element);
}

// Gives null when there are no resources, the address is empty, the template does not load or the
// parent is missing. Callers test the result, so a missing picture or effect is simply not shown.
engine::Node* Instantiate(const std::string& address, engine::World& world, engine::Node* parent) {
    engine::Resources* resources = engine::Resources::Current();
    const auto* made = resources && !address.empty() ? resources->Load<engine::Template>(address) : nullptr;
    return made && parent ? made->Instantiate(world, parent) : nullptr;
}

}  // namespace

// ---- The list ----

int TrophyScrollComparer::GetGroup(const TrophyEntity& trophy) {
    // Claimed is tested first, so a trophy that is both finished and claimed lands in group 2 and
    // not in group 0.
    if (trophy.isClaimed()) return 2;
    return trophy.isFinished() ? 0 : 1;
}

bool TrophyScrollComparer::Compare(const TrophyEntity& first, const TrophyEntity& second) {
    if (&first == &second) return false;
    const int firstGroup = GetGroup(first);
    const int secondGroup = GetGroup(second);
    // The group outranks the order: a finished trophy with order 9 (group 0) comes before one in
    // progress with order 2 (group 1). Both comparisons are strict, as std::sort requires.
    if (firstGroup != secondGroup) return firstGroup < secondGroup;
    return first.order().value < second.order().value;
}

void TrophyScrollView::Describe(engine::TypeBuilder<TrophyScrollView>& type) {
    type.Name("TrophyScrollView").Base<engine::Script>();
    type.Field("entitiesScroller", &TrophyScrollView::entitiesScroller).Required();
}

engine::ecs::Group<TrophyEntity>& TrophyScrollView::GetGroup(const ViewServices& game) {
    return game.contexts.trophy->GetGroup(Matcher::AllOf({TrophyMatcher::Heading(), TrophyMatcher::Text()}));
}

std::unique_ptr<engine::ecs::Collector<TrophyEntity>> TrophyScrollView::GetTrigger(const ViewServices& game) {
    // Watches both directions, because a flag that is taken back needs another cell template just
    // as one that is set. Progress alone does not lay the list out again; the cell's own listeners
    // redraw it.
    return game.contexts.trophy->CreateCollector(
        {TrophyMatcher::Finished().AddedOrRemoved(), TrophyMatcher::Claimed().AddedOrRemoved()});
}

std::string TrophyScrollView::GetAssetPathForCell(int dataIndex, int) {
    const TrophyEntity& trophy = Item(dataIndex);
    // Tests the flags in the same order as TrophyScrollComparer::GetGroup, so a cell's look agrees
    // with its place in the list. GetCellView puts "Prefabs/" before the path returned here.
    if (trophy.isClaimed()) return HangarElement(ScreenElementType::QuestCellClaimed);
    if (trophy.isFinished()) return HangarElement(ScreenElementType::QuestCellFinished);
    return HangarElement(ScreenElementType::QuestCellInProgress);
}

// ---- A quest's cell ----

void TrophyCellIconRewardViewBehaviour::Describe(engine::TypeBuilder<TrophyCellIconRewardViewBehaviour>& type) {
    type.Name("TrophyCellIconRewardViewBehaviour").Base<engine::Script>();
    type.Field("iconRoot", &TrophyCellIconRewardViewBehaviour::iconRoot).Required();
}

void TrophyCellIconRewardViewBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    // The cell has to be bound to a TrophyEntity; the calls below rely on this cast succeeding.
    trophy_ = Ref<TrophyEntity>(dynamic_cast<TrophyEntity*>(&entity));
    trophy_->AddRewardIconListener(engine::Handle<TrophyCellIconRewardViewBehaviour>(this));
    // The listener is for later changes, so the icon already set is drawn here.
    if (trophy_->hasRewardIcon()) CreateView(trophy_->rewardIcon().icon);
}

void TrophyCellIconRewardViewBehaviour::DestroyListeners() {
    // The trophy may have been disabled while the cell still showed it; the listener is taken off
    // only while the entity is enabled.
    if (trophy_ && trophy_->entityEnabled()) {
        trophy_->RemoveRewardIconListener(engine::Handle<TrophyCellIconRewardViewBehaviour>(this));
    }
    trophy_.Reset();
    // The picture was made for this trophy alone. Left in place, it would still be there when the
    // recycled cell shows another quest.
    if (engine::Node* shown = shown_.get()) shown->Destroy();
    shown_ = {};
}

void TrophyCellIconRewardViewBehaviour::OnRewardIcon(TrophyEntity&, std::string icon) { CreateView(icon); }

// The prizes' pictures are templates in one folder, each named as the picture of the prize that a stage names.
void TrophyCellIconRewardViewBehaviour::CreateView(const std::string& icon) {
    if (engine::Node* shown = shown_.get()) shown->Destroy();
    // Cleared before the new picture is made, so that a failed Instantiate leaves an empty handle
    // and not one to the destroyed node.
    shown_ = {};
    const std::string folder = HangarElement(ScreenElementType::QuestPathToRewards);
    // Folder and name are joined as they are, so any separator has to be part of the folder
    // string.
    if (engine::Node* made = Instantiate(folder + std::string(engine::AssetName(icon)), world(), iconRoot.get())) {
        shown_ = made->handle();
    }
}

void TrophyCellRewardQuantityViewBehaviour::Describe(engine::TypeBuilder<TrophyCellRewardQuantityViewBehaviour>& type) {
    type.Name("TrophyCellRewardQuantityViewBehaviour").Base<engine::Script>();
    type.Field("quantityReward", &TrophyCellRewardQuantityViewBehaviour::quantityReward).Required();
}

void TrophyCellRewardQuantityViewBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    trophy_ = Ref<TrophyEntity>(dynamic_cast<TrophyEntity*>(&entity));
    trophy_->AddCurrencyRewardListener(engine::Handle<TrophyCellRewardQuantityViewBehaviour>(this));
    if (trophy_->hasCurrencyReward()) {
        // Goes through the listener method, so the first drawing and later changes format the
        // quantity alike.
        OnCurrencyReward(*trophy_, trophy_->currencyReward().type, trophy_->currencyReward().quantity);
    }
}

void TrophyCellRewardQuantityViewBehaviour::DestroyListeners() {
    if (trophy_ && trophy_->entityEnabled()) {
        trophy_->RemoveCurrencyRewardListener(engine::Handle<TrophyCellRewardQuantityViewBehaviour>(this));
    }
    trophy_.Reset();
}

void TrophyCellRewardQuantityViewBehaviour::OnCurrencyReward(TrophyEntity&, CurrencyType, std::int32_t quantity) {
    SetText(quantityReward, EditTextForQuantityGems(quantity));
}

// A quantity of 50 reads "x50". The currency's type plays no part in the text.
std::string TrophyCellRewardQuantityViewBehaviour::EditTextForQuantityGems(int quantity) {
    return engine::Format("x{0}", quantity);
}

void TrophyHeadingBehaviour::Describe(engine::TypeBuilder<TrophyHeadingBehaviour>& type) {
    type.Name("TrophyHeadingBehaviour").Base<engine::Script>();
    type.Field("headingLabel", &TrophyHeadingBehaviour::headingLabel).Required();
    // Not marked Required, unlike the heading, so a prefab may leave it unset.
    type.Field("textLabel", &TrophyHeadingBehaviour::textLabel);
}

void TrophyHeadingBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    trophy_ = Ref<TrophyEntity>(dynamic_cast<TrophyEntity*>(&entity));
    trophy_->AddTrophyHeadingListener(engine::Handle<TrophyHeadingBehaviour>(this));
    if (trophy_->hasHeading()) OnHeading(*trophy_, trophy_->heading().value);
}

void TrophyHeadingBehaviour::DestroyListeners() {
    if (trophy_ && trophy_->entityEnabled()) {
        trophy_->RemoveTrophyHeadingListener(engine::Handle<TrophyHeadingBehaviour>(this));
    }
    trophy_.Reset();
}

// A stage's words change with its heading, when the line moves on.
void TrophyHeadingBehaviour::OnHeading(TrophyEntity& trophy, std::string value) {
    SetText(headingLabel, std::move(value));
    // Only the heading has a listener, so the text is read at this moment. New text must be on the
    // trophy by the time its heading is reported, and a change of text alone is not drawn.
    if (trophy.hasText()) SetText(textLabel, trophy.text().value);
}

void TrophyProgressBehaviour::Describe(engine::TypeBuilder<TrophyProgressBehaviour>& type) {
    type.Name("TrophyProgressBehaviour").Base<engine::Script>();
    type.Field("progressLabel", &TrophyProgressBehaviour::progressLabel).Required();
    type.Field("progressSlider", &TrophyProgressBehaviour::progressSlider).Required();
}

void TrophyProgressBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    trophy_ = Ref<TrophyEntity>(dynamic_cast<TrophyEntity*>(&entity));
    // A trophy counts either in whole numbers or in floats, so both are listened to. Finishing has
    // no listener here: in the quest list TrophyScrollView's collector sees it and the row gets a
    // new cell.
    const engine::Handle<TrophyProgressBehaviour> self(this);
    trophy_->AddTrophyQuantityListener(self);
    trophy_->AddQuantityFloatListener(self);
    trophy_->AddClaimedListener(self);
    UpdateState(*trophy_);
}

void TrophyProgressBehaviour::DestroyListeners() {
    if (trophy_ && trophy_->entityEnabled()) {
        const engine::Handle<TrophyProgressBehaviour> self(this);
        trophy_->RemoveTrophyQuantityListener(self);
        trophy_->RemoveQuantityFloatListener(self);
        trophy_->RemoveClaimedListener(self);
    }
    trophy_.Reset();
}

void TrophyProgressBehaviour::OnQuantity(TrophyEntity& trophy, std::int32_t, std::int32_t) { UpdateState(trophy); }
void TrophyProgressBehaviour::OnQuantityFloat(TrophyEntity& trophy, float, float) { UpdateState(trophy); }
void TrophyProgressBehaviour::OnClaimed(TrophyEntity& trophy) { UpdateState(trophy); }

void TrophyProgressBehaviour::UpdateState(const TrophyEntity& trophy) {
    // Claimed wins over any count, and a whole-number quantity wins over a float one. The bar
    // below follows the same order.
    if (trophy.isClaimed()) {
        SetText(progressLabel, ClaimedText);
    } else if (trophy.hasQuantity()) {
        SetText(progressLabel, engine::Format("{0}/{1}", trophy.quantity().value, trophy.quantity().maxValue));
    } else if (trophy.hasQuantityFloat()) {
        // The casts drop the fraction, so 49.9 of 50 reads "49/50" and the label does not show the
        // goal as reached too early.
        SetText(progressLabel, engine::Format("{0}/{1}", static_cast<std::int64_t>(trophy.quantityFloat().value),
                                              static_cast<std::int64_t>(trophy.quantityFloat().maxValue)));
    }
    engine::ui::Slider* bar = progressSlider.get();
    // The label is already written by now, so a missing bar costs only the bar.
    if (bar == nullptr) return;
    float value = 0;
    if (trophy.isClaimed()) {
        // This 1 only keeps the fill visible in the last step. The bar itself is set to its own
        // maximum, whatever that is.
        value = 1;
    } else if (trophy.hasQuantity()) {
        // The maximum is set before the value because a finished trophy's bar is filled by reading
        // maxValue() back. With 3 of 10 the maximum becomes 10 and the value 3; once finished, the
        // value becomes 10.
        bar->SetMaxValue(static_cast<float>(trophy.quantity().maxValue));
        value = static_cast<float>(trophy.quantity().value);
    } else if (trophy.hasQuantityFloat()) {
        bar->SetMaxValue(trophy.quantityFloat().maxValue);
        value = trophy.quantityFloat().value;
    }
    bar->SetValueWithoutNotify(trophy.isClaimed() || trophy.isFinished() ? bar->maxValue() : value);
    // At zero progress the fill's node is switched off, so 0 of 10 shows no fill at all.
    if (engine::ui::RectTransform* fill = bar->fillRect()) fill->node().SetActive(value > 0);
}

void TrophyCellRewardClaimBehaviour::Describe(engine::TypeBuilder<TrophyCellRewardClaimBehaviour>& type) {
    type.Name("TrophyCellRewardClaimBehaviour").Base<engine::Script>();
    // The effect and its root are optional: without either, Instantiate gives null and the claim
    // goes ahead with no sparkle.
    type.Field("vfxClaimPrefab", &TrophyCellRewardClaimBehaviour::vfxClaimPrefab);
    type.Field("vfxGameRoot", &TrophyCellRewardClaimBehaviour::vfxGameRoot);
    type.Field("button", &TrophyCellRewardClaimBehaviour::button).Required();
}

void TrophyCellRewardClaimBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    trophy_ = Ref<TrophyEntity>(dynamic_cast<TrophyEntity*>(&entity));
    contexts_ = &game.contexts;
    services_ = &game.services;
    // The handler captures this cell, so the connection is kept in clicks_ for DestroyListeners to
    // cut.
    if (engine::ui::Button* control = button.get()) clicks_ = control->clicked().Connect([this] { Button_OnClick(); });
}

void TrophyCellRewardClaimBehaviour::DestroyListeners() {
    // Clicks are cut off before the pointers they use are cleared. A claim already scheduled holds
    // its own copies and is not affected.
    clicks_.Disconnect();
    trophy_.Reset();
    contexts_ = nullptr;
    services_ = nullptr;
}

// Touches wait while the sparkle plays; the claim that ends the wait belongs to the trophies, not to this cell, so
// that touches come back even when the list closes or recycles the cell first.
void TrophyCellRewardClaimBehaviour::Button_OnClick() {
    if (!trophy_ || !services_) return;
    Contexts& contexts = *contexts_;
    TrophyService* trophies = services_->trophyService();
    auto scheduler = modules::general::Scheduler::Instance();
    // Every reason to give up is checked before touches are blocked, because the block is lifted
    // only in the scheduled action. A return placed after the block would leave the player unable
    // to tap.
    if (trophies == nullptr || !scheduler || !trophy_->isFinished() || trophy_->isClaimed()) return;
    contexts.ui->isBlockUserTouch(true);
    engine::Node* effect = Instantiate(vfxClaimPrefab, world(), vfxGameRoot.get());
    // A handle and not a pointer, since the effect's node may be destroyed before the delay is
    // over.
    const engine::Handle<engine::Node> shown = effect ? effect->handle() : engine::Handle<engine::Node>();
    // The action captures copies and never this cell, which may be gone or showing another quest
    // by the time it runs.
    scheduler->CallMethodWithDelay(
        trophies, modules::general::SchedulerAction([trophy = trophy_, trophies, ui = contexts.ui.get(), shown] {
            // The state is checked again because it can change during the delay. If the claim no
            // longer applies, only the claim is skipped; the effect and the touch block are still
            // removed below.
            if (trophy && trophy->entityEnabled() && trophy->isFinished() && !trophy->isClaimed()) {
                trophies->ClaimTrophy(*trophy);
            }
            if (engine::Node* sparkle = shown.get()) sparkle->Destroy();
            if (UiEntity* blocker = ui->blockUserTouchEntity()) blocker->isDestroyed(true);
        }),
        VfxTimeDelay, false);
}

// ---- Toasts ----

void TrophyToastBehaviour::Describe(engine::TypeBuilder<TrophyToastBehaviour>& type) {
    type.Name("TrophyToastBehaviour").Base<engine::Script>();
    type.Field("moveRoot", &TrophyToastBehaviour::moveRoot).Required();
    type.Field("finishedRoot", &TrophyToastBehaviour::finishedRoot).Required();
    type.Field("defaultRoot", &TrophyToastBehaviour::defaultRoot).Required();
}

void TrophyToastBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    toastEntity_.Reset();
    // The entity handed in is the one whose view this is, not the toast. The toast is found as the
    // one whose view override points at that entity; with no match toastEntity_ stays empty.
    game.contexts.trophy->GetGroup(Matcher::AllOf({TrophyMatcher::Toast(), TrophyMatcher::ViewOverride()}))
        .ForEach([&](TrophyEntity& toast) {
            if (toast.viewOverride().value.get() == &entity) toastEntity_ = Ref<TrophyEntity>(toast);
        });
    engine::ui::RectTransform* root = moveRoot.get();
    if (root == nullptr) return;
    // Anchors of 1 to 2 in height put the banner a full parent height above its area. They are set
    // now because the sequence starts with a wait, before place is first called.
    root->SetAnchorMin({0, 1});
    root->SetAnchorMax({1, 2});
    const engine::Handle<engine::ui::RectTransform> moved = moveRoot;
    // Takes the banner's top edge in parent heights: 2 gives anchors 1 to 2, just above the area,
    // and 1 gives 0 to 1, filling it.
    const auto place = [moved](float top) {
        if (!moved) return;
        moved->SetAnchorMin({0, top - 1});
        moved->SetAnchorMax({1, top});
    };
    moveSequence_ = tweens_.Sequence(node());
    // The steps run one after another: wait 1, slide in from 2 to 1, hold for 1, slide out from 1
    // to 2, which makes 4 in all with moves of 1 each.
    moveSequence_.AppendInterval(1)
        .Append(tweens_.Virtual(node(), 2, 1, 1, place).SetEase(engine::Ease::OutQuart))
        .AppendInterval(1)
        .Append(tweens_.Virtual(node(), 1, 2, 1, place).SetEase(engine::Ease::InQuart))
        .AppendCallback([this] {
            // The handle is emptied first, since destroying the toast may lead to
            // DestroyListeners, whose Kill should not meet the sequence that is still running this
            // callback.
            moveSequence_ = {};
            if (toastEntity_ && toastEntity_->entityEnabled()) toastEntity_->isDestroyed(true);
        });
    const auto* trophy = dynamic_cast<const TrophyEntity*>(&entity);
    // An entity that is not a trophy counts as unfinished, so one of the two looks is switched on
    // and the other off in any case.
    const bool finished = trophy != nullptr && trophy->isFinished();
    if (engine::Node* shown = finishedRoot.get()) shown->SetActive(finished);
    if (engine::Node* shown = defaultRoot.get()) shown->SetActive(!finished);
    if (CameraEntity* camera = game.contexts.camera->postEffectEntity()) {
        blurCamera_ = Ref<CameraEntity>(*camera);
        const engine::Handle<TrophyToastBehaviour> self(this);
        camera->AddCameraBlurListener(self);
        camera->AddCameraBlurRemovedListener(self);
        // The listeners tell only of later changes, so a blur that is already there has to pause
        // the new sequence here, after it has been built.
        if (camera->isBlur()) moveSequence_.Pause();
    }
}

void TrophyToastBehaviour::DestroyListeners() {
    // Uses the camera remembered at binding, as the post-effect camera may be another one by now.
    // Each listener component is checked for before it is removed from.
    if (blurCamera_ && blurCamera_->entityEnabled()) {
        const engine::Handle<TrophyToastBehaviour> self(this);
        if (blurCamera_->hasCameraBlurListener()) blurCamera_->RemoveCameraBlurListener(self);
        if (blurCamera_->hasCameraBlurRemovedListener()) blurCamera_->RemoveCameraBlurRemovedListener(self);
    }
    blurCamera_.Reset();
    toastEntity_.Reset();
    // Unbinding early must stop the sequence, because its last step uses this script.
    moveSequence_.Kill();
}

// Pausing keeps the sequence's position, so a banner caught halfway down goes on from there when
// the blur ends.
void TrophyToastBehaviour::OnBlur(CameraEntity&) { moveSequence_.Pause(); }

void TrophyToastBehaviour::OnBlurRemoved(CameraEntity&) { moveSequence_.Play(); }

void TrophyToastParentBehaviour::Describe(engine::TypeBuilder<TrophyToastParentBehaviour>& type) {
    type.Name("TrophyToastParentBehaviour").Base<engine::Script>();
    type.Field("toastsRoot", &TrophyToastParentBehaviour::toastsRoot).Required();
}

void TrophyToastParentBehaviour::OnEnabled() {
    const ViewServices* game = GameController::RunningGame();
    if (!game) return;
    toastsWithView_ = &game->contexts.trophy->GetGroup(Matcher::AllOf({TrophyMatcher::Toast(), TrophyMatcher::View()}));
    std::vector<Ref<TrophyEntity>> shown;
    // Toasts that had a view before this was enabled are placed by hand; the observer added next
    // covers those that come later. The index and component are not used, so 0 and null will do.
    for (const auto& toast : toastsWithView_->GetEntities(shown)) OnEntityAdded(*toast, 0, nullptr);
    toastsWithView_->AddObserver(*this);
}

void TrophyToastParentBehaviour::OnDisabled() {
    if (!toastsWithView_) return;
    // Stops observing before the views are released, so no new toast is put under a root that is
    // being disabled.
    toastsWithView_->RemoveObserver(*this);
    std::vector<Ref<TrophyEntity>> shown;
    for (const auto& toast : toastsWithView_->GetEntities(shown)) {
        if (toast->hasParent()) toast->RemoveParent();
    }
    // Marks it as not observing, so another call returns at once, as it does when no game was
    // running on enabling.
    toastsWithView_ = nullptr;
}

void TrophyToastParentBehaviour::OnEntityAdded(engine::ecs::Entity& entity, int, engine::ecs::Component*) {
    if (auto* toast = dynamic_cast<TrophyEntity*>(&entity); toast && toastsRoot) {
        // The view takes its place relative to the new parent and does not keep its world
        // position, which suits the banner's anchors, measured against that parent.
        toast->ReplaceParent(toastsRoot->node().handle(), /*worldPositionStays=*/false);
    }
}

}  // namespace game
