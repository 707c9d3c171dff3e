/*
 * Shows the chests waiting in the garage and turns a tap on one into a boost popup, a time check
 * or its rewards. The slot view listens to its chest entity: a change of state picks the look, a
 * change of remaining time rewrites the label. A tap on a ready chest only raises a request flag
 * on the entity; the answer comes back as a status on that same entity, and only then are rewards
 * granted. Another view watches the group of chests that have a view and lays the whole row out
 * again whenever one joins or leaves.
 */
#include "game/garage/views/opening_chest_views.h"

#include <algorithm>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/internet/internet_service.h"
#include "game/core/internet/message_popup.h"
#include "game/core/services.h"
#include "game/core/utilities/time_left_text.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/optional_node.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/progression/rewards/reward_service.h"
#include "game/types/popup_type.h"
#include "game/types/time_validation_status.h"
#include "game/ui/chest_idle_animation.h"
#include "game/ui/ui_script_types.h"
#include "modules/framework/utilities/object_pool.h"

namespace game {
namespace {

using State = ChestSerialized::State;

// Orders the row's chests by the place each was put in.
struct ChestEntitySlotComparer {
    bool operator()(const engine::ecs::Ref<ChestEntity>& left, const engine::ecs::Ref<ChestEntity>& right) const {
        // Reads the component unchecked, which holds because the sorted chests come from a group
        // that requires OpeningChest.
        return left->openingChest().slotIdx < right->openingChest().slotIdx;
    }
};

// A chest joins the row once it has a view to place, and leaves it as soon as it is marked
// destroyed, so its place can turn blank. The matcher is built on the first call and shared
// afterwards.
const engine::ecs::Matcher& ChestsWithViews() {
    static const engine::ecs::Matcher matcher =
        engine::ecs::Matcher::AllOf({ChestMatcher::OpeningChest(), ChestMatcher::View()})
            .NoneOf({ChestMatcher::Destroyed()});
    return matcher;
}

}  // namespace

void OpeningChestVisualBehaviour::ChestSlotVisual::Describe(engine::TypeBuilder<ChestSlotVisual>& type) {
    type.Name("OpeningChestVisualBehaviour.ChestSlotVisual")
        .Constructor<>()
        .Field("backgroundImage", &ChestSlotVisual::backgroundImage)
        .Field("text", &ChestSlotVisual::text)
        .Field("fontSize", &ChestSlotVisual::fontSize)
        .Field("textColor", &ChestSlotVisual::textColor)
        .Field("textMaterial", &ChestSlotVisual::textMaterial);
}

void OpeningChestVisualBehaviour::Describe(engine::TypeBuilder<OpeningChestVisualBehaviour>& type) {
    type.Name("OpeningChestVisualBehaviour").Base<engine::Script>();
    type.Field("icon", &OpeningChestVisualBehaviour::icon)
        .Required()
        .Field("backgroundImage", &OpeningChestVisualBehaviour::backgroundImage)
        .Required()
        .Field("timeLabel", &OpeningChestVisualBehaviour::timeLabel)
        .Required()
        .Field("animationRoot", &OpeningChestVisualBehaviour::animationRoot)
        .Required()
        .Field("loadingCircle", &OpeningChestVisualBehaviour::loadingCircle)
        .Required()
        .Field("chestsVisual", &OpeningChestVisualBehaviour::chestsVisual);
    // The tap reaches the method through this registered name, so the two must be changed together
    // with whatever refers to the name.
    type.Handler("ChestButton_OnClick", &OpeningChestVisualBehaviour::ChestButton_OnClick);
}

void OpeningChestVisualBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* chest = dynamic_cast<ChestEntity*>(&entity);
    // An entity of another kind, or a chest not in a slot, leaves chest_ unset, and both taps and
    // DestroyListeners then do nothing.
    if (chest == nullptr || !chest->hasOpeningChest()) return;
    chest_ = engine::ecs::Ref<ChestEntity>(chest);
    contexts_ = &game.contexts;
    internet_ = game.services.internetService();
    rewards_ = game.services.rewardService();
    chest->AddChestTimeRemainingListener(engine::Handle(this));
    chest->AddChestHangarStateListener(engine::Handle(this));
    if (icon) icon->SetSprite(Data::Chests()->GetChestIcon(chest->openingChest().type));
    // State comes before time: ShowState writes the state's fixed text into the label, and the
    // countdown must then overwrite it.
    if (chest->hasChestHangarState()) ShowState(chest->chestHangarState().state);
    if (chest->hasTimeRemaining()) OnTimeRemaining(*chest, chest->timeRemaining().value);
    // An answer that came while no view was bound belongs to nobody any more.
    if (chest->hasTimeValidationStatus()) {
        chest->isTimeValidationRequested(false);
        chest->RemoveTimeValidationStatus();
    }
}

void OpeningChestVisualBehaviour::DestroyListeners() {
    if (!chest_) return;
    chest_->RemoveChestTimeRemainingListener(engine::Handle(this));
    chest_->RemoveChestHangarStateListener(engine::Handle(this));
    // Has to precede the reset below, because the validation listeners are removed through chest_.
    if (isWaitingForTime_) StopWaitingForTime();
    chest_.Reset();
}

void OpeningChestVisualBehaviour::ShowState(State state) {
    // A state without an entry keeps the previous background and label, while the icon, chest and
    // wait sign below still follow the state. Within an entry, an empty sprite name or a font size
    // of zero leaves that part unchanged.
    if (const auto visual = chestsVisual.find(state); visual != chestsVisual.end()) {
        if (backgroundImage && !visual->second.backgroundImage.empty()) {
            backgroundImage->SetSprite(visual->second.backgroundImage);
        }
        if (timeLabel) {
            timeLabel->SetText(visual->second.text);
            if (visual->second.fontSize > 0) timeLabel->SetFontSize(visual->second.fontSize);
            timeLabel->SetColor(visual->second.textColor);
            visual->second.textMaterial.ApplyTo(*timeLabel);
        }
    }
    if (icon) icon->node().SetActive(state != State::Open);
    SetActive(animationRoot, state == State::Open);
    SetActive(loadingCircle, state == State::ValidationRequired);
}

void OpeningChestVisualBehaviour::OnChestHangarState(ChestEntity&, State state) { ShowState(state); }

// The hours run on past a day: a chest of four days reads 96 hours.
void OpeningChestVisualBehaviour::OnTimeRemaining(ChestEntity& entity, float value) {
    // In every other state the label belongs to ShowState, so a late tick must not overwrite its
    // text. While counting, 3725 seconds read 01:02:05.
    if (!timeLabel || !entity.hasChestHangarState() || entity.chestHangarState().state != State::TimeRemaining) return;
    timeLabel->SetText(FormatHoursMinutesSeconds(TimeFormat, value));
}

void OpeningChestVisualBehaviour::ChestButton_OnClick() {
    if (!chest_ || !chest_->hasChestHangarState()) return;
    const State state = chest_->chestHangarState().state;
    // A forced popup wins over the state, so even a chest that is ready to open shows the boost
    // offer instead of asking for the time.
    if (state == State::TimeRemaining || chest_->isChestBoostPopupForced()) {
        UiEntity& popup = CreatePopup(*contexts_, PopupType::ChestBoost);
        popup.AddChestBoostInfo(chest_);
        popup.isPoolView(true);
        return;
    }
    // A second tap during a running check is dropped, which keeps the listeners from being added
    // twice.
    if (isWaitingForTime_ || (state != State::ValidationRequired && state != State::Open)) return;
    // Leftovers of an earlier check are cleared before any listener is attached, so clearing them
    // is not taken for the outcome of the new one. The removal listener is added only after the
    // flag is raised again.
    chest_->isTimeValidationRequested(false);
    if (chest_->hasTimeValidationStatus()) chest_->RemoveTimeValidationStatus();
    chest_->AddChestTimeValidationStatusListener(engine::Handle(this));
    chest_->isTimeValidationRequested(true);
    chest_->AddChestTimeValidationRequestedRemovedListener(engine::Handle(this));
    isWaitingForTime_ = true;
}

void OpeningChestVisualBehaviour::OnTimeValidationStatus(ChestEntity& entity, TimeValidationStatus status) {
    // Request, listeners and status are all taken away whatever the answer was, so the next tap
    // starts from a clean entity.
    entity.isTimeValidationRequested(false);
    StopWaitingForTime();
    entity.RemoveTimeValidationStatus();
    // A failed check grants nothing and leaves the chest's state alone; the player can tap again.
    if (status != TimeValidationStatus::Success) {
        if (internet_) internet_->ShowNoInternetPopup();
        return;
    }
    // A waiting chest starts its countdown from the chest systems, which hear the validated time.
    if (entity.hasChestHangarState() && entity.chestHangarState().state == State::Open && rewards_) {
        rewards_->AddRewardsFromChest(entity, /*isAllowReplaceShells=*/true);
    }
}

// A request withdrawn without an answer also ends the wait; otherwise isWaitingForTime_ would
// block later taps.
void OpeningChestVisualBehaviour::OnTimeValidationRequestedRemoved(ChestEntity&) { StopWaitingForTime(); }

void OpeningChestVisualBehaviour::StopWaitingForTime() {
    isWaitingForTime_ = false;
    if (!chest_) return;
    chest_->RemoveChestTimeValidationStatusListener(engine::Handle(this));
    chest_->RemoveChestTimeValidationRequestedRemovedListener(engine::Handle(this));
}

void OpeningChestAnimationBehaviour::Describe(engine::TypeBuilder<OpeningChestAnimationBehaviour>& type) {
    type.Name("OpeningChestAnimationBehaviour").Base<engine::Script>();
    type.Field("animation", &OpeningChestAnimationBehaviour::animation)
        .Required()
        .Field("idleMenuAnimations", &OpeningChestAnimationBehaviour::idleMenuAnimations)
        .Field("animations", &OpeningChestAnimationBehaviour::animations);
}

void OpeningChestAnimationBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    const auto* chest = dynamic_cast<const ChestEntity*>(&entity);
    if (chest == nullptr || !chest->hasOpeningChest() || !animation) return;
    // The pose is chosen once, from the chest's type at binding; nothing is listened to, so there
    // is nothing to undo.
    PlayChestIdle(*animation, animations, idleMenuAnimations, chest->openingChest().type);
}

void OpeningChestsStateBehaviour::Describe(engine::TypeBuilder<OpeningChestsStateBehaviour>& type) {
    type.Name("OpeningChestsStateBehaviour").Base<engine::Script>();
    type.Field("chestsRoot", &OpeningChestsStateBehaviour::chestsRoot)
        .Required()
        .Field("emptySlotPrefab", &OpeningChestsStateBehaviour::emptySlotPrefab)
        .Required();
}

void OpeningChestsStateBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    chests_ = &game.contexts.chest->GetGroup(ChestsWithViews());
    // Places the chests already in the group; the observer added next reports only later changes.
    RefreshLayout();
    chests_->AddObserver(*this);
}

void OpeningChestsStateBehaviour::DestroyListeners() {
    // The blanks stay in emptySlots_, and the next layout counts them again.
    if (chests_ != nullptr) chests_->RemoveObserver(*this);
    chests_ = nullptr;
}

void OpeningChestsStateBehaviour::OnEntityAdded(engine::ecs::Entity&, int, engine::ecs::Component*) { RefreshLayout(); }

void OpeningChestsStateBehaviour::OnEntityRemoved(engine::ecs::Entity&, int, engine::ecs::Component*) {
    RefreshLayout();
}

void OpeningChestsStateBehaviour::RefreshLayout() {
    if (chests_ == nullptr || !chestsRoot) return;
    const std::size_t slots = ChestsData::MaxChestSlots;
    chests_->GetEntities(chestBuffer_);
    // Blanks are trimmed first, then added, until chests and blanks fill the row. With four
    // places, three chests and two old blanks give one blank back to the pool; a single chest with
    // no blanks gets three.
    while (!emptySlots_.empty() && chestBuffer_.size() + emptySlots_.size() > slots) {
        if (engine::Node* last = emptySlots_.back().get()) {
            modules::general::obsolete::ObjectPoolHelper::ReturnToPool(*last);
        }
        emptySlots_.pop_back();
    }
    while (chestBuffer_.size() + emptySlots_.size() < slots) {
        engine::Node* empty = AssetPaths::CreatePooledGameObject(emptySlotPrefab, *chestsRoot);
        // Without this exit a prefab that cannot be created would loop forever; the row is then
        // just shorter.
        if (empty == nullptr) break;
        empty->SetLocalPosition({0, 0, 0});
        empty->SetLocalScale({1, 1, 1});
        emptySlots_.emplace_back(empty);
    }
    // The walk below moves through the chests only forwards, so they must be in slot order, each
    // with a slot index of its own.
    std::ranges::stable_sort(chestBuffer_, ChestEntitySlotComparer{});
    std::size_t chest = 0;
    std::size_t empty = 0;
    for (std::size_t place = 0; place < chestBuffer_.size() + emptySlots_.size(); ++place) {
        const int index = static_cast<int>(place);
        // Chests in slots 0 and 2 with two blanks give chest, blank, chest, blank: at place 1 the
        // next chest's index is 2, so a blank goes there and the chest waits for its turn.
        if (chest < chestBuffer_.size() && chestBuffer_[chest]->openingChest().slotIdx == index) {
            // Parent and sibling index are not in the group's matcher, so setting them does not
            // change which chests belong to the row.
            chestBuffer_[chest]->ReplaceParent(chestsRoot, /*worldPositionStays=*/false);
            chestBuffer_[chest]->ReplaceSiblingIndex(index);
            ++chest;
        } else if (empty < emptySlots_.size()) {
            if (engine::Node* node = emptySlots_[empty].get()) node->SetSiblingIndex(index);
            ++empty;
        }
    }
    // Lets go of the chest references between layouts while the vector keeps its storage for the
    // next one.
    chestBuffer_.clear();
}

void RegisterOpeningChestScripts(engine::TypeRegistry& types) {
    // A plain value type held by the chestsVisual map, not a script, hence the different call.
    types.Add<OpeningChestVisualBehaviour::ChestSlotVisual>();
    engine::AddScriptType<OpeningChestVisualBehaviour>(types);
    engine::AddScriptType<OpeningChestAnimationBehaviour>(types);
    engine::AddScriptType<OpeningChestsStateBehaviour>(types);
}

}  // namespace game
