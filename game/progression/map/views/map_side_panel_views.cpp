/*
 * Fills and moves the panel that slides in beside the chosen race marker, with its race details,
 * car, slots, fuel and rank. Its scripts follow one pattern: CreateListeners binds an entity,
 * subscribes, and where needed shows the present value by calling its own handler, since a
 * listener reports later changes. DestroyListeners undoes the subscription and drops the
 * references. The marker's Selected flag ties the parts together: it drives the slide in and out,
 * and it decides which panel takes the cars and slots while an old panel is still leaving. A panel
 * entity is marked destroyed only after its slide out has ended.
 */
#include "game/progression/map/views/map_side_panel_views.h"

#include <cmath>
#include <string>

#include "engine/resources/resources.h"
#include "engine/resources/script_types.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/composite_format.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/game_controller.h"
#include "game/core/internet/message_popup.h"
#include "game/core/services.h"
#include "game/core/utilities/int64_extension.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/optional_node.h"
#include "game/core/views/view.h"
#include "game/core/views/view_service.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/league/leagues_data.h"
#include "game/data/league/rank_data.h"
#include "game/data/other/fuel_data.h"
#include "game/data/races/race_data.h"
#include "game/data/rewards/race_reward.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/progression/map/views/map_views.h"
#include "game/progression/rewards/race_rewards.h"
#include "game/storage/active_slot_saving_system.h"
#include "game/storage/rank_service.h"
#include "game/tutorial/tutorial_step_buttons.h"
#include "game/types/game_mode.h"
#include "game/types/popup_type.h"
#include "game/types/slot.h"
#include "game/ui/ui_script_types.h"

namespace game {

using engine::ecs::Matcher;
using engine::ecs::Ref;
using Mode = MapSidePanelElementMoveMode;

namespace {

// Words with their tail in a colour of its own, as the panel marks the doubling and a car below the level asked for.
void SetTextWithTail(const engine::Handle<engine::ui::Text>& label, const std::string& head, const std::string& tail,
                     engine::Color tailColor) {
    // The tail's characters are coloured by index, starting just after the head. With "RACE REWARD
    // " (12 characters) and "x2", indices 12 and 13 take the colour. An empty tail colours
    // nothing, so the colour passed with it has no effect.
    if (!label) return;
    label->SetText(head + tail);
    // Colours belong to character positions, so those set for the former text must go before the
    // new tail is marked; otherwise they could fall on letters of the new head.
    label->ClearCharacterColors();
    const int start = static_cast<int>(head.size());
    for (int i = 0; i < static_cast<int>(tail.size()); ++i) label->SetCharacterColor(start + i, tailColor);
}

// The panel (a Map entity naming the marker it shows) that is not yet closing.
MapEntity* LivePanelOf(MapContext& map, const MapEntity& marker) {
    // Null when no panel names this marker. A panel already marked destroyed is left out, so a
    // marker chosen again binds to its new panel and not to the one on its way out. Should several
    // match, the last one visited is returned.
    MapEntity* found = nullptr;
    map.GetGroup(Matcher::AllOf({MapMatcher::ViewOverride()}).NoneOf({MapMatcher::Destroyed()}))
        .ForEach([&](MapEntity& panel) {
            if (panel.viewOverride().value.get() == &marker) found = &panel;
        });
    return found;
}

// Hangs an entity's view under a node, keeping no world position.
template <class E>
void ParentView(E& entity, IViewService& views, const engine::Handle<engine::Node>& root) {
    // An entity hung for the first time has no Parent component yet, while one that moves from
    // another panel does, hence the two calls. The component is set before SetParent, which is
    // given nothing but the entity and so has to find the new root there.
    if (entity.hasParent()) {
        entity.ReplaceParent(root, false);
    } else {
        entity.AddParent(root, false);
    }
    views.SetParent(entity);
}

constexpr engine::Color kGold{1.0f, 0.824f, 0.0f, 1.0f};
constexpr engine::Color kRed{0.93f, 0.22f, 0.2f, 1.0f};
constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace

// --- sliding

engine::TweenHandle MapSidePanelRaceInfoTween::Move(Mode mode, float timeScale) {
    // The slide works on anchors, as fractions of the parent. In ends at (0,0)-(1,1), filling the
    // parent; Out ends at (1,0)-(2,1), one full parent width to the right; None shrinks both
    // anchors to the lower left corner. Without a rect the handle returned is empty.
    engine::ui::RectTransform* rect = moveRoot_.get();
    if (!rect) return {};
    const bool in = mode == Mode::In;
    const engine::Vec2 min = mode == Mode::None ? engine::Vec2{0, 0} : in ? engine::Vec2{0, 0} : engine::Vec2{1, 0};
    const engine::Vec2 max = mode == Mode::None ? engine::Vec2{0, 0} : in ? engine::Vec2{1, 1} : engine::Vec2{2, 1};
    const float duration = Duration * timeScale;
    engine::SequenceHandle both = tweens_.Sequence(*rect);
    // Both anchors move together over the same time and with the same ease, so the panel keeps its
    // width throughout, even where InOutBack overshoots. Sliding out, min.x runs from 0 to 1 while
    // max.x runs from 1 to 2. A different ease or duration on one of them would stretch the panel.
    both.Append(engine::ui::MoveAnchorMin(tweens_, *rect, min, duration).SetEase(engine::Ease::InOutBack));
    both.Join(engine::ui::MoveAnchorMax(tweens_, *rect, max, duration).SetEase(engine::Ease::InOutBack));
    return both;
}

// Puts the rect at once where Move would end, with the same anchor values; a change to one must be
// made to the other. None leaves the rect as it stands here, whereas Move collapses it.
void MapSidePanelRaceInfoTween::GoToEnd(Mode mode) {
    engine::ui::RectTransform* rect = moveRoot_.get();
    if (!rect || mode == Mode::None) return;
    if (mode == Mode::In) {
        rect->SetAnchors({0, 0}, {1, 1});
    } else {
        rect->SetAnchors({1, 0}, {2, 1});
    }
}

// The strings given here are the names by which a template refers to the script and its fields,
// and in other scripts to their click handlers. Renaming a member in C++ is free, but changing a
// string also means changing the templates that use it.
void MapSidePanelParentBehaviour::Describe(engine::TypeBuilder<MapSidePanelParentBehaviour>& type) {
    type.Name("MapSidePanelParentBehaviour").Base<engine::Script>();
    type.Field("panelsRoot", &MapSidePanelParentBehaviour::panelsRoot).Required();
}

void MapSidePanelParentBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    views_ = game.services.viewService();
    panels_ =
        &game.contexts.map->GetGroup(Matcher::AllOf({MapMatcher::ViewOverride()}).NoneOf({MapMatcher::Destroyed()}));
    // Panels that were there before this root are placed by hand, because the observer hears of
    // later ones only. Placing changes the Parent component, which the group's matcher does not
    // look at, so no panel enters or leaves the group during the loop.
    for (const Ref<MapEntity>& panel : panels_->GetEntities(buffer_)) Place(*panel);
    panels_->AddObserver(*this);
}

// Lets go of the live panels before this root goes. Observing ends first, so that no panel is
// placed during the loop. The order inside the loop matters too: the empty parent is written,
// SetParent applies it to the view, and only then is the component removed. The null check makes a
// second call, or one without a CreateListeners before it, do nothing.
void MapSidePanelParentBehaviour::DestroyListeners() {
    if (!panels_) return;
    panels_->RemoveObserver(*this);
    for (const Ref<MapEntity>& panel : panels_->GetEntities(buffer_)) {
        panel->ReplaceParent(engine::Handle<engine::Node>(), false);
        if (views_) views_->SetParent(*panel);
        panel->RemoveParent();
    }
    panels_ = nullptr;
}

void MapSidePanelParentBehaviour::OnEntityAdded(engine::ecs::Entity& entity, int, engine::ecs::Component*) {
    Place(dynamic_cast<MapEntity&>(entity));
}

void MapSidePanelParentBehaviour::Place(MapEntity& panel) {
    if (views_) ParentView(panel, *views_, panelsRoot);
}

void MapSidePanelMoveBehaviour::Describe(engine::TypeBuilder<MapSidePanelMoveBehaviour>& type) {
    type.Name("MapSidePanelMoveBehaviour").Base<engine::Script>();
    type.Field("raceInfoRoot", &MapSidePanelMoveBehaviour::raceInfoRoot)
        .Required()
        .Field("touchBlocker", &MapSidePanelMoveBehaviour::touchBlocker)
        .Required();
}

// Starts the panel according to the marker's state now. The marker may have lost its selection
// before this view came up; the panel then leaves straight away, which also marks its entity
// destroyed. From here on the script holds one of two listeners at a time: Selected-removed while
// the panel is in or coming in, Selected while it is leaving.
void MapSidePanelMoveBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    marker_ = BoundMap(entity);
    MapEntity* panel = LivePanelOf(*game.contexts.map, *marker_);
    panel_ = panel ? Ref<MapEntity>(panel) : Ref<MapEntity>();
    elements_.clear();
    elements_.push_back(std::make_unique<MapSidePanelRaceInfoTween>(tweens_, raceInfoRoot));
    if (marker_->isSelected()) {
        // The panel is put off to the side without a tween, so that the slide in starts from there
        // and not from wherever the template has the rect.
        for (const auto& element : elements_) element->GoToEnd(Mode::Out);
        marker_->AddMapSelectedRemovedListener(engine::Handle(this));
        Move(Mode::In);
    } else {
        SlideOutAndClose();
    }
}

// Just one of the two selection listeners is held at any moment, so each is checked for before it
// is removed.
void MapSidePanelMoveBehaviour::DestroyListeners() {
    if (marker_ && marker_->hasMapSelectedListener()) marker_->RemoveMapSelectedListener(engine::Handle(this));
    if (marker_ && marker_->hasMapSelectedRemovedListener())
        marker_->RemoveMapSelectedRemovedListener(engine::Handle(this));
    sequence_.Kill();
    // Normally a slide lifts the blocker in its last callback. A slide cut short here does not get
    // that far, and the blocker would go on swallowing touches.
    SetActive(touchBlocker, false);
    marker_.Reset();
    panel_.Reset();
}

// The marker was chosen again while its panel was leaving. Move kills the slide out together with
// the callback that would have closed the panel, so the same panel comes back instead of a new one
// being needed.
void MapSidePanelMoveBehaviour::OnSelected(MapEntity&) {
    marker_->RemoveMapSelectedListener(engine::Handle(this));
    marker_->AddMapSelectedRemovedListener(engine::Handle(this));
    Move(Mode::In);
}

void MapSidePanelMoveBehaviour::OnSelectedRemoved(MapEntity&) {
    marker_->RemoveMapSelectedRemovedListener(engine::Handle(this));
    SlideOutAndClose();
}

void MapSidePanelMoveBehaviour::SlideOutAndClose() {
    // Listening for a new selection starts before the slide, so that the player can call the panel
    // back while it moves.
    marker_->AddMapSelectedListener(engine::Handle(this));
    Ref<MapEntity> panel = panel_;
    // The panel is closed at the end of the slide, as it must stay visible until then. The
    // callback holds its own reference to the panel and not this script, whose panel_ may have
    // been reset by then. The entity may also have been destroyed by other means in the meantime,
    // hence the check before the flag is set.
    Move(Mode::Out).AppendCallback([panel] {
        if (panel && panel->entityEnabled()) panel->isDestroyed(true);
    });
}

// Starts a slide in the given direction and blocks touches until it ends. A slide that interrupts
// another gets the share of the time that the other had used: when a slide out is turned back a
// quarter of the way through, the slide in lasts 0.25 of Duration, because the panel has less far
// to return. With no slide running the scale stays 1.
engine::SequenceHandle MapSidePanelMoveBehaviour::Move(Mode mode) {
    SetActive(touchBlocker, true);
    float timeScale = 1;
    if (sequence_.active()) {
        // The progress has to be read before the kill below ends the old sequence. The check on
        // duration avoids a division by zero.
        if (sequence_.duration() > 0) timeScale = sequence_.elapsed() / sequence_.duration();
        sequence_.Kill();
    }
    sequence_ = tweens_.Sequence(*this);
    // Joined elements run side by side, so the sequence lasts as long as its longest element and
    // the blocker is lifted after that one. The closing callback of SlideOutAndClose is appended
    // later and so runs after the blocker is off.
    for (const auto& element : elements_) sequence_.Join(element->Move(mode, timeScale));
    engine::Handle<engine::Node> blocker = touchBlocker;
    sequence_.AppendCallback([blocker] { SetActive(blocker, false); });
    return sequence_;
}

// --- race information

void RaceDataRecommendedLevelLabelBehaviour::Describe(
    engine::TypeBuilder<RaceDataRecommendedLevelLabelBehaviour>& type) {
    type.Name("RaceDataRecommendedLevelLabelBehaviour").Base<engine::Script>();
    type.Field("label", &RaceDataRecommendedLevelLabelBehaviour::label).Required();
}

// The listener tells of changes from now on; a race already on the marker is shown by the direct
// call. A marker without race data leaves the template's text in place until data comes.
void RaceDataRecommendedLevelLabelBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    marker_ = BoundMap(entity);
    marker_->AddMapRaceDataListener(engine::Handle(this));
    if (marker_->hasRaceData()) OnRaceData(*marker_, marker_->raceData().value);
}

void RaceDataRecommendedLevelLabelBehaviour::DestroyListeners() {
    if (marker_) marker_->RemoveMapRaceDataListener(engine::Handle(this));
    marker_.Reset();
}

// The number alone: the template writes "LVL" beside it, smaller, as text sizes cannot change within one label.
void RaceDataRecommendedLevelLabelBehaviour::OnRaceData(MapEntity&, const RaceData* value) {
    if (value) SetText(label, std::to_string(value->RecommendedMinLevel()));
}

void RaceDataRewardBehaviour::Describe(engine::TypeBuilder<RaceDataRewardBehaviour>& type) {
    type.Name("RaceDataRewardBehaviour").Base<engine::Script>();
    type.Field("rewardRoot", &RaceDataRewardBehaviour::rewardRoot)
        .Required()
        .Field("quantityLabel", &RaceDataRewardBehaviour::quantityLabel)
        .Required()
        .Field("titleLabel", &RaceDataRewardBehaviour::titleLabel)
        .Required()
        .Field("premiumRoot", &RaceDataRewardBehaviour::premiumRoot);
}

void RaceDataRewardBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    marker_ = BoundMap(entity);
    // The contexts and services have to be stored before the direct call at the end, since
    // OnRaceData reads both.
    contexts_ = &game.contexts;
    services_ = &game.services;
    marker_->AddMapRaceDataListener(engine::Handle(this));
    if (marker_->hasRaceData()) OnRaceData(*marker_, marker_->raceData().value);
}

void RaceDataRewardBehaviour::DestroyListeners() {
    if (marker_) marker_->RemoveMapRaceDataListener(engine::Handle(this));
    marker_.Reset();
    DestroyReward();
}

// Takes down the reward picture now shown, if there is one. The handle gives null when the node
// has already gone along with its parent, so calling this twice or late does no harm.
void RaceDataRewardBehaviour::DestroyReward() {
    if (engine::Node* shown = reward_.get()) shown->Destroy();
    reward_.Reset();
}

// Shows what the race gives: a picture, a quantity and a title that marks doubling. With no race,
// or with one of the four services absent, it returns before touching anything, and the reward
// shown so far stays.
void RaceDataRewardBehaviour::OnRaceData(MapEntity&, const RaceData* value) {
    Services& services = *services_;
    if (!value || !services.chestsService() || !services.prefsService() || !services.timeService() ||
        !services.rankService()) {
        return;
    }
    const RaceRewards rewards({*contexts_, *services.chestsService(), *services.prefsService(), *services.timeService(),
                               *services.rankService()});
    const std::shared_ptr<IRaceReward> reward = rewards.CreateRaceReward(value->RewardGenerator());
    // The former picture goes before the new one is made, as both hang under rewardRoot and would
    // otherwise be seen together. It also goes when the new race yields no reward.
    DestroyReward();
    if (!reward) return;
    const auto* prefab = engine::Resources::Current()->Load<engine::Template>("Prefabs/" + reward->MapSidePanelAsset());
    if (prefab && rewardRoot) {
        // The handle is kept so that the next race, or the closing of the panel, can remove this
        // picture. If the template cannot be loaded the panel has no picture, but the quantity and
        // title below are still written.
        if (engine::Node* shown = prefab->Instantiate(world(), rewardRoot.get())) reward_ = shown->handle();
    }
    const std::int64_t quantity = reward->Quantity();
    // A single item needs no number: quantities of 0 and 1 leave the label empty, and from 2
    // upwards the number follows an "x".
    SetText(quantityLabel, quantity < 2 ? std::string() : "x" + Int64Extension::ToAbbreviatedString(quantity, 5));
    // Doubling takes both an active subscription and a reward that allows it. The same result
    // picks the title and switches premiumRoot, so the two cannot disagree.
    const bool doubled = contexts_->subscription->isActiveSubscription() && reward->IsDoubleRewardAvailable();
    if (doubled) {
        SetTextWithTail(titleLabel, "RACE REWARD ", "x2", kGold);
    } else {
        SetTextWithTail(titleLabel, "RACE REWARD", "", kWhite);
    }
    SetActive(premiumRoot, doubled);
}

void RaceFuelCostBehaviour::Describe(engine::TypeBuilder<RaceFuelCostBehaviour>& type) {
    type.Name("RaceFuelCostBehaviour").Base<engine::Script>();
    type.Field("fuelLabel", &RaceFuelCostBehaviour::fuelLabel)
        .Required()
        .Field("visualRoot", &RaceFuelCostBehaviour::visualRoot)
        .Required();
}

void RaceFuelCostBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    marker_ = BoundMap(entity);
    marker_->AddMapRaceDataListener(engine::Handle(this));
    // The handler is called even without race data, with null. That counts as a cost of 0 and
    // hides the fuel sign, so a price left in the template is not shown by mistake.
    OnRaceData(*marker_, marker_->hasRaceData() ? marker_->raceData().value : nullptr);
}

void RaceFuelCostBehaviour::DestroyListeners() {
    if (marker_) marker_->RemoveMapRaceDataListener(engine::Handle(this));
    marker_.Reset();
}

void RaceFuelCostBehaviour::OnRaceData(MapEntity&, const RaceData* value) {
    const int cost = value ? value->FuelCost() : 0;
    SetText(fuelLabel, std::to_string(cost));
    // A free race hides the whole sign rather than showing a cost of 0.
    SetActive(visualRoot, cost > 0);
}

namespace {

// What opens a locked race, as a player reads it. Only a boss's panel opens while its race is locked: a locked online
// pin takes no tap.
std::string LockedRaceWords(const RaceData& race, int wins) {
    // The empty string tells the caller to show no bubble.
    if (race.GameMode() != GameMode::Boss) return {};
    const std::string count = std::to_string(wins);
    // One missing win gives "Win 1 more race of this chapter to face the boss"; three give "Win 3
    // more races of this chapter to face the boss".
    return "Win " + count + (wins == 1 ? " more race" : " more races") + " of this chapter to face the boss";
}

}  // namespace

void LockedRaceHintBehaviour::Describe(engine::TypeBuilder<LockedRaceHintBehaviour>& type) {
    type.Name("LockedRaceHintBehaviour").Base<engine::Script>();
    type.Field("lockedTap", &LockedRaceHintBehaviour::lockedTap).Required();
    DescribeHintBubble(type);
    type.Handler("LockedTap_OnClick", &LockedRaceHintBehaviour::LockedTap_OnClick);
}

void LockedRaceHintBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    marker_ = BoundMap(entity);
    map_ = game.contexts.map.get();
    mapService_ = game.services.mapService();
    // The tap area is switched once, from the marker's state when the panel opens; this script
    // does not listen for the race being unlocked while the panel is up.
    SetActive(lockedTap, marker_->isUnavailable());
}

void LockedRaceHintBehaviour::DestroyListeners() {
    bubble_.GiveBack();
    marker_.Reset();
    map_ = nullptr;
    mapService_ = nullptr;
}

// The wins are counted at the tap and not when the panel opens, so the bubble gives the present
// number. The checks at the top also cover a tap that arrives after DestroyListeners has cleared
// the pointers.
void LockedRaceHintBehaviour::LockedTap_OnClick() {
    if (!marker_ || !map_ || !mapService_ || !marker_->hasRaceData() || !marker_->raceData().value) return;
    const std::string words = LockedRaceWords(*marker_->raceData().value, WinsToUnlock(*marker_, *map_, *mapService_));
    if (!words.empty()) bubble_.Show(world(), bubblePrefab, bubbleRoot.get(), words);
}

// --- the car and the slots

void MapSidePanelCarParentBehaviour::Describe(engine::TypeBuilder<MapSidePanelCarParentBehaviour>& type) {
    type.Name("MapSidePanelCarParentBehaviour").Base<engine::Script>();
    type.Field("carsRoot", &MapSidePanelCarParentBehaviour::carsRoot).Required();
}

void MapSidePanelCarParentBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    marker_ = BoundMap(entity);
    views_ = game.services.viewService();
    // Hearing about any car's type needs a listener that sits on an entity of the car context, and
    // holder_ is that entity. Destroying it in DestroyListeners ends the subscription.
    holder_.Create(*game.contexts.car).AddCarAnyCarTypeListener(engine::Handle(this));
}

void MapSidePanelCarParentBehaviour::DestroyListeners() {
    holder_.Destroy();
    marker_.Reset();
}

void MapSidePanelCarParentBehaviour::OnAnyCarType(CarEntity& car, CarType) {
    // During a change of markers two panels can be up at once, and both hear of the car. The one
    // whose marker is selected takes it; the one sliding out must not pull it back. Cars without a
    // slot handler are not the panel's and stay where they are.
    if (!marker_ || !marker_->isSelected() || !views_ || !car.hasSlotHandler()) return;
    ParentView(car, *views_, carsRoot);
}

void MapSidePanelSlotsLayoutBehaviour::Describe(engine::TypeBuilder<MapSidePanelSlotsLayoutBehaviour>& type) {
    type.Name("MapSidePanelSlotsLayoutBehaviour").Base<engine::Script>();
    type.Field("root", &MapSidePanelSlotsLayoutBehaviour::root).Required();
}

void MapSidePanelSlotsLayoutBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    marker_ = BoundMap(entity);
    holder_.Create(*game.contexts.slot).AddAnySlotListener(engine::Handle(this));
}

void MapSidePanelSlotsLayoutBehaviour::DestroyListeners() {
    holder_.Destroy();
    marker_.Reset();
}

// Takes the view of a Map slot under this panel, with the same test on the marker as for the cars,
// so a panel on its way out leaves the slots alone. A slot that has no view yet at this moment is
// passed over.
void MapSidePanelSlotsLayoutBehaviour::OnAnySlot(SlotEntity& slot, std::int32_t, SlotType type, std::shared_ptr<Slot>) {
    if (type != SlotType::Map || !marker_ || !marker_->isSelected()) return;
    if (slot.hasView() && slot.view().value && root) slot.view().value->SetParent(root.get(), false);
}

void SlotActivateButtonBehaviour::Describe(engine::TypeBuilder<SlotActivateButtonBehaviour>& type) {
    type.Name("SlotActivateButtonBehaviour").Base<engine::Script>();
    type.Handler("Button_OnClick", &SlotActivateButtonBehaviour::Button_OnClick);
}

void SlotActivateButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // The script belongs on a slot's view: the cast throws for an entity of another kind.
    slot_ = Ref<SlotEntity>(&dynamic_cast<SlotEntity&>(entity));
    game_ = game.contexts.game.get();
    services_ = &game.services;
}

// Another slot's car chosen for the race teaches what the change-car lesson would.
void SlotActivateButtonBehaviour::Button_OnClick() {
    if (!slot_ || !slot_->entityEnabled() || !CanBeRacedWith(*slot_)) return;
    // This has to be read before the slot is made active on the next line; afterwards it would be
    // false for every tap. Tapping the slot already in use therefore teaches nothing, and neither
    // does a change made while a tutorial is running.
    const bool changesCar = !slot_->isActive();
    slot_->isActive(true);
    if (changesCar && game_->tutorialEntity() == nullptr) LearnTutorialAhead(*services_, TutorialType::CarChangeSlot);
}

void SlotImageActivatedBehaviour::Describe(engine::TypeBuilder<SlotImageActivatedBehaviour>& type) {
    type.Name("SlotImageActivatedBehaviour").Base<engine::Script>();
    type.Field("icon", &SlotImageActivatedBehaviour::icon).Field("back", &SlotImageActivatedBehaviour::back);
}

// Gaining and losing the active flag are two separate events, so both are subscribed to; with just
// one, a slot would never go back to its other look. The last line shows the present state.
void SlotImageActivatedBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    slot_ = Ref<SlotEntity>(&dynamic_cast<SlotEntity&>(entity));
    slot_->AddSlotActiveListener(engine::Handle(this));
    slot_->AddSlotActiveRemovedListener(engine::Handle(this));
    Show(slot_->isActive());
}

void SlotImageActivatedBehaviour::DestroyListeners() {
    if (slot_) {
        slot_->RemoveSlotActiveListener(engine::Handle(this));
        slot_->RemoveSlotActiveRemovedListener(engine::Handle(this));
    }
    slot_.Reset();
}

// Both looks come from the data for the slot's type. If the slot has no type yet, or the type has
// no data, the images keep what they show. The two images are optional fields, so each is checked
// on its own.
void SlotImageActivatedBehaviour::Show(bool active) {
    const SlotsData* slots = Data::Slots();
    const SlotData* data = slots && slot_->hasSlot() ? slots->GetSlotData(slot_->slot().type) : nullptr;
    if (!data) return;
    if (icon) icon->SetSprite(active ? data->selectedSprite : data->selectedRemovedSprite);
    if (back) back->SetColor(active ? data->selectedColor : data->selectedRemovedColor);
}

void SidePanelCarInfoBehaviour::Describe(engine::TypeBuilder<SidePanelCarInfoBehaviour>& type) {
    type.Name("SidePanelCarInfoBehaviour").Base<engine::Script>();
    type.Field("infoLabel", &SidePanelCarInfoBehaviour::infoLabel).Required();
}

void SidePanelCarInfoBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    car_ = Ref<CarEntity>(&dynamic_cast<CarEntity&>(entity));
    // The race is looked up once, when the car's view is bound, and must be known before OnLevel
    // compares against it. If no selected marker has race data it stays null, and the level is
    // then shown in white whatever it is.
    race_ = nullptr;
    game.contexts.map->GetGroup(Matcher::AllOf({MapMatcher::Selected(), MapMatcher::RaceData()}))
        .ForEach([&](const MapEntity& marker) { race_ = marker.raceData().value; });
    car_->AddCarLevelListener(engine::Handle(this));
    if (car_->hasLevel()) OnLevel(*car_, car_->level().value);
}

void SidePanelCarInfoBehaviour::DestroyListeners() {
    if (car_) car_->RemoveCarLevelListener(engine::Handle(this));
    car_.Reset();
}

void SidePanelCarInfoBehaviour::OnLevel(CarEntity& car, std::int32_t value) {
    const CarsData* cars = Data::Cars();
    const CarData* data = cars && car.hasCarType() ? cars->GetCarData(car.carType().value) : nullptr;
    // Strictly below: for a race that recommends level 5, a car at level 4 has its level in red
    // and a car at level 5 has it in white. The name itself keeps the label's own colour.
    const bool below = race_ && value < race_->RecommendedMinLevel();
    SetTextWithTail(infoLabel, data ? data->name : std::string(), engine::Format("  lvl {0:D}", value),
                    below ? kRed : kWhite);
}

// --- fuel and rank

void FuelCounterBehaviour::Describe(engine::TypeBuilder<FuelCounterBehaviour>& type) {
    type.Name("FuelCounterBehaviour").Base<engine::Script>();
    type.Field("fuelSlider", &FuelCounterBehaviour::fuelSlider)
        .Required()
        .Field("textCount", &FuelCounterBehaviour::textCount)
        .Required();
    type.Handler("FuelButton_OnClick", &FuelCounterBehaviour::FuelButton_OnClick);
}

void FuelCounterBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // Set before the early return, so that the fuel button opens its popup even when there is no
    // fuel entity to count.
    ui_ = game.contexts.ui.get();
    MetaEntity* fuel = game.contexts.meta->fuelWholeEntity();
    if (!fuel) return;
    fuel_ = Ref<MetaEntity>(fuel);
    fuel_->AddMetaIntegerListener(engine::Handle(this));
    const int value = fuel_->hasInteger() ? fuel_->integer().value : 0;
    if (fuelSlider) fuelSlider->SetValue(static_cast<float>(value));
    OnInteger(*fuel_, value);
}

void FuelCounterBehaviour::DestroyListeners() {
    if (fuel_) fuel_->RemoveMetaIntegerListener(engine::Handle(this));
    fuel_.Reset();
    // The running tween calls ShowCount on this script, so it must not outlive the listeners. If
    // the slider has already gone, the tween's setter returns before it reaches the script.
    if (fuelSlider) tweens_.Kill(fuelSlider.get());
}

// Moves the slider to the new amount over a second, with the number following it. A change that
// comes during the movement starts from where the slider stands, since the tween reads its start
// from the slider.
void FuelCounterBehaviour::OnInteger(MetaEntity&, std::int32_t value) {
    engine::ui::Slider* slider = fuelSlider.get();
    if (!slider) return;
    const FuelData* fuel = Data::Fuel();
    // Without fuel data the amount itself becomes the maximum, which shows a full bar.
    slider->SetMaxValue(static_cast<float>(fuel ? fuel->maxFuel : value));
    // The former tween has to stop first, or two would write different values to one slider. Kill
    // finds it by its target, which is why SetTarget below names the slider.
    tweens_.Kill(slider);
    engine::Handle<engine::ui::Slider> target = fuelSlider;
    tweens_
        .To<float>(
            *slider, [target] { return target ? target->value() : 0.0f; },
            [this, target](float shown) {
                if (!target) return;
                target->SetValue(shown);
                ShowCount(shown);
            },
            static_cast<float>(value), 1.0f)
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(slider);
    // Writes the number at once, with the value shown now, rather than waiting for the tween's
    // first step.
    ShowCount(slider->value());
}

void FuelCounterBehaviour::ShowCount(float value) {
    const FuelData* fuel = Data::Fuel();
    // The cast drops the fraction while the slider moves: on the way from 3 to 5, a value of 4.9
    // still reads 4, and 5 appears when the slider arrives.
    SetText(textCount, engine::Format("{0}/{1}", static_cast<int>(value), fuel ? fuel->maxFuel : 0));
}

void FuelCounterBehaviour::FuelButton_OnClick() {
    if (!ui_) return;
    UiEntity& popup = ui_->CreateEntity();
    popup.AddPopup(PopupType::Fuel);
    // The asset is the fuel popup's usual path with "_slider" added, so it moves along when that
    // path changes in the table.
    popup.AddAsset(AssetsPathPopups::Popups().at(PopupType::Fuel).popup + "_slider");
    popup.AddParent(GameController::UiRootNode(), false);
    popup.isBlur(true);
}

void MapFuelTimerBehaviour::Describe(engine::TypeBuilder<MapFuelTimerBehaviour>& type) {
    type.Name("MapFuelTimerBehaviour").Base<engine::Script>();
    type.Field("timerRoot", &MapFuelTimerBehaviour::timerRoot)
        .Required()
        .Field("timeText", &MapFuelTimerBehaviour::timeText)
        .Required();
}

void MapFuelTimerBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    MetaEntity* fuel = game.contexts.meta->fuelWholeEntity();
    if (!fuel) return;
    fuel_ = Ref<MetaEntity>(fuel);
    fuel_->AddMetaTimeRemainingListener(engine::Handle(this));
    fuel_->AddMetaTimeRemainingRemovedListener(engine::Handle(this));
    // A TimeRemaining component on the fuel entity means the tank is filling, and its absence
    // means there is nothing to count. The start therefore goes through the same two handlers as
    // later changes.
    if (fuel_->hasTimeRemaining()) {
        OnTimeRemaining(*fuel_, fuel_->timeRemaining().value);
    } else {
        OnTimeRemainingRemoved(*fuel_);
    }
}

void MapFuelTimerBehaviour::DestroyListeners() {
    if (fuel_) {
        fuel_->RemoveMetaTimeRemainingListener(engine::Handle(this));
        fuel_->RemoveMetaTimeRemainingRemovedListener(engine::Handle(this));
    }
    fuel_.Reset();
}

// The time counts to a full tank, not to the next unit, and says so. Whole hours are not shown: the tank fills
// within one.
void MapFuelTimerBehaviour::OnTimeRemaining(MetaEntity&, float value) {
    SetActive(timerRoot, true);
    // Fractions of a second are dropped: 605.9 becomes 605 seconds and reads "Full in 10m 05s".
    const int seconds = static_cast<int>(value);
    SetText(timeText, engine::Format("Full in {0:D2}m {1:D2}s", (seconds / 60) % 60, seconds % 60));
}

void MapFuelTimerBehaviour::OnTimeRemainingRemoved(MetaEntity&) { SetActive(timerRoot, false); }

void RankLabelBehaviour::Describe(engine::TypeBuilder<RankLabelBehaviour>& type) {
    type.Name("RankLabelBehaviour").Base<engine::Script>();
    type.Field("rankLabel", &RankLabelBehaviour::rankLabel).Required();
}

void RankLabelBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    MetaEntity* rank = game.contexts.meta->rankEntity();
    if (!rank) return;
    rank_ = Ref<MetaEntity>(rank);
    // This label follows ActualLong, whereas the next-reward label below follows Long. They are
    // separate components of the same rank entity, and a change to one does not call the other's
    // listener.
    rank_->AddMetaActualLongListener(engine::Handle(this));
    if (rank_->hasActualLong()) OnActualLong(*rank_, rank_->actualLong().value);
}

void RankLabelBehaviour::DestroyListeners() {
    if (rank_) rank_->RemoveMetaActualLongListener(engine::Handle(this));
    rank_.Reset();
}

void RankLabelBehaviour::OnActualLong(MetaEntity&, std::int64_t value) { SetText(rankLabel, std::to_string(value)); }

void NextLeagueRewardRankLabelBehaviour::Describe(engine::TypeBuilder<NextLeagueRewardRankLabelBehaviour>& type) {
    type.Name("NextLeagueRewardRankLabelBehaviour").Base<engine::Script>();
    type.Field("label", &NextLeagueRewardRankLabelBehaviour::label)
        .Required()
        .Field("disableRootsIfNoRewardsAvailable",
               &NextLeagueRewardRankLabelBehaviour::disableRootsIfNoRewardsAvailable);
}

void NextLeagueRewardRankLabelBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // The service is stored before OnLong can be called below, because without it no next reward
    // is found and the roots would be hidden.
    rankService_ = game.services.rankService();
    MetaEntity* rank = game.contexts.meta->rankEntity();
    if (!rank) return;
    rank_ = Ref<MetaEntity>(rank);
    rank_->AddMetaLongListener(engine::Handle(this));
    if (rank_->hasLong()) OnLong(*rank_, rank_->longValue().value);
}

void NextLeagueRewardRankLabelBehaviour::DestroyListeners() {
    if (rank_) rank_->RemoveMetaLongListener(engine::Handle(this));
    rank_.Reset();
}

void NextLeagueRewardRankLabelBehaviour::OnLong(MetaEntity&, std::int64_t value) {
    const RankData* rank = Data::Rank();
    const LeaguesData* leagues = rank ? rank->Leagues() : nullptr;
    // The next reward is looked up from the highest rank ever reached, not from the present one,
    // so a rank that drops does not offer a passed reward again. If the best was 250, the rank is
    // now 180 and the lookup gives 300, the label reads "180/300". A result of 0 hides the listed
    // roots.
    const int next = leagues && rankService_ ? leagues->GetNextRewardRank(rankService_->GetMaxAchievedRank()) : 0;
    if (next > 0) SetText(label, engine::Format("{0}/{1}", value, next));
    for (const auto& root : disableRootsIfNoRewardsAvailable) SetActive(root, next > 0);
}

void LeaguePointsInfoBehaviour::Describe(engine::TypeBuilder<LeaguePointsInfoBehaviour>& type) {
    type.Name("LeaguePointsInfoBehaviour").Base<engine::Script>();
    type.Field("message", &LeaguePointsInfoBehaviour::message).Required();
    type.Handler("Info_OnClick", &LeaguePointsInfoBehaviour::Info_OnClick);
}

void LeaguePointsInfoBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    contexts_ = &game.contexts;
}

void LeaguePointsInfoBehaviour::Info_OnClick() {
    if (contexts_) CreateMessagePopup(*contexts_, PopupType::Message, message);
}

// Scripts that own tweens, the panel's slide and the fuel counter, are registered through
// AddTweening, which also takes the UI system; the others need the type registry alone. A script
// that starts to use tweens has to change over, and a new script of this panel has to be added
// here.
void RegisterMapSidePanelScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    engine::AddScriptType<MapSidePanelParentBehaviour>(types);
    AddTweening<MapSidePanelMoveBehaviour>(types, ui);
    engine::AddScriptType<RaceDataRecommendedLevelLabelBehaviour>(types);
    engine::AddScriptType<RaceDataRewardBehaviour>(types);
    engine::AddScriptType<RaceFuelCostBehaviour>(types);
    engine::AddScriptType<LockedRaceHintBehaviour>(types);
    engine::AddScriptType<MapSidePanelCarParentBehaviour>(types);
    engine::AddScriptType<MapSidePanelSlotsLayoutBehaviour>(types);
    engine::AddScriptType<SlotActivateButtonBehaviour>(types);
    engine::AddScriptType<SlotImageActivatedBehaviour>(types);
    engine::AddScriptType<SidePanelCarInfoBehaviour>(types);
    AddTweening<FuelCounterBehaviour>(types, ui);
    engine::AddScriptType<MapFuelTimerBehaviour>(types);
    engine::AddScriptType<RankLabelBehaviour>(types);
    engine::AddScriptType<NextLeagueRewardRankLabelBehaviour>(types);
    engine::AddScriptType<LeaguePointsInfoBehaviour>(types);
}

}  // namespace game
