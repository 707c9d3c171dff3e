/*
 * These are the map screen's view scripts: most bind to a map entity in CreateListeners, copy its
 * components onto nodes, labels and tweens, and let go of it in DestroyListeners. Taps run the
 * other way, mostly as a change of a marker's or chapter's selected flag that other listeners
 * answer. A chapter reveal is driven by the ScaleState component: a finished hide or show tween
 * sets the next state or hands it to another chapter, and the last one lifts the touch block.
 * Several scripts also read shared entity groups, so the order in which components are added and
 * removed decides what they see. RegisterMapScripts makes the scripts known to the type registry.
 */
#include "game/progression/map/views/map_views.h"

#include <algorithm>
#include <string>

#include "engine/resources/resources.h"
#include "engine/resources/script_types.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/composite_format.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/game/game_service.h"
#include "game/core/services.h"
#include "game/core/views/optional_node.h"
#include "game/data/bot/bot_shell.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/map/chapter_data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/race_data.h"
#include "game/data/races/race_storages.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/map_context_extension.h"
#include "game/model/ui.h"
#include "game/progression/map/chapter_view_updater.h"
#include "game/progression/map/map_scroll_helper.h"
#include "game/progression/map/map_service.h"
#include "game/types/game_mode_extension.h"
#include "game/types/game_state.h"
#include "game/ui/ui_script_types.h"

namespace game {

using engine::ecs::Matcher;
using engine::ecs::Ref;
using State = ScaleStateComponent::State;

// The cast is to a reference, so an entity of another context throws std::bad_cast here instead of
// giving a null that would fail later in a script. The callers can therefore use the Ref without a
// check right after binding.
Ref<MapEntity> BoundMap(engine::ecs::Entity& entity) { return Ref<MapEntity>(&dynamic_cast<MapEntity&>(entity)); }

namespace {

// Several points of a reveal call this as they end, some of them one after another, so it does
// nothing when no blocker entity is there. The hold goes by marking that entity destroyed.
void ReleaseTouchBlock(UiContext& ui) {
    if (UiEntity* blocker = ui.blockUserTouchEntity()) blocker->isDestroyed(true);
}

// The marker's kind, in the words the map and its side panel show.
std::string RaceTitle(const RaceData* race) {
    // A missing race and a mode outside this list both give an empty string, which leaves the
    // title label blank.
    if (!race) return {};
    switch (race->GameMode()) {
        case GameMode::Online: return "Online";
        case GameMode::Pursuit: return "Pursuit";
        case GameMode::Boss: return "Boss";
        case GameMode::Duel: return "Duel";
        case GameMode::Default: return "Race";
        default: return {};
    }
}

// A group's races in their order, as many of them won as its count says: "Race won, now Duel, then Pursuit".
std::string GroupRacesWords(const std::vector<const RaceData*>& races, int won) {
    std::string words;
    for (int index = 0; index < static_cast<int>(races.size()); ++index) {
        if (!words.empty()) words += ", ";
        const std::string title = RaceTitle(races[index]);
        // `won` doubles as the index of the race to run now. With nothing won the first race
        // stands bare: "Race, then Duel". With `won` at or past the group's size, each race reads
        // as won and there is no "now".
        if (index < won)
            words += title + " won";
        else if (index == won)
            words += index == 0 ? title : "now " + title;
        else
            words += "then " + title;
    }
    return words;
}

}  // namespace

// --- the map's area

void MapCanvasRootBehaviour::Describe(engine::TypeBuilder<MapCanvasRootBehaviour>& type) {
    type.Name("MapCanvasRootBehaviour").Base<engine::Script>();
    type.Field("canvas", &MapCanvasRootBehaviour::canvas).Required();
}

void MapCanvasRootBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    area_ = BoundMap(entity);
    // The script publishes itself as the area's position provider, and GetRoot then answers with
    // the canvas. An entity that already has the component gets it replaced, so the newest view is
    // the one asked.
    engine::Handle<IPositionProvider> self(this);
    if (area_->hasBodyPosition()) {
        area_->ReplaceBodyPosition(self);
    } else {
        area_->AddBodyPosition(self);
    }
}

// The script's own node stands in when no canvas is set, so there is a node to return a reference
// to in either case.
engine::Node& MapCanvasRootBehaviour::GetRoot() const { return canvas ? *canvas : node(); }

void MapFixedPositionBehaviour::Describe(engine::TypeBuilder<MapFixedPositionBehaviour>& type) {
    type.Name("MapFixedPositionBehaviour").Base<engine::Script>();
    type.Field("scrollRect", &MapFixedPositionBehaviour::scrollRect)
        .Required()
        .Field("fixedPositionContentRoot", &MapFixedPositionBehaviour::fixedPositionContentRoot)
        .Required();
}

void MapFixedPositionBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    area_ = BoundMap(entity);
    // The scroll view's content is remembered before OnMapScrolled can swap it. Read later, it
    // might be the fixed root, and the way back to the real map would be lost.
    if (scrollRect) normalContent_ = engine::Handle<engine::ui::RectTransform>(scrollRect->content());
    selectedChapters_ = &game.contexts.map->GetGroup(Matcher::AllOf({MapMatcher::Chapter(), MapMatcher::Selected()}));
    selectedMarkers_ = &MapContextExtension::GetSelectedMarkers(*game.contexts.map);
    area_->AddMapScrolledListener(engine::Handle(this));
    area_->AddMapScrolledRemovedListener(engine::Handle(this));
}

// Listeners are taken off while `area_` still points at the entity; the Ref is dropped after that.
// Clearing `heldAt_` keeps a later binding from comparing the map with a place held for the
// earlier one.
void MapFixedPositionBehaviour::DestroyListeners() {
    if (area_) {
        area_->RemoveMapScrolledListener(engine::Handle(this));
        area_->RemoveMapScrolledRemovedListener(engine::Handle(this));
    }
    area_.Reset();
    heldAt_.reset();
}

void MapFixedPositionBehaviour::OnMapScrolled(MapEntity&) {
    if (!scrollRect) return;
    scrollRect->SetMovementType(engine::ui::MovementType::Elastic);
    // With exactly one chapter or one marker selected, the scroll view is given the fixed root as
    // its content, so its dragging and springing no longer act on the map's canvas. With neither,
    // the canvas stays the content and springs at its edges.
    const bool held = selectedChapters_->count() == 1 || selectedMarkers_->count() == 1;
    scrollRect->SetContent(held ? fixedPositionContentRoot.get() : normalContent_.get());
}

// This undoes both changes of OnMapScrolled. Movement becomes unrestricted and the map's canvas is
// the content again, whatever is selected at that moment.
void MapFixedPositionBehaviour::OnMapScrolledRemoved(MapEntity&) {
    if (!scrollRect) return;
    scrollRect->SetMovementType(engine::ui::MovementType::Unrestricted);
    scrollRect->SetContent(normalContent_.get());
}

// The screen spans the viewport's extent seen at the map's zoom, around the viewport's centre, where the map's canvas
// has its lower-left corner at the negative of its anchored position. The map is held before the scroll view's late
// update meets the new shape: springing back from the land's edge there as well, the scroll view would keep its
// spring's speed once the map stood within the land, and glide on for seconds, off the pin the player was shown.
void MapFixedPositionBehaviour::OnUpdate() {
    engine::ui::RectTransform* viewport = scrollRect ? scrollRect->viewport() : nullptr;
    engine::ui::RectTransform* canvas = normalContent_.get();
    if (!viewport || !canvas) return;
    // The map moved since the last hold, by the game or the player, a frame at least away from where the hold left
    // it: its new point is the one to keep. Less than a unit is the scroll view's spring creeping at the edge.
    const engine::Vec2 at = canvas->anchoredPosition();
    // This check stands before the early return for an unchanged size, so that moves between two
    // resizes are noticed. Held at x 100, a map found at 100.4 still counts as held; at 101 the
    // hold is dropped and the next resize takes a new point to keep.
    if (heldAt_ && glm::distance(at, *heldAt_) >= 1) heldAt_.reset();
    const engine::Vec2 size = viewport->size();
    if (size == viewportSize_) return;
    // The first size measured is only recorded: there is no earlier shape to keep a point from,
    // and a hold here would move the map as the screen opens.
    const bool resized = viewportSize_ != engine::Vec2{0, 0};
    viewportSize_ = size;
    const float zoom = viewport->node().localScale().x;
    if (!resized || zoom <= 0) return;
    const engine::Vec2 mapSize = canvas->size();
    // The kept point is the one at the viewport's centre, counted from the map's middle. On a map
    // 2000 wide anchored at x -300 it is 300 - 1000 = -700. While a hold lasts, the point is not
    // taken again, so a screen that narrows and then widens returns to the first point instead of
    // drifting from one corrected place to the next.
    if (!heldAt_) keptPoint_ = -at - mapSize * 0.5f;
    // Dividing by the zoom turns the viewport's size into map units: 1000 wide at zoom 0.5 shows
    // 2000 of the map. The outer minus reverses the step that made `keptPoint_`, so a point that
    // HeldOnMap leaves alone gives back the same anchored position.
    heldAt_ = -(HeldOnMap(keptPoint_, mapSize, size / zoom) + mapSize * 0.5f);
    canvas->SetAnchoredPosition(*heldAt_);
}

// --- markers

void MarkerActiveBehaviour::Describe(engine::TypeBuilder<MarkerActiveBehaviour>& type) {
    type.Name("MarkerActiveBehaviour").Base<engine::Script>();
    type.Field("initialDelay", &MarkerActiveBehaviour::initialDelay)
        .Field("tweenParams", &MarkerActiveBehaviour::tweenParams)
        .Field("markerButton", &MarkerActiveBehaviour::markerButton)
        .Required();
}

void MarkerActiveBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    marker_ = BoundMap(entity);
    game_ = game.contexts.game.get();
    marker_->AddMarkerActiveListener(engine::Handle(this));
    marker_->AddMarkerActiveRemovedListener(engine::Handle(this));
    marker_->AddMarkerInactiveListener(engine::Handle(this));
    marker_->AddMarkerInactiveRemovedListener(engine::Handle(this));
    // The button starts enabled with each binding, so a view used again does not keep the disabled
    // state that an earlier marker left on it.
    SetButton(true);
}

void MarkerActiveBehaviour::DestroyListeners() {
    if (marker_) {
        marker_->RemoveMarkerActiveListener(engine::Handle(this));
        marker_->RemoveMarkerActiveRemovedListener(engine::Handle(this));
        marker_->RemoveMarkerInactiveListener(engine::Handle(this));
        marker_->RemoveMarkerInactiveRemovedListener(engine::Handle(this));
    }
    marker_.Reset();
    // Tweens are killed by node, so nothing goes on scaling it once the marker is let go.
    tweens_.Kill(&node());
}

// Markers do not pop in under a tutorial, which points at them where they stand.
void MarkerActiveBehaviour::OnMarkerActive(MapEntity&, std::int32_t index) {
    // This returns before the scale is touched, so under a tutorial the marker keeps the size it
    // has.
    if (game_ && game_->hasTutorial()) return;
    tweens_.Kill(&node());
    // The scale drops to zero at once, not when the tween starts; otherwise the marker would stand
    // at its old size through the delay and then jump.
    node().SetLocalScale({0, 0, 0});
    engine::TweenHandle tween = TweenUniformScale(tweens_, node(), tweenParams.target, tweenParams.duration);
    tweenParams.ApplyTo(tween);
    // The index spreads the markers out in time: with an initial delay of 0.5 and a step of 0.1,
    // index 0 starts after 0.5 seconds and index 3 after 0.8. Set after ApplyTo, this is the delay
    // that stands.
    tween.SetDelay(initialDelay + tweenParams.delay * static_cast<float>(index));
}

void MarkerActiveBehaviour::OnMarkerActiveRemoved(MapEntity&) {
    tweens_.Kill(&node());
    node().SetLocalScale({0, 0, 0});
}

// While the marker is on its way out its button takes no taps. The other handler enables the
// button again if the component is taken back.
void MarkerActiveBehaviour::OnMarkerInactive(MapEntity&, std::int32_t) { SetButton(false); }

void MarkerActiveBehaviour::OnMarkerInactiveRemoved(MapEntity&) { SetButton(true); }

void MarkerActiveBehaviour::SetButton(bool enabled) {
    if (markerButton) markerButton->SetInteractable(enabled);
}

void MarkerInactiveBehaviour::Describe(engine::TypeBuilder<MarkerInactiveBehaviour>& type) {
    type.Name("MarkerInactiveBehaviour").Base<engine::Script>();
    type.Field("initialDelay", &MarkerInactiveBehaviour::initialDelay)
        .Field("tweenParams", &MarkerInactiveBehaviour::tweenParams);
}

void MarkerInactiveBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    marker_ = BoundMap(entity);
    marker_->AddMarkerInactiveListener(engine::Handle(this));
    marker_->AddMarkerInactiveRemovedListener(engine::Handle(this));
}

void MarkerInactiveBehaviour::DestroyListeners() {
    if (marker_) {
        marker_->RemoveMarkerInactiveListener(engine::Handle(this));
        marker_->RemoveMarkerInactiveRemovedListener(engine::Handle(this));
    }
    marker_.Reset();
    tweens_.Kill(&node());
}

// The marker shrinks or grows from full size to the target, with the same staggering by index as
// the pop-in, and its entity is marked destroyed when the tween completes. The view thus decides
// how long the marker lives after it is made inactive.
void MarkerInactiveBehaviour::OnMarkerInactive(MapEntity&, std::int32_t index) {
    tweens_.Kill(&node());
    node().SetLocalScale({1, 1, 1});
    engine::TweenHandle tween = TweenUniformScale(tweens_, node(), tweenParams.target, tweenParams.duration);
    tweenParams.ApplyTo(tween);
    tween.SetDelay(initialDelay + tweenParams.delay * static_cast<float>(index));
    // The callback holds its own Ref and not `this`, so it does not depend on `marker_`, which
    // DestroyListeners resets. The enabled check covers an entity that was already destroyed some
    // other way during the tween.
    Ref<MapEntity> marker = marker_;
    tween.OnComplete([marker] {
        if (marker->entityEnabled()) marker->isDestroyed(true);
    });
}

// Taking the component back stops the tween whose completion would destroy the marker, and
// restores the full size at once.
void MarkerInactiveBehaviour::OnMarkerInactiveRemoved(MapEntity&) {
    tweens_.Kill(&node());
    node().SetLocalScale({1, 1, 1});
}

void MarkerIdleBounceBehaviour::Describe(engine::TypeBuilder<MarkerIdleBounceBehaviour>& type) {
    type.Name("MarkerIdleBounceBehaviour").Base<engine::Script>();
    type.Field("backScaleData", &MarkerIdleBounceBehaviour::backScaleData)
        .Field("activeScaleData", &MarkerIdleBounceBehaviour::activeScaleData)
        .Field("scaleTransform", &MarkerIdleBounceBehaviour::scaleTransform)
        .Required();
}

void MarkerIdleBounceBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    marker_ = BoundMap(entity);
    game_ = game.contexts.game.get();
    // These are the markers that may take the next turn to bounce: those with a race that are not
    // leaving, won or locked. The group is read when a turn ends, so it reflects the markers of
    // that moment.
    waiting_ = &game.contexts.map->GetGroup(
        Matcher::AllOf({MapMatcher::Marker(), MapMatcher::RaceData()})
            .NoneOf({MapMatcher::MarkerInactive(), MapMatcher::Finished(), MapMatcher::Unavailable()}));
    marker_->AddMarkerIdleListener(engine::Handle(this));
}

// A view let go in the middle of a bounce would keep an odd size for its next use, so the bounce
// is ended and the scale set back to 1 after the waiting sequence is stopped.
void MarkerIdleBounceBehaviour::DestroyListeners() {
    if (marker_) marker_->RemoveMarkerIdleListener(engine::Handle(this));
    marker_.Reset();
    sequence_.Kill();
    bounce_.CompleteTween({});
    if (scaleTransform) scaleTransform->SetLocalScale({1, 1, 1});
}

// The MarkerIdle component works as a turn passed from marker to marker: its bearer waits for
// `delay` seconds, then PassTurn hands it on. Under a tutorial no wait is started, so the turn
// rests with this marker.
void MarkerIdleBounceBehaviour::OnMarkerIdle(MapEntity&, float delay) {
    sequence_.Kill();
    if (game_ && game_->hasTutorial()) return;
    sequence_ = tweens_.Sequence(*this);
    sequence_.AppendInterval(delay).AppendCallback([this, delay] { PassTurn(delay); });
}

void MarkerIdleBounceBehaviour::PassTurn(float delay) {
    if (!marker_ || !marker_->entityEnabled()) return;
    // The component comes off before the pick, because this marker may itself be among those
    // waiting. If it is drawn again, AddMarkerIdle then adds to an entity that no longer has one.
    marker_->RemoveMarkerIdle();
    const auto waiting = waiting_->GetEntities(buffer_);
    if (!waiting.empty()) {
        // The draw serves as an index, so with three waiting markers it must be 0, 1 or 2. With
        // none waiting the turn is handed to nobody and the round stops.
        const int pick = random_.Range(0, static_cast<int>(waiting.size()));
        waiting[static_cast<std::size_t>(pick)]->AddMarkerIdle(delay);
    }
    // A selected marker skips its bounce, but by now it has already passed the turn on, so the
    // others keep bouncing.
    if (!marker_->isSelected() && scaleTransform)
        bounce_.RunBounceScale(*scaleTransform, activeScaleData, &backScaleData);
}

void MarkerSelectedBehaviour::Describe(engine::TypeBuilder<MarkerSelectedBehaviour>& type) {
    type.Name("MarkerSelectedBehaviour").Base<engine::Script>();
    type.Field("selectedObjects", &MarkerSelectedBehaviour::selectedObjects)
        .Field("selectedRemovedObjects", &MarkerSelectedBehaviour::selectedRemovedObjects);
}

void MarkerSelectedBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    marker_ = BoundMap(entity);
    marker_->AddMapSelectedListener(engine::Handle(this));
    marker_->AddMapSelectedRemovedListener(engine::Handle(this));
    // A marker may be selected before its view is bound, so the present state is shown by hand
    // instead of waiting for a change.
    Show(marker_->isSelected());
}

void MarkerSelectedBehaviour::DestroyListeners() {
    if (marker_) {
        marker_->RemoveMapSelectedListener(engine::Handle(this));
        marker_->RemoveMapSelectedRemovedListener(engine::Handle(this));
    }
    marker_.Reset();
}

// The two lists are opposites: what is in the first shows while the marker is selected, what is in
// the second while it is not.
void MarkerSelectedBehaviour::Show(bool selected) {
    for (const auto& shown : selectedObjects) SetActive(shown, selected);
    for (const auto& hidden : selectedRemovedObjects) SetActive(hidden, !selected);
}

// --- the map screen's buttons

void MapBackButtonBehaviour::Describe(engine::TypeBuilder<MapBackButtonBehaviour>& type) {
    type.Name("MapBackButtonBehaviour").Base<engine::Script>();
    type.Handler("Back_OnClick", &MapBackButtonBehaviour::Back_OnClick);
}

void MapBackButtonBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    map_ = game.contexts.map.get();
    game_ = game.services.gameService();
}

// Going back takes two steps. With a race selected, the first tap only lets the race go; the next
// one, with none selected, leaves for the hangar.
void MapBackButtonBehaviour::Back_OnClick() {
    if (!map_) return;
    if (MapEntity* marker = MapContextExtension::GetSelectedMarkers(*map_).GetSingleEntity()) {
        marker->isSelected(false);
        return;
    }
    if (game_) game_->SetGameStateWithSwitchPlane(GameState::HangarMain);
}

void MapBackChaptersButtonBehaviour::Describe(engine::TypeBuilder<MapBackChaptersButtonBehaviour>& type) {
    type.Name("MapBackChaptersButtonBehaviour").Base<engine::Script>();
    type.Field("returnChapterRoot", &MapBackChaptersButtonBehaviour::returnChapterRoot).Required();
    type.Handler("ReturnChaptersButton_OnClick", &MapBackChaptersButtonBehaviour::ReturnChaptersButton_OnClick);
}

void MapBackChaptersButtonBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    selectedMarkers_ = &MapContextExtension::GetSelectedMarkers(*game.contexts.map);
    selectedChapters_ = &game.contexts.map->GetGroup(Matcher::AllOf({MapMatcher::Chapter(), MapMatcher::Selected()}));
    // The holder listens for a selection on any map entity, as this button belongs to no single
    // chapter. Only selections are heard, not their removal, which is why the click handler hides
    // the button itself.
    holder_.Create(*game.contexts.map).AddMapAnySelectedListener(engine::Handle(this));
    Show(selectedChapters_->count() > 0);
}

void MapBackChaptersButtonBehaviour::DestroyListeners() { holder_.Destroy(); }

void MapBackChaptersButtonBehaviour::OnAnySelected(MapEntity& entity) {
    // Markers are selected through the same component as chapters, so a chosen race also arrives
    // here and has to be passed over.
    if (entity.hasChapter()) Show(true);
}

// The race is let go before its chapter, so no marker is left selected when the listeners of the
// chapter's removal run. With no chapter selected the button is left as it is.
void MapBackChaptersButtonBehaviour::ReturnChaptersButton_OnClick() {
    if (!selectedMarkers_) return;
    if (MapEntity* marker = selectedMarkers_->GetSingleEntity()) marker->isSelected(false);
    if (MapEntity* chapter = selectedChapters_->GetSingleEntity()) {
        Show(false);
        chapter->isSelected(false);
    }
}

void MapBackChaptersButtonBehaviour::Show(bool shown) {
    engine::Node* root = returnChapterRoot.get();
    if (!root) return;
    // A show and a hide can follow each other within the 0.35 seconds; killing the running tween
    // keeps the two from pulling at the same scale. OutBack swells a little past full size before
    // it settles, and InBack swells a little before it shrinks away.
    tweens_.Kill(root);
    TweenUniformScale(tweens_, *root, shown ? 1.0f : 0.0f, 0.35f)
        .SetEase(shown ? engine::Ease::OutBack : engine::Ease::InBack);
}

void MapMarkerUnselectBehaviour::Describe(engine::TypeBuilder<MapMarkerUnselectBehaviour>& type) {
    type.Name("MapMarkerUnselectBehaviour").Base<engine::Script>();
    type.Handler("Back_OnClick", &MapMarkerUnselectBehaviour::Back_OnClick);
}

void MapMarkerUnselectBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    map_ = game.contexts.map.get();
}

// This is the first step of the map's back button alone: it lets the chosen race go, and with none
// chosen it does nothing.
void MapMarkerUnselectBehaviour::Back_OnClick() {
    if (!map_) return;
    if (MapEntity* marker = MapContextExtension::GetSelectedMarkers(*map_).GetSingleEntity()) {
        marker->isSelected(false);
    }
}

void MapOnlineButtonBehaviour::Describe(engine::TypeBuilder<MapOnlineButtonBehaviour>& type) {
    type.Name("MapOnlineButtonBehaviour").Base<engine::Script>();
    type.Field("buttonOnlineRoot", &MapOnlineButtonBehaviour::buttonOnlineRoot)
        .Required()
        .Field("inactiveButtonOnlineRoot", &MapOnlineButtonBehaviour::inactiveButtonOnlineRoot)
        .Required()
        .Field("buttonOnline", &MapOnlineButtonBehaviour::buttonOnline)
        .Required();
}

void MapOnlineButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    entry_ = BoundMap(entity);
    // One of the two buttons shows, never both. The flag is read once at binding and no listener
    // is added, so a later change shows only when the view is bound again.
    SetActive(buttonOnlineRoot, !entry_->isUnavailable());
    SetActive(inactiveButtonOnlineRoot, entry_->isUnavailable());
}

void MapOnlineButtonBehaviour::OnEnabled() {
    if (engine::ui::Button* button = buttonOnline.get()) {
        // The click is connected in code, and `clicks_` holds the connection. Enabling the view
        // again assigns a new connection in place of the last.
        clicks_ = button->clicked().Connect([this] { ButtonOnline_OnClick(); });
    }
}

void MapOnlineButtonBehaviour::ButtonOnline_OnClick() {
    if (entry_ && entry_->entityEnabled()) entry_->isSelected(true);
}

void RacesToUnlockOnlineBehaviour::Describe(engine::TypeBuilder<RacesToUnlockOnlineBehaviour>& type) {
    type.Name("RacesToUnlockOnlineBehaviour").Base<engine::Script>();
    type.Field("label", &RacesToUnlockOnlineBehaviour::label).Required();
}

void RacesToUnlockOnlineBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    const MapService* map = game.services.mapService();
    if (!map) return;
    // The label gives what is still to be won: with 10 races needed and 7 finished it reads "3".
    // It is worked out once, when the view is bound.
    SetText(label, std::to_string(MapData::OrDefaults().TotalFinishedRacesForOnlineUnlock() -
                                  map->FinishStorage().TotalFinishedRaces()));
}

int WinsToUnlock(const MapEntity& marker, MapContext& map, const MapService& mapService) {
    // The selected chapter tells how many wins the rule is measured against, so the answer depends
    // on what is open on the map. With no numbered chapter selected, or a marker without a race,
    // the result is 0. The champion flag goes along because champion chapters carry numbers of
    // their own.
    const MapEntity* chapter =
        map.GetGroup(Matcher::AllOf({MapMatcher::Chapter(), MapMatcher::Selected(), MapMatcher::Integer()}))
            .GetSingleEntity();
    if (!chapter || !marker.hasRaceData() || !marker.raceData().value) return 0;
    return mapService.Availability().WinsToUnlock(*marker.raceData().value, chapter->integer().value,
                                                  marker.isChampion());
}

void WinsToUnlockBehaviour::Describe(engine::TypeBuilder<WinsToUnlockBehaviour>& type) {
    type.Name("WinsToUnlockBehaviour").Base<engine::Script>();
    type.Field("label", &WinsToUnlockBehaviour::label).Required();
}

void WinsToUnlockBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    const MapService* map = game.services.mapService();
    if (!map) return;
    SetText(label, std::to_string(WinsToUnlock(*BoundMap(entity), *game.contexts.map, *map)));
}

void PlayerProgressInfoBehaviour::Describe(engine::TypeBuilder<PlayerProgressInfoBehaviour>& type) {
    type.Name("PlayerProgressInfoBehaviour").Base<engine::Script>();
    type.Field("chapter", &PlayerProgressInfoBehaviour::chapter)
        .Required()
        .Field("racesCounter", &PlayerProgressInfoBehaviour::racesCounter)
        .Required();
}

void PlayerProgressInfoBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    map_ = game.services.mapService();
    if (!map_) return;
    revealing_ = &game.contexts.map->GetGroup(
        Matcher::AllOf({MapMatcher::Chapter(), MapMatcher::Integer(), MapMatcher::ScaleState()}));
    // The group is observed because ShownChapter depends on which chapters are in it, so the text
    // can change when a chapter joins or leaves the reveal.
    revealing_->AddObserver(*this);
    ShowProgress();
}

void PlayerProgressInfoBehaviour::DestroyListeners() {
    // CreateListeners returns early without a map service and then leaves the group unset, so this
    // has to allow for a script that never began to observe.
    if (revealing_) revealing_->RemoveObserver(*this);
    revealing_ = nullptr;
    map_ = nullptr;
}

// The chapter reached, or the chapter left behind while it still takes part in the reveal of the one reached.
int PlayerProgressInfoBehaviour::ShownChapter() const {
    // The number reached is capped by the number of chapters: with 5 chapters and 6 reached, 5 is
    // shown. Chapters in the reveal can lower it further, so going from 2 to 3 shows 2 until
    // chapter 2 drops its ScaleState. The champion chapter is passed over, since its number counts
    // champion cycles and not chapters.
    int shown = std::min(map_->ActualChapterNumber(), MapData::OrDefaults().ChaptersCount());
    revealing_->ForEach([&shown](const MapEntity& revealed) {
        if (!revealed.isChampion()) shown = std::min(shown, revealed.integer().value);
    });
    return shown;
}

void PlayerProgressInfoBehaviour::ShowProgress() {
    const int chapterId = ShownChapter();
    int total = 0;
    int finished = 0;
    for (const RaceData* race : map_->DataStorage().LoadRaceDatas(chapterId)) {
        // Modes that cannot count as finished are left out of both numbers, so the counter can
        // reach its total. Of 8 races with one such mode and 3 finished, the label reads "3/7".
        if (!GameModeExtension::CanBeUsedInFinishedRace(race->GameMode())) continue;
        ++total;
        if (map_->FinishStorage().IsRaceFinished(*race)) ++finished;
    }
    SetText(chapter, engine::Format("{0} {1}", "CHAPTER", chapterId));
    SetText(racesCounter, engine::Format("{0}/{1}", finished, total));
}

void MarkerRootPositionBehaviour::Describe(engine::TypeBuilder<MarkerRootPositionBehaviour>& type) {
    type.Name("MarkerRootPositionBehaviour").Base<engine::Script>();
    type.Field("tutorialRectLeftTopRoot", &MarkerRootPositionBehaviour::tutorialRectLeftTopRoot)
        .Required()
        .Field("screenCenterRoot", &MarkerRootPositionBehaviour::screenCenterRoot)
        .Required()
        .Field("markerCenteredRoot", &MarkerRootPositionBehaviour::markerCenteredRoot)
        .Required()
        .Field("chosenRaceRoom", &MarkerRootPositionBehaviour::chosenRaceRoom);
}

void MarkerRootPositionBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    // This script is bound to an entity of the UI context, not of the map, so it casts for itself
    // instead of using BoundMap.
    screen_ = Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    engine::Handle<IPositionProvider> self(this);
    if (screen_->hasBodyPosition()) {
        screen_->ReplaceBodyPosition(self);
    } else {
        screen_->AddBodyPosition(self);
    }
}

void MarkerRootPositionBehaviour::DestroyListeners() {
    // The entity may outlive this view, so the component that holds a handle to the script goes
    // with it.
    if (screen_ && screen_->hasBodyPosition()) screen_->RemoveBodyPosition();
    screen_.Reset();
}

engine::Node& MarkerRootPositionBehaviour::GetRoot() const {
    return tutorialRectLeftTopRoot ? *tutorialRectLeftTopRoot : node();
}

engine::Vec3 MarkerRootPositionBehaviour::GetPosition() const {
    if (!screenCenterRoot || !markerCenteredRoot) return {0, 0, 0};
    // The result is an offset in shares of the screen, not in pixels: a marker's place at 0.35 of
    // the width against a centre at 0.5 gives -0.15. Without either root there is no offset.
    const engine::Vec2 offset = ScreenFraction(*markerCenteredRoot) - ScreenFraction(*screenCenterRoot);
    return {offset.x, offset.y, 0};
}

std::optional<engine::Rect> MarkerRootPositionBehaviour::GetChosenRaceRoom() const {
    return chosenRaceRoom ? ScreenShare(*chosenRaceRoom) : std::nullopt;
}

// --- chapters

ChapterScaleStateHelper::ChapterScaleStateHelper(engine::TweenRunner& tweens, engine::Handle<engine::Node> chapterRoot,
                                                 const ScaleParams& scaleShow, const ScaleParams& scaleHide)
    : tweens_(tweens), chapterRoot_(std::move(chapterRoot)), scaleShow_(scaleShow), scaleHide_(scaleHide) {}

// Bounce matches neither line and plays nothing here; the champion chapter runs it as a sequence
// of its own. The callbacks are handed over as copies, so the same helper can play each state more
// than once.
void ChapterScaleStateHelper::PlayAnimation(State state) {
    if (state == State::Show) Scale(scaleShow_, showOnComplete);
    if (state == State::Hide) Scale(scaleHide_, hideOnComplete);
}

void ChapterScaleStateHelper::Scale(const ScaleParams& params, std::function<void()> complete) {
    // At most one scale tween runs at a time, so a new state takes over from the scale the last
    // one had reached. Without a chapter root nothing plays and `complete` is not called.
    tweener_.Kill();
    if (!chapterRoot_) return;
    tweener_ = TweenUniformScale(tweens_, *chapterRoot_, params.target, params.duration);
    params.ApplyTo(tweener_);
    if (complete) tweener_.OnComplete(std::move(complete));
}

void ChapterScaleStateBehaviour::Describe(engine::TypeBuilder<ChapterScaleStateBehaviour>& type) {
    type.Name("ChapterScaleStateBehaviour").Base<engine::Script>();
    type.Field("chapterRoot", &ChapterScaleStateBehaviour::chapterRoot)
        .Required()
        .Field("scaleShow", &ChapterScaleStateBehaviour::scaleShow)
        .Field("scaleHide", &ChapterScaleStateBehaviour::scaleHide);
}

void ChapterScaleStateBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    Ref<MapEntity> chapter = BoundMap(entity);
    // A chapter that takes no part in a reveal leaves the script idle: no helper, no listener, and
    // the other handlers find nothing to do.
    if (!chapter->hasScaleState()) return;
    chapter_ = chapter;
    contexts_ = &game.contexts;
    mapService_ = game.services.mapService();
    views_ = game.services.viewService();
    revealing_ = &game.contexts.map->GetGroup(
        Matcher::AllOf({MapMatcher::Chapter(), MapMatcher::Integer(), MapMatcher::ScaleState()}));
    helper_ = std::make_unique<ChapterScaleStateHelper>(tweens_, chapterRoot, scaleShow, scaleHide);
    // Both callbacks must be set before the first PlayAnimation below, which copies them into the
    // tween. The listener is added before it too, so that the Show set at the end of the hide is
    // heard.
    helper_->hideOnComplete = [this] { HideFinished(); };
    helper_->showOnComplete = [this] { ShowFinished(); };
    chapter_->AddScaleStateListener(engine::Handle(this));
    helper_->PlayAnimation(chapter_->scaleState().state);
}

void ChapterScaleStateBehaviour::DestroyListeners() {
    if (chapter_) chapter_->RemoveScaleStateListener(engine::Handle(this));
    // The completion callbacks capture `this`, so the tween is stopped before the helper is
    // dropped and the chapter released.
    if (helper_) helper_->Kill();
    helper_.reset();
    chapter_.Reset();
}

void ChapterScaleStateBehaviour::OnScaleState(MapEntity&, State state) {
    if (helper_) helper_->PlayAnimation(state);
}

bool ChapterScaleStateBehaviour::ChampionTakesPart() {
    bool champion = false;
    revealing_->ForEach([&](const MapEntity& chapter) { champion = champion || chapter.isChampion(); });
    return champion;
}

// Hidden, the chapter takes its new look: won, or open when it is the chapter reached.
void ChapterScaleStateBehaviour::HideFinished() {
    // The local Ref keeps hold of the chapter through the steps below even if `chapter_` is reset
    // during them, for instance by the view being unbound.
    Ref<MapEntity> chapter = chapter_;
    if (!chapter || !mapService_ || !views_) return;
    // With chapter 4 reached, chapter 3 turns won and chapter 4 opens. When the champion chapter
    // takes part as well, the chapter reached has itself been won, so it is marked finished too.
    if (chapter->integer().value != mapService_->ActualChapterNumber() || ChampionTakesPart()) {
        chapter->isFinished(true);
    } else {
        chapter->isUnavailable(false);
    }
    // The view is renewed while the chapter is scaled away, after its flags have changed and
    // before Show brings it back, so the old look is not seen changing.
    ChapterViewUpdater(*contexts_->map, *views_, *mapService_).UpdateView(*chapter);
    chapter->ReplaceScaleState(State::Show);
}

// Shown again: the chapter left behind hands over to the chapter reached (or to the champion chapter); the chapter
// reached ends the reveal.
void ChapterScaleStateBehaviour::ShowFinished() {
    Ref<MapEntity> chapter = chapter_;
    if (!chapter || !mapService_) return;
    // The chapter leaves the reveal first. ChampionTakesPart and the loops below read the same
    // group, so from here they see only the chapters still to be shown.
    chapter->RemoveScaleState();
    const int number = chapter->integer().value;
    if (number == mapService_->ChapterNumber()) {
        // With no champion chapter to follow, this is the end of the reveal and touches are let
        // through. Otherwise the hold stays, and the champion chapter lifts it when its own show
        // ends.
        if (!ChampionTakesPart()) {
            ReleaseTouchBlock(*contexts_->ui);
            return;
        }
        // The loop walks the list filled into `buffer_`, not the live group, because
        // ReplaceScaleState inside it touches the very component the group is matched by.
        for (const Ref<MapEntity>& other : revealing_->GetEntities(buffer_)) {
            if (!other->isChampion()) continue;
            MapScrollHelper scroll(*contexts_);
            ShowOpenChapter(scroll, *other);
            other->ReplaceScaleState(State::Hide);
        }
        return;
    }
    // The chapter left behind drops the present hold before the map is moved on to the chapter
    // reached. That chapter releases again at its own end, which does no harm when nothing is
    // held.
    ReleaseTouchBlock(*contexts_->ui);
    const int actual = mapService_->ActualChapterNumber();
    for (const Ref<MapEntity>& other : revealing_->GetEntities(buffer_)) {
        // Numbers alone do not tell the chapters apart: the champion chapter's number comes from a
        // separate count and may equal the one reached, so it is ruled out by its flag.
        if (other->integer().value != actual || other->isChampion()) continue;
        MapScrollHelper scroll(*contexts_);
        ShowOpenChapter(scroll, *other);
        other->ReplaceScaleState(State::Hide);
    }
}

void ChapterChampionScaleStateBehaviour::Describe(engine::TypeBuilder<ChapterChampionScaleStateBehaviour>& type) {
    type.Name("ChapterChampionScaleStateBehaviour").Base<engine::Script>();
    type.Field("chapterRoot", &ChapterChampionScaleStateBehaviour::chapterRoot)
        .Required()
        .Field("scaleShow", &ChapterChampionScaleStateBehaviour::scaleShow)
        .Field("scaleHide", &ChapterChampionScaleStateBehaviour::scaleHide)
        .Field("scaleStartBounce", &ChapterChampionScaleStateBehaviour::scaleStartBounce)
        .Field("scaleFinishBounce", &ChapterChampionScaleStateBehaviour::scaleFinishBounce);
}

void ChapterChampionScaleStateBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    Ref<MapEntity> chapter = BoundMap(entity);
    if (!chapter->hasScaleState()) return;
    chapter_ = chapter;
    contexts_ = &game.contexts;
    mapService_ = game.services.mapService();
    views_ = game.services.viewService();
    helper_ = std::make_unique<ChapterScaleStateHelper>(tweens_, chapterRoot, scaleShow, scaleHide);
    // Once hidden, the champion chapter is opened, never marked finished as an ordinary one can
    // be. The look is renewed before Show for the same reason as there.
    helper_->hideOnComplete = [this] {
        if (!chapter_ || !mapService_ || !views_) return;
        Ref<MapEntity> champion = chapter_;
        champion->isUnavailable(false);
        ChapterViewUpdater(*contexts_->map, *views_, *mapService_).UpdateView(*champion);
        champion->ReplaceScaleState(State::Show);
    };
    // The champion chapter comes last in the reveal, so its show hands over to no other chapter
    // and ends with touches released.
    helper_->showOnComplete = [this] {
        if (!chapter_) return;
        chapter_->RemoveScaleState();
        ReleaseTouchBlock(*contexts_->ui);
    };
    chapter_->AddScaleStateListener(engine::Handle(this));
    // The state set before binding is played by hand. It goes through OnScaleState and not
    // straight to the helper, because it may be Bounce, which the helper does not play.
    OnScaleState(*chapter_, chapter_->scaleState().state);
}

void ChapterChampionScaleStateBehaviour::DestroyListeners() {
    if (chapter_) chapter_->RemoveScaleStateListener(engine::Handle(this));
    if (helper_) helper_->Kill();
    bounce_.Kill();
    helper_.reset();
    chapter_.Reset();
}

void ChapterChampionScaleStateBehaviour::OnScaleState(MapEntity&, State state) {
    if (state == State::Bounce) {
        Bounce();
    } else if (helper_) {
        helper_->PlayAnimation(state);
    }
}

// The two waits lie together at the start; then out and back. The chapter keeps its part in the reveal until the
// bounce ends, so that touches stay held while it still shows the cycle before: the map's move to it, which ends
// first, lifts the hold only once no chapter takes part.
void ChapterChampionScaleStateBehaviour::Bounce() {
    engine::Node* root = chapterRoot.get();
    // With nothing to scale, the chapter gives up its part in the reveal at once, so that it does
    // not hold up what waits for the group to empty.
    if (!root) {
        chapter_->RemoveScaleState();
        return;
    }
    bounce_.Kill();
    bounce_ = tweens_.Sequence(*this);
    // With delays of 0.2 and 0.3 and two durations of 0.4, the chapter rests for 0.5 seconds,
    // scales for 0.8, and the callback below runs after 1.3.
    bounce_.AppendInterval(scaleStartBounce.delay + scaleFinishBounce.delay);
    bounce_.Append(TweenUniformScale(tweens_, *root, scaleStartBounce.target, scaleStartBounce.duration)
                       .SetEase(scaleStartBounce.ease));
    bounce_.Append(TweenUniformScale(tweens_, *root, scaleFinishBounce.target, scaleFinishBounce.duration)
                       .SetEase(scaleFinishBounce.ease));
    // The number changes only now, after the bounce, and ChapterNumberBehaviour hears the change
    // and rewrites its label. RemoveScaleState comes before the release, so touches return when
    // this chapter no longer takes part.
    bounce_.AppendCallback([this] {
        if (!chapter_ || !mapService_) return;
        chapter_->RemoveScaleState();
        chapter_->ReplaceInteger(mapService_->ActualChapterChampionNumber());
        ReleaseTouchBlock(*contexts_->ui);
    });
}

void ChapterNumberBehaviour::Describe(engine::TypeBuilder<ChapterNumberBehaviour>& type) {
    type.Name("ChapterNumberBehaviour").Base<engine::Script>();
    type.Field("label", &ChapterNumberBehaviour::label).Required();
}

void ChapterNumberBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    chapter_ = BoundMap(entity);
    chapter_->AddMapIntegerListener(engine::Handle(this));
    // The number is usually there before the view, so it is shown once by hand; later changes come
    // through the listener.
    if (chapter_->hasInteger()) OnInteger(*chapter_, chapter_->integer().value);
}

void ChapterNumberBehaviour::DestroyListeners() {
    if (chapter_) chapter_->RemoveMapIntegerListener(engine::Handle(this));
    chapter_.Reset();
}

void ChapterNumberBehaviour::OnInteger(MapEntity&, std::int32_t value) { SetText(label, std::to_string(value)); }

void ChapterSelectBehaviour::Describe(engine::TypeBuilder<ChapterSelectBehaviour>& type) {
    type.Name("ChapterSelectBehaviour").Base<engine::Script>();
    DescribeHintBubble(type);
    type.Handler("SelectButton_OnClick", &ChapterSelectBehaviour::SelectButton_OnClick);
}

void ChapterSelectBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    chapter_ = BoundMap(entity);
    contexts_ = &game.contexts;
    mapService_ = game.services.mapService();
}

// The bubble is given back while the script is still bound, then the references go, so a tap that
// arrives afterwards finds no chapter and returns.
void ChapterSelectBehaviour::DestroyListeners() {
    bubble_.GiveBack();
    chapter_.Reset();
    contexts_ = nullptr;
    mapService_ = nullptr;
}

void ChapterSelectBehaviour::SelectButton_OnClick() {
    // A tap can still arrive from a view whose entity has just been destroyed, so the entity is
    // checked as well as the Ref.
    if (!chapter_ || !chapter_->entityEnabled()) return;
    if (!chapter_->isUnavailable()) {
        chapter_->isSelected(true);
        return;
    }
    // The map brings the chapter to the middle of the screen, clear of the bar, for its bubble. A chapter opens once
    // the one before it is won; the champions' chapter once the last is.
    if (contexts_) {
        MapScrollHelper scroll(*contexts_);
        ShowOpenChapter(scroll, *chapter_);
    }
    // The map is set moving before the bubble is asked for. Without contexts the map stays where
    // it is, and the bubble still tells what opens the chapter.
    bubble_.Show(world(), bubblePrefab, bubbleRoot.get(), LockedWords());
}

// A chapter opens once the one before it is won, and so a chapter further on once every chapter from the player's
// own up to it is; the champions' chapter once the last is.
std::string ChapterSelectBehaviour::LockedWords() const {
    if (chapter_->isChampion() || !chapter_->hasInteger()) return "Win every chapter to open it";
    const int before = chapter_->integer().value - 1;
    // Take a locked chapter 5, so `before` is 4. With chapter 4 reached the text asks for every
    // race of chapter 4; with 3 reached it reads "Win chapters 3 and 4"; with 2 reached, "Win
    // chapters 2 to 4". Without a map service `reached` falls back to `before`, which gives the
    // first form.
    const int reached = mapService_ ? mapService_->ActualChapterNumber() : before;
    if (reached >= before) return "Win every race of chapter " + std::to_string(before) + " to open it";
    const char* between = before == reached + 1 ? " and " : " to ";
    return "Win chapters " + std::to_string(reached) + between + std::to_string(before) + " to open it";
}

void MarkerSelectBehaviour::Describe(engine::TypeBuilder<MarkerSelectBehaviour>& type) {
    type.Name("MarkerSelectBehaviour").Base<engine::Script>();
    type.Handler("SelectButton_OnClick", &MarkerSelectBehaviour::SelectButton_OnClick);
}

void MarkerSelectBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    marker_ = BoundMap(entity);
}

void MarkerSelectBehaviour::SelectButton_OnClick() {
    // A won race cannot be chosen again from its marker. A locked one can: there is no check for
    // it here, and the side panel is where the player learns what opens it.
    if (marker_ && marker_->entityEnabled() && !marker_->isFinished()) marker_->isSelected(true);
}

void MarkerSliderBehaviour::Describe(engine::TypeBuilder<MarkerSliderBehaviour>& type) {
    type.Name("MarkerSliderBehaviour").Base<engine::Script>();
    type.Field("sliderRoot", &MarkerSliderBehaviour::sliderRoot)
        .Required()
        .Field("slider", &MarkerSliderBehaviour::slider)
        .Required()
        .Field("counter", &MarkerSliderBehaviour::counter)
        .Required();
}

void MarkerSliderBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    marker_ = BoundMap(entity);
    marker_->AddMapQuantityListener(engine::Handle(this));
    if (marker_->hasQuantity()) OnQuantity(*marker_, marker_->quantity().value, marker_->quantity().maxValue);
}

void MarkerSliderBehaviour::DestroyListeners() {
    if (marker_) marker_->RemoveMapQuantityListener(engine::Handle(this));
    marker_.Reset();
}

void MarkerSliderBehaviour::OnQuantity(MapEntity&, std::int32_t value, std::int32_t maxValue) {
    // The bar is for a group still under way: at 2 of 3 it shows, at 3 of 3 it is hidden.
    SetActive(sliderRoot, value < maxValue);
    if (slider) {
        // The upper limit goes first. A slider that keeps its value within its range would cut 3
        // of 5 down to 1 if the old limit of 1 still stood.
        slider->SetMaxValue(static_cast<float>(maxValue));
        slider->SetValue(static_cast<float>(value));
    }
    SetText(counter, engine::Format("{0:D1}/{1:D1}", value, maxValue));
}

void MarkerTitleBehaviour::Describe(engine::TypeBuilder<MarkerTitleBehaviour>& type) {
    type.Name("MarkerTitleBehaviour").Base<engine::Script>();
    type.Field("label", &MarkerTitleBehaviour::label).Required();
}

void MarkerTitleBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    marker_ = BoundMap(entity);
    marker_->AddMapRaceDataListener(engine::Handle(this));
    if (marker_->hasRaceData()) OnRaceData(*marker_, marker_->raceData().value);
}

void MarkerTitleBehaviour::DestroyListeners() {
    if (marker_) marker_->RemoveMapRaceDataListener(engine::Handle(this));
    marker_.Reset();
}

void MarkerTitleBehaviour::OnRaceData(MapEntity&, const RaceData* value) { SetText(label, RaceTitle(value)); }

void MarkerGroupRacesBehaviour::Describe(engine::TypeBuilder<MarkerGroupRacesBehaviour>& type) {
    type.Name("MarkerGroupRacesBehaviour").Base<engine::Script>();
    type.Field("root", &MarkerGroupRacesBehaviour::root).Required().Field("label", &MarkerGroupRacesBehaviour::label);
}

void MarkerGroupRacesBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    marker_ = BoundMap(entity);
    selectedChapters_ = &game.contexts.map->GetGroup(
        Matcher::AllOf({MapMatcher::Chapter(), MapMatcher::Selected(), MapMatcher::Integer()}));
    map_ = game.services.mapService();
    marker_->AddMapRaceDataListener(engine::Handle(this));
    // Unlike the title, this is called even without a race: the null leads to an empty group and
    // hides the root, which may have been left showing.
    OnRaceData(*marker_, marker_->hasRaceData() ? marker_->raceData().value : nullptr);
}

void MarkerGroupRacesBehaviour::DestroyListeners() {
    if (marker_) marker_->RemoveMapRaceDataListener(engine::Handle(this));
    marker_.Reset();
    selectedChapters_ = nullptr;
    map_ = nullptr;
}

void MarkerGroupRacesBehaviour::OnRaceData(MapEntity& entity, const RaceData* value) {
    const std::vector<const RaceData*> races = value ? GroupOf(*value) : std::vector<const RaceData*>{};
    const int won = entity.hasQuantity() ? entity.quantity().value : 0;
    // The words appear only when the kinds differ, so Race, Race, Duel is spelled out and three
    // plain races are not. `value` is read inside the lambda, which does not run for a null one
    // because `races` is then empty.
    const bool kinds = std::ranges::any_of(
        races, [value](const RaceData* race) { return race != nullptr && race->GameMode() != value->GameMode(); });
    // A group won to the end has no race left to announce, so it is hidden as well.
    const bool shown = kinds && won < static_cast<int>(races.size());
    SetActive(root, shown);
    if (shown) SetText(label, GroupRacesWords(races, won));
}

std::vector<const RaceData*> MarkerGroupRacesBehaviour::GroupOf(const RaceData& race) const {
    const MapEntity* chapter = selectedChapters_ ? selectedChapters_->GetSingleEntity() : nullptr;
    if (chapter == nullptr || map_ == nullptr) return {};
    const RaceDataStorage& storage = map_->DataStorage();
    const int number = chapter->integer().value;
    // The chapter number means different things in the two storages, so the champion flag picks
    // which one is searched.
    for (const RaceGroupData* group :
         chapter->isChampion() ? storage.LoadChampionRaceGroupDatas(number) : storage.LoadRaceGroupDatas(number)) {
        if (group == nullptr) continue;
        std::vector<const RaceData*> races = group->LoadRaceDatas();
        // The race is looked for by address, not by content, so it must be the same object that
        // the storage hands out. A race in no group gives an empty list, and the marker shows no
        // group words.
        if (std::ranges::find(races, &race) != races.end()) return races;
    }
    return {};
}

void RaceBossIconBehaviour::Describe(engine::TypeBuilder<RaceBossIconBehaviour>& type) {
    type.Name("RaceBossIconBehaviour").Base<engine::Script>();
    type.Field("images", &RaceBossIconBehaviour::images);
}

void RaceBossIconBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    const auto& marker = dynamic_cast<const MapEntity&>(entity);
    const CarsData* cars = Data::Cars();
    // A marker without boss data, or a car missing from the car data, leaves the images with the
    // sprites they had.
    if (!marker.hasBossData() || !marker.bossData().value || !cars) return;
    const CarData* car = cars->GetCarData(marker.bossData().value->ShellData().carType);
    if (!car) return;
    for (const auto& image : images) {
        if (image) image->SetSprite(car->Visual.previewImage);
    }
}

void FinishedMarkersInChapterBehaviour::Describe(engine::TypeBuilder<FinishedMarkersInChapterBehaviour>& type) {
    type.Name("FinishedMarkersInChapterBehaviour").Base<engine::Script>();
    type.Field("counterRoot", &FinishedMarkersInChapterBehaviour::counterRoot).Required();
}

void FinishedMarkersInChapterBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    marker_ = BoundMap(entity);
    allMarkers_ = &game.contexts.map->GetGroup(Matcher::AllOf({MapMatcher::Marker(), MapMatcher::RaceData()}));
    finishedMarkers_ = &game.contexts.map->GetGroup(
        Matcher::AllOf({MapMatcher::Marker(), MapMatcher::RaceData(), MapMatcher::Finished()}));
    // Both groups are observed. A marker that becomes finished joins only the second, while one
    // that appears or goes away unfinished changes only the first.
    allMarkers_->AddObserver(*this);
    finishedMarkers_->AddObserver(*this);
    UpdateCounters();
}

void FinishedMarkersInChapterBehaviour::DestroyListeners() {
    if (allMarkers_) allMarkers_->RemoveObserver(*this);
    if (finishedMarkers_) finishedMarkers_->RemoveObserver(*this);
    allMarkers_ = nullptr;
    finishedMarkers_ = nullptr;
    marker_.Reset();
}

// The counters speak of the other races, so this marker leaves itself out. The last test keeps to
// markers in the same state as this one: both with the MarkerActive component or both without. The
// race pointer is read unchecked, so a marker's RaceData component must hold a race.
bool FinishedMarkersInChapterBehaviour::Counts(const MapEntity& other) const {
    return &other != marker_.get() && other.hasRaceData() &&
           GameModeExtension::CanBeUsedInFinishedRace(other.raceData().value->GameMode()) &&
           other.hasMarkerActive() == marker_->hasMarkerActive();
}

void FinishedMarkersInChapterBehaviour::UpdateCounters() {
    engine::Node* root = counterRoot.get();
    if (!root || !marker_ || !allMarkers_) return;
    int finished = 0;
    int count = 0;
    finishedMarkers_->ForEach([&](const MapEntity& other) { finished += Counts(other) ? 1 : 0; });
    allMarkers_->ForEach([&](const MapEntity& other) { count += Counts(other) ? 1 : 0; });
    // The counters are built anew at each update. Going from the last child to the first keeps
    // each index valid whether a destroyed child leaves the list at once or later.
    for (std::size_t i = root->childCount(); i > 0; --i) root->child(i - 1).Destroy();
    const auto* lit = engine::Resources::Current()->Load<engine::Template>(LitCounterPath);
    const auto* unlit = engine::Resources::Current()->Load<engine::Template>(UnlitCounterPath);
    for (int i = 0; i < count; ++i) {
        // The lit ones come first: with 2 of 5 finished there are two lit counters, then three
        // unlit. They do not follow the order of the markers on the map.
        const engine::Template* counter = i < finished ? lit : unlit;
        if (counter) counter->Instantiate(world(), root);
    }
}

// A script that runs tweens of its own goes through AddTweening, which is also given the UI
// system; the rest need only their type. One that starts to use `tweens_` has to move from the one
// call to the other.
void RegisterMapScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    engine::AddScriptType<MapCanvasRootBehaviour>(types);
    engine::AddScriptType<MapFixedPositionBehaviour>(types);
    AddTweening<MarkerActiveBehaviour>(types, ui);
    AddTweening<MarkerInactiveBehaviour>(types, ui);
    AddTweening<MarkerIdleBounceBehaviour>(types, ui);
    engine::AddScriptType<MarkerSelectedBehaviour>(types);
    engine::AddScriptType<MapBackButtonBehaviour>(types);
    AddTweening<MapBackChaptersButtonBehaviour>(types, ui);
    engine::AddScriptType<MapMarkerUnselectBehaviour>(types);
    engine::AddScriptType<MapOnlineButtonBehaviour>(types);
    engine::AddScriptType<RacesToUnlockOnlineBehaviour>(types);
    engine::AddScriptType<WinsToUnlockBehaviour>(types);
    engine::AddScriptType<PlayerProgressInfoBehaviour>(types);
    engine::AddScriptType<MarkerRootPositionBehaviour>(types);
    AddTweening<ChapterScaleStateBehaviour>(types, ui);
    AddTweening<ChapterChampionScaleStateBehaviour>(types, ui);
    engine::AddScriptType<ChapterNumberBehaviour>(types);
    engine::AddScriptType<ChapterSelectBehaviour>(types);
    engine::AddScriptType<MarkerSelectBehaviour>(types);
    engine::AddScriptType<MarkerSliderBehaviour>(types);
    engine::AddScriptType<MarkerTitleBehaviour>(types);
    engine::AddScriptType<MarkerGroupRacesBehaviour>(types);
    engine::AddScriptType<RaceBossIconBehaviour>(types);
    engine::AddScriptType<FinishedMarkersInChapterBehaviour>(types);
}

}  // namespace game
