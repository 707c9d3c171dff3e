/*
 * Drives the panels of the race screen: distance bar, duel counters, mini event, pause menu and
 * leave question. CreateListeners hands a script the contexts or services it needs; after that,
 * state reaches the screen through entity listeners, or through OnUpdate for the distance bar. The
 * sliding panels keep their current slide in sequence_, and ShareOf shortens a slide that
 * interrupts another. The pause panel works with two more scripts: GamePauseBehaviour, which stops
 * game time, and the question panel on its own node, which it resets before sliding in. Widget
 * handles are tested before use, so a missing widget skips its own part of the work.
 */
#include "game/race/hud/race_hud_panels.h"

#include <algorithm>
#include <string>

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/analytics/analytics_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/data/data.h"
#include "game/data/races/mini_events_data.h"
#include "game/data/races/race_data.h"
#include "game/model/contexts.h"
#include "game/storage/tutorial_prefs_storage.h"
#include "game/types/game_mode.h"
#include "modules/framework/json/json.h"
#include "modules/framework/json/json_value.h"

namespace game {

namespace {

using Mode = GamePausePanelElementMoveMode;
namespace json = modules::general::compact_json;

// Length of an uninterrupted slide; the pause panel and the leave question share it, and both
// multiply it by the share from ShareOf.
constexpr float kPausePanelSlideSeconds = 0.4f;
constexpr float kMiniEventPanelSlideSeconds = 0.5f;
// How far to the left the hidden leave question waits.
constexpr float kQuestionHiddenOffset = -880;

// A slide started while another runs takes the share of the way that the other had gone.
float ShareOf(engine::SequenceHandle& running) {
    // With nothing running there is no way to take back, so the new slide gets its full time.
    if (!running.active()) return 1;
    const float full = running.duration();
    // A 0.4 s slide stopped after 0.1 s gives 0.25, so the slide that replaces it lasts 0.1 s. A
    // sequence of zero length counts as fully gone, which also avoids dividing by zero.
    const float share = full > 0 ? running.elapsed() / full : 1;
    // The old slide has to stop before a new one starts, or both would write the same panel's
    // place.
    running.Kill();
    return share;
}

// Tweens both anchor corners together from wherever they are now, so an interrupted panel goes on
// from its current place without a jump. The step runs later, so it holds a handle and does
// nothing once the rect is gone.
engine::TweenHandle AnchorsTo(engine::ui::UiSystem& ui, engine::ui::RectTransform& rect, engine::Vec2 min,
                              engine::Vec2 max, float duration) {
    engine::Handle<engine::ui::RectTransform> target(&rect);
    const engine::Vec2 fromMin = rect.anchorMin();
    const engine::Vec2 fromMax = rect.anchorMax();
    return ui.tweens().Virtual(rect.node(), 0, 1, duration, [target, fromMin, fromMax, min, max](float t) {
        if (!target) return;
        // The mix is not clamped, so an ease such as InOutBack, which leaves the 0 to 1 range, can
        // carry the panel a little past its ends.
        target->SetAnchorMin(fromMin + (min - fromMin) * t);
        target->SetAnchorMax(fromMax + (max - fromMax) * t);
    });
}

}  // namespace

// The strings are the names the type system knows the fields by. They are separate from the C++
// names, so renaming a member here does not rename its string.
void DuelCounter::Describe(engine::TypeBuilder<DuelCounter>& type) {
    type.Name("DuelCounter")
        .Field("colorNoActive", &DuelCounter::colorNoActive)
        .Field("colorActive", &DuelCounter::colorActive)
        .Field("textCounter", &DuelCounter::textCounter)
        .Field("backgroundPercent", &DuelCounter::backgroundPercent);
}

void DuelCounterBehaviour::Describe(engine::TypeBuilder<DuelCounterBehaviour>& type) {
    type.Name("DuelCounterBehaviour").Base<engine::Script>();
    type.Field("middleCircle", &DuelCounterBehaviour::middleCircle)
        .Field("player", &DuelCounterBehaviour::player)
        .Field("enemy", &DuelCounterBehaviour::enemy);
}

void DuelCounterBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    contexts_ = &game.contexts;
    std::vector<engine::ecs::Ref<GameEntity>> counters;
    // The listener reports changes after it is added, so distances that already exist are run
    // through the same handler first to fill the counters.
    for (const auto& counter :
         contexts_->game->GetGroup(GameMatcher::AllOf({GameMatcher::Handler(), GameMatcher::Distance()}))
             .GetEntities(counters)) {
        OnAnyDistance(*counter, counter->distance().value);
    }
    holder_.Create(*contexts_->game).AddGameAnyDistanceListener(engine::Handle<DuelCounterBehaviour>(this));
}

// The counter of a car without a place, or already destroyed, is left as it was.
void DuelCounterBehaviour::OnAnyDistance(GameEntity& entity, float value) {
    // The distance sits on a game entity whose handler points to the car it belongs to; the car
    // itself tells which side it is on and which place it holds.
    const CarEntity* car = entity.hasHandler() ? entity.handler().value.get() : nullptr;
    if (car == nullptr || !car->hasPlace() || car->isDestroyed()) return;
    DuelCounter& own = car->isPlayer() ? player : enemy;
    DuelCounter& other = car->isPlayer() ? enemy : player;
    // A car's own counter takes the new distance whatever its place, but is lit only in first
    // place.
    Update(own, car->place().value == 1, value);
    // The value -1 fails the value > 0 test in Update, so the other side keeps its last percentage
    // and merely goes unlit.
    Update(other, false, -1);
}

// A lit counter writes in its unlit colour over its lit background, and the other way round.
void DuelCounterBehaviour::Update(DuelCounter& counter, bool isActive, float value) {
    const GameEntity* race = contexts_->game->activeRaceEntity();
    const LocationEntity* location = contexts_->location->locationEntity();
    // The text needs both the duel's data and the computed race length. Until they exist, or for a
    // distance of zero or less, the text stays as it is while the colours below are still applied.
    if (value > 0 && race != nullptr && race->hasDuelData() && race->duelData().value != nullptr &&
        location != nullptr && location->hasCalculatedDistanceRace() && counter.textCounter) {
        // The goal is a part of the race length: with a length of 1000 and a ratio of 0.5 it is
        // 500, so a distance of 125 shows 25%.
        const float winning =
            location->calculatedDistanceRace().value * race->duelData().value->FirstPlaceDistanceWinRatio();
        // The cast drops the fraction, so 124 of 500, which is 24.8, shows 24%. A goal of zero
        // shows 0% instead of dividing by it.
        const int percent = winning > 0 ? static_cast<int>(value / winning * 100) : 0;
        counter.textCounter->SetText(std::to_string(percent) + "%");
    }
    if (counter.backgroundPercent) counter.backgroundPercent->SetActive(isActive);
    if (counter.textCounter) counter.textCounter->SetColor(isActive ? counter.colorNoActive : counter.colorActive);
    // An unlit counter leaves the circle alone, so when neither side is lit the circle keeps the
    // colour of the last lit one.
    if (isActive && middleCircle) middleCircle->SetColor(counter.colorActive);
}

void DistanceFinishBehaviour::Describe(engine::TypeBuilder<DistanceFinishBehaviour>& type) {
    type.Name("DistanceFinishBehaviour").Base<engine::Script>();
    type.Field("distanceIndicatorRoot", &DistanceFinishBehaviour::distanceIndicatorRoot)
        .Required()
        .Field("distanceBar", &DistanceFinishBehaviour::distanceBar)
        .Required();
}

void DistanceFinishBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    contexts_ = &game.contexts;
    // Destroyed cars are left out of the group, so PlayerCar returns null once the player's car is
    // destroyed and the bar then stays where it was.
    playerCars_ = &game.contexts.car->GetGroup(
        CarMatcher::AllOf({CarMatcher::Player(), CarMatcher::Position()}).NoneOf({CarMatcher::Destroyed()}));
    holder_.Create(*game.contexts.location).AddAnyFinishFlagListener(engine::Handle<DistanceFinishBehaviour>(this));
}

// Remembers how full the bar is and where the car stands when the flag appears. OnUpdate measures
// the rest of the way from this point, so the bar does not jump at the change from planned length
// to real flag. Without a player's car the stored values are left unchanged.
void DistanceFinishBehaviour::OnAnyFinishFlag(LocationEntity&) {
    const CarEntity* car = PlayerCar();
    if (!car) return;
    sessionTimeDistancePercent_ = distanceBar ? distanceBar->value() : 0;
    sessionTimeDistanceCarPos_ = car->position().value.x;
}

CarEntity* DistanceFinishBehaviour::PlayerCar() const { return playerCars_ ? playerCars_->GetSingleEntity() : nullptr; }

void DistanceFinishBehaviour::OnUpdate() {
    // Updates may come before CreateListeners has supplied the contexts.
    if (!contexts_) return;
    // The mode comes with the race's set-up, after the screen: every mode but a pursuit shows the way to the finish.
    const GameEntity* race = contexts_->game->activeRaceEntity();
    // Worked out anew on each update, so the indicator is also hidden while there is no active
    // race or its mode is not set.
    isShowDistanceIndicator_ = race && race->hasGameMode() && race->gameMode().value != GameMode::Pursuit;
    if (engine::Node* root = distanceIndicatorRoot.get()) root->SetActive(isShowDistanceIndicator_);
    const CarEntity* car = PlayerCar();
    engine::ui::Slider* bar = distanceBar.get();
    if (!car || !bar || !isShowDistanceIndicator_) return;
    const float carX = car->position().value.x;
    const LocationEntity* flag = contexts_->location->finishFlagEntity();
    if (flag && flag->hasPosition()) {
        const float span = flag->position().value.x - sessionTimeDistanceCarPos_;
        // A flag level with the car or behind it at the moment it was placed leaves no way to go,
        // so the bar counts as full and nothing is divided by zero.
        const float done = span > 0 ? std::clamp((carX - sessionTimeDistanceCarPos_) / span, 0.0f, 1.0f) : 1.0f;
        // Say the flag appeared at x 1000 with the bar at 0.6 and the car at x 600. At x 800 half
        // of the remaining 400 is done, so the bar shows 0.6 + 0.4 * 0.5 = 0.8, and it reaches 1
        // at the flag.
        bar->SetValueWithoutNotify(sessionTimeDistancePercent_ + (1 - sessionTimeDistancePercent_) * done);
        return;
    }
    const LocationEntity* location = contexts_->location->locationEntity();
    if (!location || !location->hasCalculatedDistanceRace() || location->calculatedDistanceRace().value <= 0) return;
    // Before the flag is placed, progress is measured from x 0 against the planned length, and a
    // car behind x 0 shows an empty bar.
    bar->SetValueWithoutNotify(std::clamp(carX / location->calculatedDistanceRace().value, 0.0f, 1.0f));
}

void ShowMiniEventPanel::Describe(engine::TypeBuilder<ShowMiniEventPanel>& type) {
    type.Name("ShowMiniEventPanel").Base<engine::Script>();
    type.Field("miniEventRoot", &ShowMiniEventPanel::miniEventRoot)
        .Required()
        .Field("iconSprite", &ShowMiniEventPanel::iconSprite)
        .Field("nameLabel", &ShowMiniEventPanel::nameLabel)
        .Field("inGameDescriptionLabel", &ShowMiniEventPanel::inGameDescriptionLabel);
}

// Looks for the event entity once, hides the root if there is none, and otherwise fills the panel
// by calling the handler itself, since the listener added here reports later changes.
void ShowMiniEventPanel::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    GameEntity* event = game.contexts.game->GetGroup(GameMatcher::MiniEventType()).GetSingleEntity();
    if (engine::Node* root = miniEventRoot.get()) root->SetActive(event != nullptr);
    if (event == nullptr) return;
    event_ = engine::ecs::Ref<GameEntity>(event);
    event_->AddGameMiniEventTypeListener(engine::Handle<ShowMiniEventPanel>(this));
    OnMiniEventType(*event_, event_->miniEventType().value);
}

// The listener sits on the event entity itself, not in a ListenerHolder, so it is taken off by
// hand. Without an event the reference is empty and there is nothing to remove.
void ShowMiniEventPanel::DestroyListeners() {
    if (event_ && event_->hasGameMiniEventTypeListener()) {
        event_->RemoveGameMiniEventTypeListener(engine::Handle<ShowMiniEventPanel>(this));
    }
    event_.Reset();
}

void ShowMiniEventPanel::OnMiniEventType(GameEntity&, MiniEventType type) {
    const MiniEventsData* events = Data::MiniEventsData();
    if (events == nullptr) return;
    const auto found = events->miniEventsDescription.find(type);
    // A type without a description leaves the previous icon and texts in place.
    if (found == events->miniEventsDescription.end()) return;
    const MiniEventsData::MiniEvent& event = found->second;
    if (auto* icon = iconSprite.get()) icon->SetSprite(std::string_view(event.claimIcon));
    if (auto* name = nameLabel.get()) name->SetText(event.name);
    if (auto* description = inGameDescriptionLabel.get()) description->SetText(event.inGameDescription);
}

void MiniEventPanelMoveBehaviour::Describe(engine::TypeBuilder<MiniEventPanelMoveBehaviour>& type) {
    type.Name("MiniEventPanelMoveBehaviour").Base<engine::Script>();
    type.Field("miniEventPanel", &MiniEventPanelMoveBehaviour::miniEventPanel)
        .Required()
        .Field("canvasGroup", &MiniEventPanelMoveBehaviour::canvasGroup)
        .Field("showAchievementPanelButton", &MiniEventPanelMoveBehaviour::showAchievementPanelButton)
        .Field("timeHideMiniEventPanel", &MiniEventPanelMoveBehaviour::timeHideMiniEventPanel);
    type.Handler("ShowMiniEventPanel_OnClick", &MiniEventPanelMoveBehaviour::ShowMiniEventPanel_OnClick);
}

// One full round is In, a wait of timeHideMiniEventPanel seconds, then Out, which the first
// sequence starts from its closing callback. The button is turned off at the start of both slides
// and comes back only when Out has finished, so a click cannot restart the round midway.
void MiniEventPanelMoveBehaviour::Move(MiniEventPanelElementMoveMode mode) {
    SetButtonUsable(false);
    const float timeScale = ShareOf(sequence_);
    engine::ui::RectTransform* panel = miniEventPanel.get();
    if (panel == nullptr) return;
    engine::Vec2 min{0, 0}, max{0, 0};
    // Anchors from (0, 0) to (1, 1) fill the parent; Out moves the same span one parent width to
    // the right.
    if (mode == MiniEventPanelElementMoveMode::In) min = {0, 0}, max = {1, 1};
    if (mode == MiniEventPanelElementMoveMode::Out) min = {1, 0}, max = {2, 1};
    sequence_ = ui_.tweens().Sequence(node());
    sequence_.Join(
        AnchorsTo(ui_, *panel, min, max, kMiniEventPanelSlideSeconds * timeScale).SetEase(engine::Ease::InOutBack));
    engine::Handle<MiniEventPanelMoveBehaviour> self(this);
    if (mode == MiniEventPanelElementMoveMode::In) {
        // The callback runs after the wait, when this script may already be destroyed, so it goes
        // through a handle instead of a bare this.
        sequence_.AppendInterval(timeHideMiniEventPanel).AppendCallback([self] {
            if (self) self->Move(MiniEventPanelElementMoveMode::Out);
        });
    } else if (mode == MiniEventPanelElementMoveMode::Out) {
        sequence_.AppendCallback([self] {
            if (!self) return;
            // With the handle dropped, ShareOf finds nothing running and the next slide takes its
            // full time.
            self->sequence_ = {};
            self->SetButtonUsable(true);
        });
    }
}

void MiniEventPanelMoveBehaviour::SetButtonUsable(bool usable) {
    if (auto* group = canvasGroup.get()) {
        group->SetInteractable(usable);
        group->SetBlocksRaycasts(usable);
    }
    if (auto* button = showAchievementPanelButton.get()) button->SetInteractable(usable);
}

// This template is defined here and not in the header, so it can be instantiated only by types
// whose Describe is in this file. It registers the members that both sliding pause panels inherit.
template <class T>
void BaseGamePausePanelMoveBehaviour::DescribeBase(engine::TypeBuilder<T>& type) {
    type.Field("movePanelRoot", &T::movePanelRoot)
        .Required()
        .Field("showPanelButton", &T::showPanelButton)
        .Field("hidePanelButton", &T::hidePanelButton);
    type.Handler("ShowPanel", &T::ShowPanel).Handler("HidePanel", &T::HidePanel);
}

// ElementMove supplies the tween and this wraps it in a fresh sequence. The handle is returned so
// that callers can append what has to happen after the slide, as Slide and the question's
// HidePanel do.
engine::SequenceHandle BaseGamePausePanelMoveBehaviour::Move(Mode mode) {
    const float timeScale = ShareOf(sequence_);
    sequence_ = ui_.tweens().Sequence(node());
    sequence_.Join(ElementMove(mode, timeScale)).SetUpdate(engine::TweenTime::Unscaled);
    return sequence_;
}

// Input is switched at once while the alpha takes the given duration, so a group that is fading
// out already ignores presses. The fade starts from the current alpha, so a half-faded group does
// not flash.
void BaseGamePausePanelMoveBehaviour::EditButtonGroup(Mode mode, engine::ui::CanvasGroup* group, float duration) {
    if (!group) return;
    const bool usable = mode != Mode::Out;
    group->SetInteractable(usable);
    group->SetBlocksRaycasts(usable);
    engine::Handle<engine::ui::CanvasGroup> target(group);
    const float from = group->alpha();
    ui_.tweens()
        .Virtual(group->node(), from, mode == Mode::In ? 1.0f : 0.0f, duration,
                 [target](float alpha) {
                     if (target) target->SetAlpha(alpha);
                 })
        .SetUpdate(engine::TweenTime::Unscaled);
}

void GamePauseBehaviour::Describe(engine::TypeBuilder<GamePauseBehaviour>& type) {
    type.Name("GamePauseBehaviour").Base<engine::Script>();
}

void GamePauseBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    time_ = game.services.timeService();
}

// Does nothing until CreateListeners has supplied the time service, so an early call from a panel
// is harmless.
void GamePauseBehaviour::SetPaused(bool paused) {
    if (time_) time_->SetPaused(paused);
}

void GamePausePanelMoveBehaviour::Describe(engine::TypeBuilder<GamePausePanelMoveBehaviour>& type) {
    type.Name("GamePausePanelMoveBehaviour").Base<engine::Script>();
    DescribeBase(type);
    type.Field("showButtonCanvasGroup", &GamePausePanelMoveBehaviour::showButtonCanvasGroup)
        .Field("hideButtonCanvasGroup", &GamePausePanelMoveBehaviour::hideButtonCanvasGroup)
        .Field("gamePause", &GamePausePanelMoveBehaviour::gamePause)
        .Required();
}

void GamePausePanelMoveBehaviour::OnStarted() {
    // The question panel is looked up on the same node and may be missing; ShowPanel tests for
    // that.
    question_ = node().GetScript<GamePauseQuestionPanelMoveBehaviour>();
    // Starting hidden goes through the ordinary slide, so it also sets the buttons and tells
    // gamePause that the race is not paused.
    HidePanel();
}

void GamePausePanelMoveBehaviour::ShowPanel() {
    if (question_) question_->Clean(true);
    Slide(Mode::In);
}

void GamePausePanelMoveBehaviour::HidePanel() { Slide(Mode::Out); }

// Pausing or resuming takes effect at the start of the slide, while the show and hide buttons are
// swapped only at its end.
void GamePausePanelMoveBehaviour::Slide(Mode mode) {
    if (auto* pause = gamePause.get()) pause->SetPaused(mode == Mode::In);
    engine::Handle<GamePausePanelMoveBehaviour> self(this);
    Move(mode).AppendCallback([self, mode] {
        if (self) self->SwitchActiveButton(mode == Mode::Out);
    });
}

// The panel is moved by its anchors: In puts it 0.9 of the parent's width to the right of its Out
// place, keeping its size of one parent width.
engine::TweenHandle GamePausePanelMoveBehaviour::ElementMove(Mode mode, float timeScale) {
    engine::ui::RectTransform* root = movePanelRoot.get();
    engine::Vec2 min{0, 0}, max{0, 0};
    if (mode == Mode::In) min = {0.9f, 0}, max = {1.9f, 1};
    if (mode == Mode::Out) min = {0, 0}, max = {1, 1};
    if (!root) return {};
    return AnchorsTo(ui_, *root, min, max, kPausePanelSlideSeconds * timeScale).SetEase(engine::Ease::InOutBack);
}

// The button that is now needed fades in over 0.2 s and the other fades out in 0.01 s. The nodes
// are switched as well, so just one of the two buttons is active.
void GamePausePanelMoveBehaviour::SwitchActiveButton(bool hidden) {
    EditButtonGroup(hidden ? Mode::In : Mode::Out, showButtonCanvasGroup.get(), hidden ? 0.2f : 0.01f);
    EditButtonGroup(hidden ? Mode::Out : Mode::In, hideButtonCanvasGroup.get(), hidden ? 0.01f : 0.2f);
    if (auto* show = showPanelButton.get()) show->node().SetActive(hidden);
    if (auto* hide = hidePanelButton.get()) hide->node().SetActive(!hidden);
}

void GamePauseQuestionPanelMoveBehaviour::Describe(engine::TypeBuilder<GamePauseQuestionPanelMoveBehaviour>& type) {
    type.Name("GamePauseQuestionPanelMoveBehaviour").Base<engine::Script>();
    DescribeBase(type);
    type.Field("thisCanvasGroup", &GamePauseQuestionPanelMoveBehaviour::thisCanvasGroup)
        .Field("buttonPanelRoot", &GamePauseQuestionPanelMoveBehaviour::buttonPanelRoot);
}

// The question and the panel's other buttons swap input straight away, so the two cannot be
// pressed at the same time while the slide is under way.
void GamePauseQuestionPanelMoveBehaviour::ShowPanel() {
    EditButtonGroup(Mode::In, thisCanvasGroup.get(), 0.2f);
    EditButtonGroup(Mode::Out, buttonPanelRoot.get(), 0.2f);
    Move(Mode::In);
}

void GamePauseQuestionPanelMoveBehaviour::HidePanel() {
    engine::Handle<GamePauseQuestionPanelMoveBehaviour> self(this);
    // The buttons come back only after the question has slid out; false keeps Clean from starting
    // that slide a second time.
    Move(Mode::Out).AppendCallback([self] {
        if (self) self->Clean(false);
    });
}

// Gives input back to the panel's buttons and fades the question out. With isStart it also slides
// the question out, for a caller such as the pause panel's ShowPanel that has not started a slide
// itself.
void GamePauseQuestionPanelMoveBehaviour::Clean(bool isStart) {
    EditButtonGroup(Mode::Out, thisCanvasGroup.get(), 0.2f);
    EditButtonGroup(Mode::In, buttonPanelRoot.get(), 0.2f);
    if (isStart) Move(Mode::Out);
}

// Unlike the pause panel, the question moves by its anchored position, between x 1 when shown and
// kQuestionHiddenOffset when hidden. The tween reads and writes through a handle, as the rect may
// go before it ends.
engine::TweenHandle GamePauseQuestionPanelMoveBehaviour::ElementMove(Mode mode, float timeScale) {
    engine::ui::RectTransform* root = movePanelRoot.get();
    if (!root) return {};
    engine::Vec2 to{0, 0};
    if (mode == Mode::In) to = {1, 0};
    if (mode == Mode::Out) to = {kQuestionHiddenOffset, 0};
    engine::Handle<engine::ui::RectTransform> target(root);
    return ui_.tweens().To<engine::Vec2>(
        root->node(), [target] { return target ? target->anchoredPosition() : engine::Vec2{}; },
        [target](engine::Vec2 position) {
            if (target) target->SetAnchoredPosition(position);
        },
        to, kPausePanelSlideSeconds * timeScale);
}

void GamePauseQuestionResultBehaviour::Describe(engine::TypeBuilder<GamePauseQuestionResultBehaviour>& type) {
    type.Name("GamePauseQuestionResultBehaviour").Base<engine::Script>();
    type.Handler("YesButton_OnClick", &GamePauseQuestionResultBehaviour::YesButton_OnClick);
}

void GamePauseQuestionResultBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    contexts_ = &game.contexts;
    analytics_ = game.services.analyticsService();
}

void GamePauseQuestionResultBehaviour::YesButton_OnClick() {
    if (!contexts_) return;
    // A car that has finished or been destroyed is not matched, so Yes does nothing after the
    // player's race is over.
    CarEntity* car = contexts_->car
                         ->GetGroup(CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Player()})
                                        .NoneOf({CarMatcher::Finished(), CarMatcher::Destroyed()}))
                         .GetSingleEntity();
    if (!car) return;
    // The mark is set before the health is removed, so whatever reacts to the removal can already
    // see that the car left.
    car->isHasLeft(true);
    // The health is removed on the first Yes, so a further press stops here and no second event is
    // sent.
    if (!car->hasCarHealth()) return;
    car->RemoveCarHealth();
    // Analytics comes last: without the service the car has still left the race.
    if (!analytics_) return;
    const GameEntity* race = contexts_->game->activeRaceEntity();
    json::Value details = json::Value::Dictionary();
    details.Set(json::Value(std::string("race_id")),
                json::Value(race && race->hasName() ? race->name().value : std::string()));
    analytics_->CreateFirebaseEvent(
        "match_leave", {{"leave_type", std::string("ButtonInGame")}, {"race_details", json::Json::Serialize(details)}});
}

void HideGamePausePanel::Describe(engine::TypeBuilder<HideGamePausePanel>& type) {
    type.Name("HideGamePausePanel").Base<engine::Script>();
    type.Field("gamePausePanel", &HideGamePausePanel::gamePausePanel).Required();
}

void HideGamePausePanel::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    PrefsService* prefs = game.services.prefsService();
    // Without a prefs service the tutorial counts as not complete and the panel stays hidden. The
    // check is made once, when the listeners are created.
    const bool complete = prefs && MainTutorialChainPrefs::IsCompleteMainChainsTutorial(*prefs);
    if (engine::Node* panel = gamePausePanel.get()) panel->SetActive(complete);
}

}  // namespace game
