/*
 * Runs the pursuit part of the race HUD and its result screen: the wave display, time and cop
 * count, the rows of stars, and the win or lose panel. Each behaviour binds in CreateListeners,
 * applies the state that already holds, then reacts to model events until DestroyListeners unhooks
 * it. The base star row turns the pursuit's wave entity into a count of waves passed and hands it
 * to OnStarsCountChanged, which the race row answers with a blinking star and the result row with
 * a timed count-up. Stars and effects are borrowed from an object pool, so they have to be stopped
 * and given back.
 */
#include "game/race/hud/pursuit_screens.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/composite_format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/analytics_service.h"
#include "game/core/game/game_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/views/asset_paths_data.h"
#include "game/data/races/race_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/types/announcer_type.h"
#include "game/types/game_state.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/utilities/object_pool.h"
#include "modules/platform/vibration_type.h"

namespace game {

namespace {

constexpr float CountPunchSeconds = 0.2f;
constexpr float CountPunchScale = 0.6f;
// One blink lasts 0.5 s up, 0.3 s held and 0.5 s down, so it repeats every 1.3 s.
constexpr float BlinkFadeSeconds = 0.5f;
constexpr float BlinkHoldSeconds = 0.3f;
// How strong the star of the wave under way shows at the height of its blink: half a lit star's gold, so that the row
// never shows a wave as survived that is still being raced, and a player who looks at it once reads it so.
constexpr float BlinkPeak = 0.5f;
// The result's count-up: the siren, then the stars one after another, each growing in before it sparkles.
constexpr float SirenAtSeconds = 0.3f;
// Star i starts growing at 1.0 + 0.2 * i seconds and is full 0.3 s later. As the spacing is
// shorter than the growth, neighbours overlap: star 0 grows from 1.0 to 1.3 s, star 1 from 1.2 to
// 1.5 s.
constexpr float StarsAfterSeconds = 1.0f;
constexpr float StarSpacingSeconds = 0.2f;
constexpr float StarGrowSeconds = 0.3f;
constexpr float AppearVfxSeconds = 1.0f;

// Changes the alpha alone; the colour is read back first so that the image keeps its tint.
void SetAlpha(engine::ui::Image& image, float alpha) {
    engine::Color color = image.color();
    color.a = alpha;
    image.SetColor(color);
}

}  // namespace

void PursuitGameScreenBehaviour::Describe(engine::TypeBuilder<PursuitGameScreenBehaviour>& type) {
    type.Name("PursuitGameScreenBehaviour").Base<engine::Script>();
    type.Field("root", &PursuitGameScreenBehaviour::root).Required();
}

// False as well before CreateListeners has set contexts_, so an OnEnabled that comes earlier
// leaves the display hidden.
bool PursuitGameScreenBehaviour::HasWave() const { return contexts_ != nullptr && contexts_->pursuit->isWave(); }

void PursuitGameScreenBehaviour::OnEnabled() {
    if (root) root->SetActive(HasWave());
}

void PursuitGameScreenBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    contexts_ = &game.contexts;
    engine::Handle<PursuitGameScreenBehaviour> self(this);
    pursuitHolder_.Create(*contexts_->pursuit).AddPursuitAnyWaveNumberListener(self);
    uiHolder_.Create(*contexts_->ui).AddAnyAnnouncerListener(self);
    // Leaving out destroyed entities makes a call-out drop from the group as soon as it is marked
    // destroyed, even if it still carries its Announcer component. That departure is what
    // OnEntityRemoved waits for.
    announcers_ = &contexts_->ui->GetGroup(UiMatcher::AllOf({UiMatcher::Announcer()}).NoneOf({UiMatcher::Destroyed()}));
    // A wave may already be under way at binding, and the listeners tell only of later changes.
    if (root) root->SetActive(HasWave());
}

void PursuitGameScreenBehaviour::DestroyListeners() {
    pursuitHolder_.Destroy();
    uiHolder_.Destroy();
    StopWatching();
}

void PursuitGameScreenBehaviour::OnAnyAnnouncer(UiEntity& entity, AnnouncerType type) {
    if (type != AnnouncerType::Wanted) return;
    // A second "Wanted" call-out replaces the first. Dropping the old watch first keeps this
    // object from being added to the group's observers twice.
    StopWatching();
    tracked_ = engine::ecs::Ref<UiEntity>(&entity);
    if (announcers_ != nullptr) announcers_->AddObserver(*this);
    if (root) root->SetActive(false);
}

// The tracked call-out is gone: the wave's display comes back.
void PursuitGameScreenBehaviour::OnEntityRemoved(engine::ecs::Entity& entity, int, engine::ecs::Component*) {
    // The group reports the removal of every announcer in it, so those other than the tracked one
    // are passed over.
    if (&entity != tracked_.get()) return;
    StopWatching();
    if (root) root->SetActive(HasWave());
}

void PursuitGameScreenBehaviour::OnAnyWaveNumber(PursuitEntity&, std::int32_t) {
    // While a call-out is tracked the display stays hidden, and OnEntityRemoved brings it back
    // later.
    if (root) root->SetActive(!tracked_);
}

// A set tracked_ also stands for "registered as observer", so it is tested before the observer is
// removed and cleared afterwards. With nothing tracked the call does nothing, which lets
// DestroyListeners and OnAnyAnnouncer call it freely.
void PursuitGameScreenBehaviour::StopWatching() {
    if (tracked_ && announcers_ != nullptr) announcers_->RemoveObserver(*this);
    tracked_.Reset();
}

void PursuitStatsWaveInfoBehaviour::Describe(engine::TypeBuilder<PursuitStatsWaveInfoBehaviour>& type) {
    type.Name("PursuitStatsWaveInfoBehaviour").Base<engine::Script>();
    type.Field("carsCountLabel", &PursuitStatsWaveInfoBehaviour::carsCountLabel)
        .Required()
        .Field("timeRemainingLabel", &PursuitStatsWaveInfoBehaviour::timeRemainingLabel)
        .Required();
}

void PursuitStatsWaveInfoBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // The cops on the road are cars with both a name and a wave number that are neither the
    // player's nor destroyed. A car that is marked destroyed leaves the group and so lowers the
    // count.
    cops_ = &game.contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Name(), CarMatcher::WaveNumber()})
                                             .NoneOf({CarMatcher::Player(), CarMatcher::Destroyed()}));
    // Binds straight to a wave that exists already; otherwise a holder entity listens for the
    // first one to appear.
    if (PursuitEntity* wave = game.contexts.pursuit->waveEntity()) {
        TakeWave(*wave);
    } else {
        holder_.Create(*game.contexts.pursuit).AddAnyWaveListener(engine::Handle<PursuitStatsWaveInfoBehaviour>(this));
    }
}

void PursuitStatsWaveInfoBehaviour::OnAnyWave(PursuitEntity& entity) {
    // The wait is over once a wave has come. Dropping the holder makes this a one-time hook, so
    // that TakeWave does not register its listeners and observer again.
    holder_.Destroy();
    TakeWave(entity);
}

// Moves the display onto one wave entity: the listeners go on the wave itself, and the cop group
// is observed from here on. DestroyListeners undoes exactly these steps, with wave_ as the mark
// that they were taken.
void PursuitStatsWaveInfoBehaviour::TakeWave(PursuitEntity& wave) {
    wave_ = engine::ecs::Ref<PursuitEntity>(&wave);
    engine::Handle<PursuitStatsWaveInfoBehaviour> self(this);
    wave.AddPursuitTimeRemainingListener(self);
    wave.AddPursuitTimeRemainingRemovedListener(self);
    wave.AddCarsRemainingListener(self);
    wave.AddCarsRemainingRemovedListener(self);
    if (cops_ != nullptr) cops_->AddObserver(*this);
    // The listeners report changes to come, so the present values are drawn once by hand; a wave
    // without a time shows 00:00.
    ShowTime(wave.hasTimeRemaining() ? wave.timeRemaining().value : 0);
    ShowCount();
}

void PursuitStatsWaveInfoBehaviour::DestroyListeners() {
    holder_.Destroy();
    // Without a wave TakeWave never ran, so neither the wave's listeners nor the group observer
    // need removing.
    if (!wave_) return;
    engine::Handle<PursuitStatsWaveInfoBehaviour> self(this);
    // Each removal is made only if the wave still carries that kind of listener.
    if (wave_->hasPursuitTimeRemainingListener()) wave_->RemovePursuitTimeRemainingListener(self);
    if (wave_->hasPursuitTimeRemainingRemovedListener()) wave_->RemovePursuitTimeRemainingRemovedListener(self);
    if (wave_->hasCarsRemainingListener()) wave_->RemoveCarsRemainingListener(self);
    if (wave_->hasCarsRemainingRemovedListener()) wave_->RemoveCarsRemainingRemovedListener(self);
    if (cops_ != nullptr) cops_->RemoveObserver(*this);
    wave_.Reset();
}

void PursuitStatsWaveInfoBehaviour::ShowTime(float seconds) {
    if (!timeRemainingLabel) return;
    // Fractions are cut off, not rounded, and a negative time counts as zero: 125.9 becomes 125
    // and shows as 02:05, while 0.8 already shows as 00:00.
    const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    timeRemainingLabel->SetText(engine::Format("{0:D2}:{1:D2}", whole / 60, whole % 60));
}

void PursuitStatsWaveInfoBehaviour::ShowCount() {
    if (!carsCountLabel) return;
    // Cars still to come are counted by the wave and those on the road by the group: 3 to come and
    // 2 on the road show as "x5". Either part counts as zero when it is not there.
    const int toCome = wave_ && wave_->hasCarsRemaining() ? wave_->carsRemaining().value : 0;
    const int onRoad = cops_ != nullptr ? static_cast<int>(cops_->count()) : 0;
    carsCountLabel->SetText(engine::Format("x{0:D}", toCome + onRoad));
}

void PursuitStatsWaveInfoBehaviour::OnEntityRemoved(engine::ecs::Entity&, int, engine::ecs::Component*) {
    ShowCount();
    if (!carsCountLabel) return;
    engine::Node& label = carsCountLabel->node();
    // Cops may go in quick succession. The punch still running is ended and the scale put back to
    // 1 before a new one starts, or the new punch would take a half-swollen label as its resting
    // size. The tween's target is set to the label below so that this Kill finds it.
    ui_.tweens().Kill(&label);
    label.SetLocalScale({1, 1, 1});
    // The tween's callbacks hold a handle, not a reference, so that they do nothing harmful if the
    // label goes before the punch ends.
    engine::Handle<engine::Node> punched = label.handle();
    ui_.tweens()
        .Punch<engine::Vec3>(
            engine::Owner(label), [punched] { return punched ? punched->localScale() : engine::Vec3(1); },
            [punched](engine::Vec3 value) {
                if (punched) punched->SetLocalScale(value);
            },
            engine::Vec3(CountPunchScale), CountPunchSeconds, 1, 0)
        .SetTarget(&label);
}

void PursuitStatsWaveNumberBehaviour::Describe(engine::TypeBuilder<PursuitStatsWaveNumberBehaviour>& type) {
    type.Name("PursuitStatsWaveNumberBehaviour").Base<engine::Script>();
    type.Field("starsRoot", &PursuitStatsWaveNumberBehaviour::starsRoot)
        .Required()
        .Field("starPrefabResourcesPath", &PursuitStatsWaveNumberBehaviour::starPrefabResourcesPath);
}

// A wave still being raced does not count: wave 3 under way gives 2 stars, and a pursuit finished
// on wave 5 gives 5. No wave, or one without a number, gives 0.
int PursuitStatsWaveNumberBehaviour::StarsCount(const PursuitEntity* wave) {
    if (wave == nullptr || !wave->hasWaveNumber()) return 0;
    return wave->isFinished() ? wave->waveNumber().value : wave->waveNumber().value - 1;
}

void PursuitStatsWaveNumberBehaviour::OnCreated() {
    engine::Node* row = starsRoot.get();
    if (row == nullptr) return;
    for (int i = 0; i < StarSlotsCount; ++i) {
        // A star that could not be made leaves no gap in the list, so the row may hold fewer than
        // StarSlotsCount stars; code that walks it goes by the list's size.
        if (engine::Node* star = AssetPaths::CreatePooledGameObject(starPrefabResourcesPath, *row)) {
            starSlots_.push_back(star->handle());
        }
    }
}

void PursuitStatsWaveNumberBehaviour::OnDestroyed() {
    // The stars go back to the pool instead of being destroyed; a star whose node is already gone
    // is passed over.
    for (const auto& star : starSlots_) {
        if (star) modules::general::obsolete::ObjectPoolHelper::ReturnToPool(*star);
    }
    starSlots_.clear();
}

void PursuitStatsWaveNumberBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // Set before the count is read below, since Wave() and the rows' OnStarsCountChanged work
    // through these two pointers.
    contexts_ = &game.contexts;
    services_ = &game.services;
    holder_.Create(*game.contexts.pursuit)
        .AddPursuitAnyWaveNumberListener(engine::Handle<PursuitStatsWaveNumberBehaviour>(this));
    // Gives the row its first count when the wave was numbered before binding; without a numbered
    // wave the row waits for OnAnyWaveNumber.
    if (const PursuitEntity* wave = Wave(); wave != nullptr && wave->hasWaveNumber()) {
        OnStarsCountChanged(StarsCount(wave));
    }
}

void PursuitStatsWaveNumberBehaviour::DestroyListeners() {
    holder_.Destroy();
    contexts_ = nullptr;
    services_ = nullptr;
}

void PursuitStatsWaveNumberBehaviour::OnAnyWaveNumber(PursuitEntity& entity, std::int32_t) {
    // The listener hears a number set on any pursuit entity, and only that of the wave itself
    // changes the stars.
    if (entity.isWave()) OnStarsCountChanged(StarsCount(&entity));
}

const PursuitEntity* PursuitStatsWaveNumberBehaviour::Wave() const {
    return contexts_ != nullptr ? contexts_->pursuit->waveEntity() : nullptr;
}

PursuitStarBehaviour* PursuitStatsWaveNumberBehaviour::Star(int index) const {
    // The bounds are checked by at(), which throws for an index outside the list. Callers stay
    // below StarsShown(), which is never more than the list's size.
    const auto& star = starSlots_.at(static_cast<std::size_t>(index));
    return star ? star->GetScript<PursuitStarBehaviour>() : nullptr;
}

std::optional<int> PursuitStatsWaveNumberBehaviour::WavesCount() const {
    const GameEntity* race = contexts_ != nullptr ? contexts_->game->activeRaceEntity() : nullptr;
    // The pursuit data may be absent, or present with an empty value; both mean that the number of
    // waves is unknown.
    if (race == nullptr || !race->hasPursuitData() || !race->pursuitData().value) return std::nullopt;
    return race->pursuitData().value->WavesCount();
}

int PursuitStatsWaveNumberBehaviour::StarsShown() const {
    const int slots = static_cast<int>(starSlots_.size());
    const std::optional<int> waves = WavesCount();
    // A pursuit of 3 waves shows 3 of five stars, and one of 7 shows all five. When the number of
    // waves is unknown, the whole row shows.
    return waves ? std::min(slots, *waves) : slots;
}

// A star of a wave that the pursuit never sends is not shown, so that a pursuit outlasted to its end shows every star
// it has lit.
void PursuitStatsWaveNumberBehaviour::SetInitialStateForStarsCount(int count) {
    const int shown = StarsShown();
    for (std::size_t i = 0; i < starSlots_.size(); ++i) {
        if (starSlots_[i]) starSlots_[i]->SetActive(static_cast<int>(i) < shown);
    }
    for (int i = 0; i < shown; ++i) {
        PursuitStarBehaviour* star = Star(i);
        if (star == nullptr || !star->onState) continue;
        // The rest of the loop undoes what an animation may have left behind: sparkles, a lit face
        // hidden or small from the count-up, or faint from the blink. A count above the number of
        // stars shown simply lights them all.
        star->StopAllVfx();
        star->onState->node().SetActive(i < count);
        star->onState->node().SetLocalScale({1, 1, 1});
        SetAlpha(*star->onState, 1);
    }
}

void PursuitStatsWaveNumberGameBehaviour::Describe(engine::TypeBuilder<PursuitStatsWaveNumberGameBehaviour>& type) {
    type.Name("PursuitStatsWaveNumberGameBehaviour").Base<PursuitStatsWaveNumberBehaviour>();
}

void PursuitStatsWaveNumberGameBehaviour::OnDestroyed() {
    // The blink ends before the base class gives the stars back, so that it does not go on fading
    // a star that lies in the pool or serves another row.
    blink_.Kill();
    PursuitStatsWaveNumberBehaviour::OnDestroyed();
}

// A new wave lights the stars of those passed and sets the next one blinking, at half a lit star's strength.
void PursuitStatsWaveNumberGameBehaviour::OnStarsCountChanged(int count) {
    SetInitialStateForStarsCount(count);
    if (SoundService* sound = services_ != nullptr ? services_->soundService() : nullptr) {
        sound->PlaySound("ui_screens_pursuit_appear_star_in_game");
    }
    // The count is also the index of the next star. With 3 waves the places are 0 to 2, so a count
    // of 3 has no next star to blink.
    if (count >= StarsShown()) return;
    const PursuitStarBehaviour* star = Star(count);
    if (star == nullptr || !star->onState) return;
    engine::ui::Image& face = *star->onState;
    face.node().SetActive(true);
    // The former blink is ended before the alpha is set, as it may still be writing to a star that
    // is now lit for good.
    blink_.Kill();
    SetAlpha(face, 0);
    engine::SequenceHandle blink = ui_.tweens().Sequence(engine::Owner(*this));
    // Fades up, holds, fades out and repeats without end until blink_ is killed.
    blink.Append(engine::ui::Fade(ui_.tweens(), face, BlinkPeak, BlinkFadeSeconds).SetEase(engine::Ease::OutExpo))
        .AppendInterval(BlinkHoldSeconds)
        .Append(engine::ui::Fade(ui_.tweens(), face, 0, BlinkFadeSeconds).SetEase(engine::Ease::OutCubic))
        .SetLoops(-1);
    blink_ = blink;
}

void PursuitStatsWaveNumberResultBehaviour::Describe(engine::TypeBuilder<PursuitStatsWaveNumberResultBehaviour>& type) {
    type.Name("PursuitStatsWaveNumberResultBehaviour").Base<PursuitStatsWaveNumberBehaviour>();
    type.Field("wavesCountLabel", &PursuitStatsWaveNumberResultBehaviour::wavesCountLabel);
}

// Each showing of the screen counts the stars up again, so that the count the player sees starts as it appears.
void PursuitStatsWaveNumberResultBehaviour::OnEnabled() { RunCountUp(StarsCount(Wave())); }

void PursuitStatsWaveNumberResultBehaviour::OnDisabled() {
    // A hidden screen must not go on sounding and knocking, so the count-up is cut short here;
    // OnEnabled starts it afresh.
    countUp_.Kill();
    countUp_ = {};
}

void PursuitStatsWaveNumberResultBehaviour::OnStarsCountChanged(int count) {
    SetInitialStateForStarsCount(count);
    // The analytics event is sent here and not in RunCountUp, so that showing the screen again
    // replays the stars without reporting the result twice.
    if (AnalyticsService* analytics = services_ != nullptr ? services_->analyticsService() : nullptr) {
        analytics->CreateFirebaseEvent("pursuit_result", {{"stars_counter", count}});
    }
    RunCountUp(count);
}

// Lays the whole count-up out on one sequence. When called from OnEnabled before the row is bound,
// it has no wave, no services and no wave total, so it runs with a count of zero, without sound or
// vibration, and leaves the label's text alone.
void PursuitStatsWaveNumberResultBehaviour::RunCountUp(int count) {
    SetInitialStateForStarsCount(count);
    if (const std::optional<int> waves = WavesCount(); wavesCountLabel && waves) {
        wavesCountLabel->SetText(engine::Format(WavesCountFormat, count, *waves));
    }
    // A count-up still running would play its sirens and chimes over the new one.
    countUp_.Kill();
    SoundService* sound = services_ != nullptr ? services_->soundService() : nullptr;
    VibrationService* vibration = services_ != nullptr ? services_->vibrationService() : nullptr;
    if (vibration != nullptr) vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactHeavy);
    engine::SequenceHandle countUp = ui_.tweens().Sequence(engine::Owner(*this));
    countUp
        .InsertCallback(SirenAtSeconds,
                        [sound] {
                            if (sound != nullptr) sound->PlaySound("ui_screens_pursuit_siren");
                        })
        .AppendInterval(StarsAfterSeconds);
    // The count may exceed the stars on show, so the smaller of the two bounds the loop and keeps
    // Star() in range.
    for (int i = 0; i < std::min(count, StarsShown()); ++i) {
        PursuitStarBehaviour* star = Star(i);
        if (star == nullptr || !star->onState) continue;
        engine::Node& face = star->onState->node();
        // The face was just made full size; it is shrunk to nothing so that it stays unseen until
        // its own growth begins.
        face.SetLocalScale({0, 0, 0});
        // This is when the star begins to grow; it is full StarGrowSeconds later. Star 2 begins at
        // 1.0 + 0.2 * 2 = 1.4 s and gets its sparkle, knock and chime at 1.7 s.
        const float landsAt = StarsAfterSeconds + StarSpacingSeconds * static_cast<float>(i);
        const engine::Handle<engine::Node> grown = face.handle();
        countUp.Insert(landsAt, ui_.tweens()
                                    .Virtual(engine::Owner(*this), 0, 1, StarGrowSeconds,
                                             [grown](float scale) {
                                                 if (grown) grown->SetLocalScale(engine::Vec3(scale));
                                             })
                                    .SetEase(engine::Ease::Linear));
        const engine::Handle<PursuitStarBehaviour> landed(star);
        countUp.InsertCallback(landsAt + StarGrowSeconds, [landed, vibration, sound] {
            // The callback runs well after it was set up, and a star gone by then also skips its
            // knock and chime.
            if (!landed) return;
            landed->RunAppearVfx();
            landed->RunIdleVfx();
            if (vibration != nullptr) vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
            if (sound != nullptr) sound->PlaySound("ui_screens_pursuit_appear_star");
        });
    }
    // Forgets the sequence once it has played out, so that countUp_ refers to one only while it
    // runs.
    countUp.OnComplete([this] { countUp_ = {}; });
    countUp_ = countUp;
}

void PursuitScreenBehaviour::Describe(engine::TypeBuilder<PursuitScreenBehaviour>& type) {
    type.Name("PursuitScreenBehaviour").Base<engine::Script>();
    type.Field("content", &PursuitScreenBehaviour::content)
        .Required()
        .Field("winRoot", &PursuitScreenBehaviour::winRoot)
        .Required()
        .Field("loseRoot", &PursuitScreenBehaviour::loseRoot)
        .Required()
        .Field("flasherVfx", &PursuitScreenBehaviour::flasherVfx)
        .Field("menuButton", &PursuitScreenBehaviour::menuButton);
    type.Handler("MenuButton_OnClick", &PursuitScreenBehaviour::MenuButton_OnClick);
    type.Handler("SetMenuButtonEnabled", &PursuitScreenBehaviour::SetMenuButtonEnabled);
}

void PursuitScreenBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    // A screen bound anew can be left anew, since MenuButton_OnClick works once per binding.
    left_ = false;
    // The cast is by reference, so an entity that is not a UiEntity throws here and does not yield
    // a null.
    screen_ = engine::ecs::Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    engine::Handle<PursuitScreenBehaviour> self(this);
    PursuitEntity& holder = holder_.Create(*game.contexts.pursuit);
    holder.AddPursuitAnyFailedListener(self);
    holder.AddPursuitAnyFinishedListener(self);
    // The pursuit may have ended before this screen was bound, in which case the listeners above
    // would not tell of it. Should both marks be set, the win is applied last and stands.
    if (const PursuitEntity* wave = game.contexts.pursuit->waveEntity()) {
        if (wave->isFailed()) ShowOutcome(false);
        if (wave->isFinished()) ShowOutcome(true);
    }
    screen_->AddDelayTimeListener(self);
    screen_->AddDelayTimeRemovedListener(self);
    // Puts the screen in the right state at once by calling the handler that a change would have
    // called: hidden while the delay is there, shown when it is not.
    if (screen_->hasDelayTime()) {
        OnDelayTime(*screen_, screen_->delayTime().value);
    } else {
        OnDelayTimeRemoved(*screen_);
    }
}

void PursuitScreenBehaviour::DestroyListeners() {
    holder_.Destroy();
    engine::Handle<PursuitScreenBehaviour> self(this);
    if (screen_ && screen_->hasDelayTimeListener()) screen_->RemoveDelayTimeListener(self);
    if (screen_ && screen_->hasDelayTimeRemovedListener()) screen_->RemoveDelayTimeRemovedListener(self);
    screen_.Reset();
    contexts_ = nullptr;
}

void PursuitScreenBehaviour::ShowOutcome(bool won) {
    if (winRoot) winRoot->SetActive(won);
    if (loseRoot) loseRoot->SetActive(!won);
    const GameEntity* race = contexts_ != nullptr ? contexts_->game->activeRaceEntity() : nullptr;
    // True only for a win whose active race holds a reward that is set. A loss keeps the menu
    // button, whatever the race holds.
    const bool claimed = won && race != nullptr && race->hasRaceReward() && race->raceReward().value;
    if (menuButton) menuButton->node().SetActive(!claimed);
    // The flasher belongs to a loss and is made at most once: a second failure report finds
    // flasher_ set and does not stack another on top.
    if (won || flasher_ || !flasherVfx.root) return;
    if (engine::Node* flasher = AssetPaths::CreatePooledGameObject(flasherVfx.path, *flasherVfx.root)) {
        flasher_ = flasher->handle();
    }
}

void PursuitScreenBehaviour::OnDestroyed() {
    // The flasher is kept when the listeners are removed and goes back to the pool only when the
    // screen itself is destroyed.
    if (flasher_) modules::general::obsolete::ObjectPoolHelper::ReturnToPool(*flasher_);
    flasher_ = {};
}

void PursuitScreenBehaviour::SetMenuButtonEnabled(bool enabled) {
    if (menuButton) menuButton->SetInteractable(enabled);
}

void PursuitScreenBehaviour::OnDelayTime(UiEntity& entity, float) {
    // The presence of the delay is what counts, not its length. The blur is held off along with
    // the content, so that the race stays clear while nothing lies over it.
    if (content) content->SetActive(false);
    entity.isBlur(false);
}

void PursuitScreenBehaviour::OnDelayTimeRemoved(UiEntity& entity) {
    if (content) content->SetActive(true);
    entity.isBlur(true);
}

// The race's sounds stop, the music goes on, and the curtain takes the player back to the garage.
void PursuitScreenBehaviour::MenuButton_OnClick() {
    // A second press does nothing, so the switch of state is asked for once. The services are
    // tested before left_ is set, so a press that could not act does not use up the one allowed.
    if (left_ || services_ == nullptr || services_->gameService() == nullptr) return;
    left_ = true;
    if (SoundService* sound = services_->soundService()) sound->StopSounds();
    services_->gameService()->SetGameStateWithSwitchPlane(GameState::HangarMain);
}

void PursuitStarBehaviour::Describe(engine::TypeBuilder<PursuitStarBehaviour>& type) {
    type.Name("PursuitStarBehaviour").Base<engine::Script>();
    type.Field("onState", &PursuitStarBehaviour::onState)
        .Required()
        .Field("offState", &PursuitStarBehaviour::offState)
        .Field("idleVfxDef", &PursuitStarBehaviour::idleVfxDef)
        .Field("appearVfxDef", &PursuitStarBehaviour::appearVfxDef);
}

void PursuitStarBehaviour::RunIdleVfx() {
    // One glimmer per star: a repeated call keeps the one that is running.
    if (idleVfx_ || !idleVfxDef.root) return;
    if (engine::Node* vfx = AssetPaths::CreatePooledGameObject(idleVfxDef.path, *idleVfxDef.root)) {
        idleVfx_ = vfx->handle();
    }
}

// A burst that lands again starts over; each is taken back a second after it began.
void PursuitStarBehaviour::RunAppearVfx() {
    // Also cancels the removal timed for the former burst, which would otherwise take the new one
    // away too early.
    ReturnAppearVfx();
    if (!appearVfxDef.root) return;
    engine::Node* vfx = AssetPaths::CreatePooledGameObject(appearVfxDef.path, *appearVfxDef.root);
    if (vfx == nullptr) return;
    appearVfx_ = vfx->handle();
    // Without a scheduler the burst stays until the next burst, StopAllVfx or the star's return to
    // the pool takes it back.
    if (auto scheduler = modules::general::Scheduler::Instance()) {
        appearRemoval_ = scheduler->CallMethodWithDelay(modules::general::SchedulerTarget(this),
                                                        modules::general::SchedulerAction(std::function<void()>([this] {
                                                            // The task is forgotten first, so that
                                                            // ReturnAppearVfx does not try to unschedule the
                                                            // very task that is running.
                                                            appearRemoval_.reset();
                                                            ReturnAppearVfx();
                                                        })),
                                                        AppearVfxSeconds, false);
    }
}

void PursuitStarBehaviour::ReturnAppearVfx() {
    // A burst taken back early leaves its timed removal pending. It is cancelled because its
    // callback points at this star and would act on whatever burst is there by then.
    if (appearRemoval_) {
        if (auto scheduler = modules::general::Scheduler::Instance()) scheduler->UnscheduleTask(appearRemoval_);
        appearRemoval_.reset();
    }
    if (appearVfx_) modules::general::obsolete::ObjectPoolHelper::ReturnToPool(*appearVfx_);
    appearVfx_ = {};
}

// Called whenever a row resets its stars and when a star goes back to the pool; with no effect
// running it changes nothing.
void PursuitStarBehaviour::StopAllVfx() {
    ReturnAppearVfx();
    if (idleVfx_) modules::general::obsolete::ObjectPoolHelper::ReturnToPool(*idleVfx_);
    idleVfx_ = {};
}

void PursuitStarBehaviour::OnReturnToPool() {
    // A star may come back in the middle of a blink with its lit face faint, so both faces are
    // made opaque for the next row that takes it.
    if (onState) SetAlpha(*onState, 1);
    if (offState) SetAlpha(*offState, 1);
    StopAllVfx();
}

}  // namespace game
