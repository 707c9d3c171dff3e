/*
 * Drives the pursuit's displays during the race and its result screen. The behaviours that listen
 * subscribe in CreateListeners, draw whatever state already exists, then follow the callbacks
 * until DestroyListeners ends the subscriptions. Wave data comes from the pursuit context, while
 * entity groups tell when a call-out ends or a cop leaves. The row of stars is built in OnCreated,
 * before any wave number can light it, and the star script merely holds the images that the row
 * switches and fades.
 */
#include "game/ui/race/pursuit_screens.h"

#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/composite_format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/asset_paths_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/race/game/game_service.h"
#include "game/types/announcer_type.h"
#include "game/types/game_state.h"
#include "modules/framework/utilities/object_pool.h"

namespace game {

namespace {

constexpr float CountPunchSeconds = 0.2f;
constexpr float CountPunchScale = 0.6f;
constexpr float BlinkFadeSeconds = 0.5f;
constexpr float BlinkHoldSeconds = 0.3f;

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

// contexts_ is null until CreateListeners, so an OnEnabled that comes earlier hides the root
// instead of reading a missing context.
bool PursuitGameScreenBehaviour::HasWave() const { return contexts_ != nullptr && contexts_->pursuit->isWave(); }

void PursuitGameScreenBehaviour::OnEnabled() {
    if (root) root->SetActive(HasWave());
}

void PursuitGameScreenBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    contexts_ = &game.contexts;
    engine::Handle<PursuitGameScreenBehaviour> self(this);
    pursuitHolder_.Create(*contexts_->pursuit).AddPursuitAnyWaveNumberListener(self);
    uiHolder_.Create(*contexts_->ui).AddAnyAnnouncerListener(self);
    // An announcer leaves this group when it loses its Announcer or gains Destroyed, and either
    // one reaches OnEntityRemoved as the end of the call-out.
    announcers_ = &contexts_->ui->GetGroup(UiMatcher::AllOf({UiMatcher::Announcer()}).NoneOf({UiMatcher::Destroyed()}));
    if (root) root->SetActive(HasWave());
}

void PursuitGameScreenBehaviour::DestroyListeners() {
    pursuitHolder_.Destroy();
    uiHolder_.Destroy();
    StopWatching();
}

void PursuitGameScreenBehaviour::OnAnyAnnouncer(UiEntity& entity, AnnouncerType type) {
    if (type != AnnouncerType::Wanted) return;
    // Drops the watch on an earlier call-out first, so that the observer is registered once and
    // the newest call-out alone brings the display back.
    StopWatching();
    tracked_ = engine::ecs::Ref<UiEntity>(&entity);
    if (announcers_ != nullptr) announcers_->AddObserver(*this);
    if (root) root->SetActive(false);
}

// The tracked call-out is gone: the wave's display comes back.
void PursuitGameScreenBehaviour::OnEntityRemoved(engine::ecs::Entity& entity, int, engine::ecs::Component*) {
    // The group reports every announcer that leaves it, so the others are passed over here.
    if (&entity != tracked_.get()) return;
    StopWatching();
    if (root) root->SetActive(HasWave());
}

void PursuitGameScreenBehaviour::OnAnyWaveNumber(PursuitEntity&, std::int32_t) {
    // A wave number that arrives during a tracked call-out leaves the display hidden;
    // OnEntityRemoved shows it afterwards.
    if (root) root->SetActive(!tracked_);
}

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
    // Cars with a name and a wave number, less the player's and those marked Destroyed. A beaten
    // cop thus drops out of the count on being marked, even if its entity lives on for a while.
    cops_ = &game.contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Name(), CarMatcher::WaveNumber()})
                                             .NoneOf({CarMatcher::Player(), CarMatcher::Destroyed()}));
    if (PursuitEntity* wave = game.contexts.pursuit->waveEntity()) {
        TakeWave(*wave);
    } else {
        holder_.Create(*game.contexts.pursuit).AddAnyWaveListener(engine::Handle<PursuitStatsWaveInfoBehaviour>(this));
    }
}

void PursuitStatsWaveInfoBehaviour::OnAnyWave(PursuitEntity& entity) {
    // One wave is followed per CreateListeners: ending the wait here keeps a later wave from
    // adding the group observer a second time.
    holder_.Destroy();
    TakeWave(entity);
}

void PursuitStatsWaveInfoBehaviour::TakeWave(PursuitEntity& wave) {
    wave_ = engine::ecs::Ref<PursuitEntity>(&wave);
    engine::Handle<PursuitStatsWaveInfoBehaviour> self(this);
    wave.AddPursuitTimeRemainingListener(self);
    wave.AddPursuitTimeRemainingRemovedListener(self);
    wave.AddCarsRemainingListener(self);
    wave.AddCarsRemainingRemovedListener(self);
    if (cops_ != nullptr) cops_->AddObserver(*this);
    // These calls draw the values the wave already has. ShowCount reads wave_ and cops_, so both
    // must be set before it.
    ShowTime(wave.hasTimeRemaining() ? wave.timeRemaining().value : 0);
    ShowCount();
}

void PursuitStatsWaveInfoBehaviour::DestroyListeners() {
    holder_.Destroy();
    if (!wave_) return;
    engine::Handle<PursuitStatsWaveInfoBehaviour> self(this);
    if (wave_->hasPursuitTimeRemainingListener()) wave_->RemovePursuitTimeRemainingListener(self);
    if (wave_->hasPursuitTimeRemainingRemovedListener()) wave_->RemovePursuitTimeRemainingRemovedListener(self);
    if (wave_->hasCarsRemainingListener()) wave_->RemoveCarsRemainingListener(self);
    if (wave_->hasCarsRemainingRemovedListener()) wave_->RemoveCarsRemainingRemovedListener(self);
    if (cops_ != nullptr) cops_->RemoveObserver(*this);
    wave_.Reset();
}

void PursuitStatsWaveInfoBehaviour::ShowTime(float seconds) {
    if (!timeRemainingLabel) return;
    // Fractions are cut off and negatives become zero: 125.9 gives 125, shown as 02:05, and the
    // last part of a second reads 00:00. Minutes do not turn into hours, so 3600 reads 60:00.
    const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    timeRemainingLabel->SetText(engine::Format("{0:D2}:{1:D2}", whole / 60, whole % 60));
}

void PursuitStatsWaveInfoBehaviour::ShowCount() {
    if (!carsCountLabel) return;
    // Three cars to come and two on the road read x5. A missing wave, count or group adds zero, so
    // the label can be drawn at any moment.
    const int toCome = wave_ && wave_->hasCarsRemaining() ? wave_->carsRemaining().value : 0;
    const int onRoad = cops_ != nullptr ? static_cast<int>(cops_->count()) : 0;
    carsCountLabel->SetText(engine::Format("x{0:D}", toCome + onRoad));
}

void PursuitStatsWaveInfoBehaviour::OnEntityRemoved(engine::ecs::Entity&, int, engine::ecs::Component*) {
    ShowCount();
    if (!carsCountLabel) return;
    engine::Node& label = carsCountLabel->node();
    // A punch cut short may leave the label at any scale, so the scale is put back to 1; otherwise
    // cops lost in quick succession would make the label drift in size.
    ui_.tweens().Kill(&label);
    label.SetLocalScale({1, 1, 1});
    engine::Handle<engine::Node> punched = label.handle();
    // The lambdas hold a handle and not the node, so a step that comes after the label is gone
    // touches nothing. SetTarget is what lets the Kill above find this punch next time.
    ui_.tweens()
        .Punch<engine::Vec3>(
            engine::Owner(label), [punched] { return punched ? punched->localScale() : engine::Vec3(1); },
            [punched](engine::Vec3 value) {
                if (punched) punched->SetLocalScale(value);
            },
            engine::Vec3(CountPunchScale), CountPunchSeconds, 1, 0)
        .SetTarget(&label);
}

void PursuitStatsWaveNumberGameBehaviour::Describe(engine::TypeBuilder<PursuitStatsWaveNumberGameBehaviour>& type) {
    type.Name("PursuitStatsWaveNumberGameBehaviour").Base<engine::Script>();
    type.Field("starsRoot", &PursuitStatsWaveNumberGameBehaviour::starsRoot)
        .Required()
        .Field("starPrefabResourcesPath", &PursuitStatsWaveNumberGameBehaviour::starPrefabResourcesPath);
}

// Wave number 3 under way gives 2, and gives 3 once the pursuit is finished. No wave, or one
// without a number, gives 0.
int PursuitStatsWaveNumberGameBehaviour::StarsCount(const PursuitEntity* wave) {
    if (wave == nullptr || !wave->hasWaveNumber()) return 0;
    return wave->isFinished() ? wave->waveNumber().value : wave->waveNumber().value - 1;
}

void PursuitStatsWaveNumberGameBehaviour::OnCreated() {
    engine::Node* row = starsRoot.get();
    if (row == nullptr) return;
    for (int i = 0; i < StarSlotsCount; ++i) {
        // A star that cannot be made is left out, so starSlots_ may be shorter than
        // StarSlotsCount, and the later loops go by its real size.
        if (engine::Node* star = AssetPaths::CreatePooledGameObject(starPrefabResourcesPath, *row)) {
            starSlots_.push_back(star->handle());
        }
    }
}

void PursuitStatsWaveNumberGameBehaviour::OnDestroyed() {
    // The blink repeats without end on one star's image, so it stops before that star returns to
    // the pool, where its next user would find it still fading.
    blink_.Kill();
    for (const auto& star : starSlots_) {
        if (star) modules::general::obsolete::ObjectPoolHelper::ReturnToPool(*star);
    }
    starSlots_.clear();
}

void PursuitStatsWaveNumberGameBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    sound_ = game.services.soundService();
    holder_.Create(*game.contexts.pursuit)
        .AddPursuitAnyWaveNumberListener(engine::Handle<PursuitStatsWaveNumberGameBehaviour>(this));
    // Stars already earned are lit here without a sound; the sound and the blink belong to
    // OnAnyWaveNumber.
    SetInitialStateForStarsCount(StarsCount(game.contexts.pursuit->waveEntity()));
}

void PursuitStatsWaveNumberGameBehaviour::DestroyListeners() { holder_.Destroy(); }

void PursuitStatsWaveNumberGameBehaviour::SetInitialStateForStarsCount(int count) {
    for (int i = 0; i < static_cast<int>(starSlots_.size()); ++i) {
        const auto* star =
            starSlots_[std::size_t(i)] ? starSlots_[std::size_t(i)]->GetScript<PursuitStarBehaviour>() : nullptr;
        // A slot whose star is gone or has no lit face is skipped but keeps its index, so the
        // other stars still match their waves.
        if (star == nullptr || !star->onState) continue;
        star->onState->node().SetActive(i < count);
        star->onState->node().SetLocalScale({1, 1, 1});
        // The star of the wave just passed may have been caught mid-blink at any alpha, and now
        // has to stand fully lit.
        SetAlpha(*star->onState, 1);
    }
}

// A new wave lights the stars of those passed and sets the next one blinking.
void PursuitStatsWaveNumberGameBehaviour::OnAnyWaveNumber(PursuitEntity& entity, std::int32_t) {
    if (!entity.isWave()) return;
    const int count = StarsCount(&entity);
    SetInitialStateForStarsCount(count);
    if (sound_ != nullptr) sound_->PlaySound("ui_screens_pursuit_appear_star_in_game");
    // The lit stars have indexes 0 to count - 1, so index count is the wave under way: wave 3
    // lights 0 and 1 and blinks 2. When count reaches the row's size, no slot is left to blink.
    if (count >= static_cast<int>(starSlots_.size())) return;
    const auto* star =
        starSlots_[std::size_t(count)] ? starSlots_[std::size_t(count)]->GetScript<PursuitStarBehaviour>() : nullptr;
    if (star == nullptr || !star->onState) return;
    engine::ui::Image& face = *star->onState;
    // SetInitialStateForStarsCount has just switched this face off. It is switched on again, and
    // alpha 0 keeps it unseen until the fade begins.
    face.node().SetActive(true);
    blink_.Kill();
    SetAlpha(face, 0);
    engine::SequenceHandle blink = ui_.tweens().Sequence(engine::Owner(*this));
    // One round is 0.5 s fading in, 0.3 s lit and 0.5 s fading out, 1.3 s in all, and -1 repeats
    // it until the sequence is killed.
    blink.Append(engine::ui::Fade(ui_.tweens(), face, 1, BlinkFadeSeconds).SetEase(engine::Ease::OutExpo))
        .AppendInterval(BlinkHoldSeconds)
        .Append(engine::ui::Fade(ui_.tweens(), face, 0, BlinkFadeSeconds).SetEase(engine::Ease::OutCubic))
        .SetLoops(-1);
    blink_ = blink;
}

void PursuitScreenBehaviour::Describe(engine::TypeBuilder<PursuitScreenBehaviour>& type) {
    type.Name("PursuitScreenBehaviour").Base<engine::Script>();
    type.Field("content", &PursuitScreenBehaviour::content)
        .Required()
        .Field("winRoot", &PursuitScreenBehaviour::winRoot)
        .Required()
        .Field("loseRoot", &PursuitScreenBehaviour::loseRoot)
        .Required();
    type.Handler("MenuButton_OnClick", &PursuitScreenBehaviour::MenuButton_OnClick);
}

void PursuitScreenBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    services_ = &game.services;
    // Lets the menu button answer again if the behaviour is given listeners anew.
    left_ = false;
    // The entity must be a UiEntity: a cast to a reference throws std::bad_cast on any other type.
    screen_ = engine::ecs::Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    engine::Handle<PursuitScreenBehaviour> self(this);
    PursuitEntity& holder = holder_.Create(*game.contexts.pursuit);
    holder.AddPursuitAnyFailedListener(self);
    holder.AddPursuitAnyFinishedListener(self);
    // The outcome may have been decided before this screen began to listen, so it is read once by
    // hand. If both flags are set, the win is shown, being checked last.
    if (const PursuitEntity* wave = game.contexts.pursuit->waveEntity()) {
        if (wave->isFailed()) ShowOutcome(false);
        if (wave->isFinished()) ShowOutcome(true);
    }
    screen_->AddDelayTimeListener(self);
    screen_->AddDelayTimeRemovedListener(self);
    // The starting look goes through the same callbacks as later changes, so a screen without a
    // delay shows its content and blur at once.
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
}

// Both roots follow one flag, so a later outcome replaces the earlier one and the two are not
// shown together.
void PursuitScreenBehaviour::ShowOutcome(bool won) {
    if (winRoot) winRoot->SetActive(won);
    if (loseRoot) loseRoot->SetActive(!won);
}

void PursuitScreenBehaviour::OnDelayTime(UiEntity& entity, float) {
    if (content) content->SetActive(false);
    entity.isBlur(false);
}

void PursuitScreenBehaviour::OnDelayTimeRemoved(UiEntity& entity) {
    if (content) content->SetActive(true);
    entity.isBlur(true);
}

// The race's sounds stop, the music goes on, and the curtain takes the player back to the garage.
void PursuitScreenBehaviour::MenuButton_OnClick() {
    // left_ lets one tap through, since further taps during the switch would start it again. It is
    // set after the checks, so a tap that finds no game service does not use it up.
    if (left_ || services_ == nullptr || services_->gameService() == nullptr) return;
    left_ = true;
    if (SoundService* sound = services_->soundService()) sound->StopSounds();
    services_->gameService()->SetGameStateWithSwitchPlane(GameState::HangarMain);
}

void PursuitStarBehaviour::Describe(engine::TypeBuilder<PursuitStarBehaviour>& type) {
    type.Name("PursuitStarBehaviour").Base<engine::Script>();
    // The lit face is required because the row switches and fades it; offState may stay unset.
    type.Field("onState", &PursuitStarBehaviour::onState).Required().Field("offState", &PursuitStarBehaviour::offState);
}

}  // namespace game
