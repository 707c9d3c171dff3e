/*
 * Runs the garage screen's buttons: moving between screens, opening the shop and the collection,
 * starting races, and showing, lighting and placing the buttons themselves. Many taps end as a
 * write to a context, such as a replaced game state, a popup entity or a flag on a slot, and the
 * screens that follow are left to whatever watches those contexts. The behaviours receive contexts
 * and services in CreateListeners, and the handlers that need them do nothing before that. Views
 * that follow entities subscribe first and then look once at what already exists, because a
 * listener tells of changes and not of the past.
 */
#include "game/garage/views/hangar_buttons_views.h"

#include <string>

#include "engine/ecs/group.h"
#include "engine/resources/resources.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/game/game_service.h"
#include "game/core/internet/message_popup.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/core/views/optional_node.h"
#include "game/data/data.h"
#include "game/data/map/map_data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/races/race_data.h"
#include "game/data/races/race_storages.h"
#include "game/data/shop/shop_data.h"
#include "game/economy/offers/offers_service.h"
#include "game/garage/views/view_placement.h"
#include "game/model/analytics.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/league.h"
#include "game/model/proposal.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/model/ui.h"
#include "game/progression/missions/missions_service.h"
#include "game/progression/race_start/race_start_sequence.h"
#include "game/progression/rewards/race_rewards.h"
#include "game/storage/race_finish_storage.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/league_enter_type.h"
#include "game/types/league_screen_enter_context.h"
#include "game/types/popup_type.h"
#include "game/types/shop_type.h"
#include "game/types/tutorial_type.h"
#include "game/ui/ui_script_types.h"

namespace game {

using engine::ecs::Matcher;

void HangarButtonsBehaviour::Describe(engine::TypeBuilder<HangarButtonsBehaviour>& type) {
    type.Name("HangarButtonsBehaviour").Base<engine::Script>();
    // The handler names are strings apart from the C++ names, so renaming a method does not rename
    // its handler. The two have to be kept in step by hand.
    type.Handler("SetHangarMainState", &HangarButtonsBehaviour::SetHangarMainState)
        .Handler("SetHangarCardsState", &HangarButtonsBehaviour::SetHangarCardsState)
        .Handler("SetHangarCarsState", &HangarButtonsBehaviour::SetHangarCarsState)
        .Handler("SetHangarCarsDustingState", &HangarButtonsBehaviour::SetHangarCarsDustingState)
        .Handler("SetLeaguesState", &HangarButtonsBehaviour::SetLeaguesState)
        .Handler("ShowMap", &HangarButtonsBehaviour::ShowMap)
        .Handler("ShowBank", &HangarButtonsBehaviour::ShowBank)
        .Handler("ShowCollection", &HangarButtonsBehaviour::ShowCollection)
        .Handler("ExitCollection", &HangarButtonsBehaviour::ExitCollection)
        .Handler("ShowSettings", &HangarButtonsBehaviour::ShowSettings)
        .Handler("HangarEnterButtonEvent", &HangarButtonsBehaviour::HangarEnterButtonEvent)
        .Handler("HangarTabCarEvent", &HangarButtonsBehaviour::HangarTabCarEvent)
        .Handler("CreateLeagueButtonEventEntity", &HangarButtonsBehaviour::CreateLeagueButtonEventEntity)
        .Handler("CreateLeagueSelectModeEventEntity", &HangarButtonsBehaviour::CreateLeagueSelectModeEventEntity);
}

void HangarButtonsBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // Both pointers are set together, which is why the handlers below test contexts_ alone and
    // then use services_. They point at objects owned elsewhere, which have to outlive the use
    // made of them here.
    contexts_ = &game.contexts;
    services_ = &game.services;
}

void HangarButtonsBehaviour::SetHangarMainState() { SetState(GameState::HangarMain); }
void HangarButtonsBehaviour::SetHangarCardsState() { SetState(GameState::HangarCards); }
void HangarButtonsBehaviour::SetHangarCarsState() { SetState(GameState::HangarCars); }

void HangarButtonsBehaviour::SetHangarCarsDustingState() {
    // The step is reported only when the state really changed, so a second tap on the same button
    // does not report it again.
    if (SetState(GameState::HangarCarsDusting)) TutorialStep("car_breakdown");
}

void HangarButtonsBehaviour::SetLeaguesState() {
    // SetState is not used here because the enter context has to be written between this check and
    // the change of state. Whatever reacts to the League state then finds the context in place,
    // and a tap while already there leaves the earlier context as it was.
    if (!contexts_ || CurrentState() == GameState::League) return;
    contexts_->league->ReplaceLeagueScreenEnterContext(LeagueScreenEnterContext::FromHangar);
    contexts_->game->ReplaceGameState(GameState::League);
}

// A tap while the last one's race or map is on its way changes nothing: a second tap of a double click would send the
// car off to the map under the lesson's race. Otherwise a tutorial's race starts at once, where the lesson leads to
// one; a garage holding more cars than it has places goes nowhere until some are dusted; a car that has already driven
// off leaves the player at the map; an empty slot opens the cars' list; otherwise the selected car drives off first
// and its own view takes the game on to the map.
void HangarButtonsBehaviour::ShowMap() {
    if (!contexts_) return;
    GameService* games = services_->gameService();
    // With no game service the tap is let through: the popup, the cars' list and the launch below
    // do not need one, and the steps that do need it test for it again.
    if (games && !games->CanStartRace()) return;
    const TutorialService* tutorials = services_->tutorialService();
    // Both the tutorial entity and the service have to be there. Once the lesson leads to a race
    // the method ends here, even if no game service is at hand to start it.
    if (contexts_->game->tutorialEntity() != nullptr && tutorials != nullptr && tutorials->LeadsToRace()) {
        if (games) games->StartGame(nullptr, MiniEventType::None);
        return;
    }
    // This comes before the checks on launched cars and on the slot, so a single redundant shell
    // is enough to hold back the way to the map and show the popup instead.
    if (contexts_->shell->GetGroup(Matcher::AllOf({ShellMatcher::Redundant()})).count() > 0) {
        CreatePopup(*contexts_, PopupType::ModeSelectLocked);
        return;
    }
    if (contexts_->car->GetGroup(Matcher::AllOf({CarMatcher::Launched()})).count() > 0) {
        if (games) games->SetGameStateWithSwitchPlane(GameState::Map);
        return;
    }
    SlotEntity* selected = contexts_->slot->selectedEntity();
    if (selected == nullptr) return;
    // An empty slot has no car to drive off: the cars' list, where a car is put into it, opens instead.
    if (!selected->slot().slot) {
        SetState(GameState::HangarCars);
        return;
    }
    // Only raises a flag on the slot and leaves the game state as it is. The check for launched
    // cars above looks at the car context, not at this flag.
    selected->isLaunched(true);
}

void HangarButtonsBehaviour::ShowBank() {
    if (!contexts_) return;
    contexts_->game->ReplaceGameState(GameState::Shop);
    const ShopData* shop = Data::ShopData();
    // Opens the page that stands first in the shop's own order: with Gem before Coin in the list,
    // the gems' page. Without shop data, or with an empty order, the page type is left as it was.
    if (shop && !shop->buttonsOrder.empty()) contexts_->ui->ReplaceShopScreenType(shop->buttonsOrder.front());
    if (AnalyticsService* analytics = services_->analyticsService()) {
        analytics->CreateFirebaseEvent("bank_enter", {{"placement", std::string("hangar_shop_button")}});
    }
}

void HangarButtonsBehaviour::ShowCollection() {
    if (!contexts_) return;
    // The state to return to has to be noted before it is replaced; read one line later, it would
    // be Collection itself. Opened from HangarMain, the entity holds HangarMain and ExitCollection
    // leads back there.
    contexts_->ui->CreateEntity().AddTargetOpenedScreen(CurrentState());
    contexts_->game->ReplaceGameState(GameState::Collection);
}

void HangarButtonsBehaviour::ShowSettings() {
    if (!contexts_) return;
    CreatePopup(*contexts_, PopupType::Settings).isPoolView(true);
    if (AnalyticsService* analytics = services_->analyticsService()) analytics->CreateFirebaseEvent("settings_open");
}

void HangarButtonsBehaviour::ExitCollection() {
    if (!contexts_) return;
    // Reads back the state ShowCollection noted. With no such entity there is nowhere to return
    // to, and the game state stays as it is.
    UiEntity* target = contexts_->ui->GetGroup(Matcher::AllOf({UiMatcher::TargetOpenedScreen()})).GetSingleEntity();
    if (!target) return;
    contexts_->game->ReplaceGameState(target->targetOpenedScreen().value);
    // Marked only after its value has been read. The next visit to the collection makes an entity
    // of its own, so this one has done its work.
    target->isDestroyed(true);
}

void HangarButtonsBehaviour::HangarEnterButtonEvent() {
    if (!contexts_) return;
    GameEntity* tutorial = contexts_->game->tutorialEntity();
    if (!tutorial) return;
    // Entering the garage counts as a step in these four lessons alone; in another lesson, or with
    // none running, nothing is reported. The method only reports and does not change the game
    // state.
    switch (tutorial->tutorial().tutorialType) {
        case TutorialType::AbilityUpgrade:
        case TutorialType::CarChangeSlot:
        case TutorialType::CarDusting:
        case TutorialType::CarUpgrade: TutorialStep("click_garage"); break;
        default: break;
    }
}

void HangarButtonsBehaviour::HangarTabCarEvent() { TutorialStep("click_tab_cars"); }

void HangarButtonsBehaviour::CreateLeagueButtonEventEntity() {
    // Leaves an entity in the analytics context and sends no event from here. The select mode
    // handler below does the same with its own enter type.
    if (contexts_) contexts_->analytics->CreateEntity().AddLeagueTypeEnter(LeagueEnterType::ButtonLeague);
}

void HangarButtonsBehaviour::CreateLeagueSelectModeEventEntity() {
    if (contexts_) contexts_->analytics->CreateEntity().AddLeagueTypeEnter(LeagueEnterType::SelectMode);
}

// None stands both for a view not yet bound and for a game with no state entity yet. On a bound
// view SetState then sees a difference from any real state and goes ahead.
GameState HangarButtonsBehaviour::CurrentState() const {
    const GameEntity* current = contexts_ ? contexts_->game->gameStateEntity() : nullptr;
    return current ? current->gameState().state : GameState::None;
}

// True means the state was replaced by this call. For the state that already stands nothing is
// written, so a repeated tap on a tab sets off no listeners, and callers can hang one-time work on
// the result.
bool HangarButtonsBehaviour::SetState(GameState state) {
    if (!contexts_ || CurrentState() == state) return false;
    contexts_->game->ReplaceGameState(state);
    return true;
}

void HangarButtonsBehaviour::TutorialStep(const char* step) {
    // Tests services_ itself, because HangarTabCarEvent comes here without any check of its own.
    if (AnalyticsService* analytics = services_ ? services_->analyticsService() : nullptr) {
        analytics->CreateTutorialFirebaseEvent(step);
    }
}

void HangarCurrencyCountersBehaviour::Describe(engine::TypeBuilder<HangarCurrencyCountersBehaviour>& type) {
    type.Name("HangarCurrencyCountersBehaviour").Base<engine::Script>();
    type.Handler("ShowBankCoins", &HangarCurrencyCountersBehaviour::ShowBankCoins)
        .Handler("ShowBankGems", &HangarCurrencyCountersBehaviour::ShowBankGems);
}

void HangarCurrencyCountersBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
}

void HangarCurrencyCountersBehaviour::ShowBankCoins() { ShowBank(ShopType::Coin, "hangar_coinst_label"); }
void HangarCurrencyCountersBehaviour::ShowBankGems() { ShowBank(ShopType::Gem, "hangar_gems_label"); }

// The caller names the page, so unlike ShowBank this needs no shop data. The placement text goes
// into the event unchanged and tells the two counters apart there.
void HangarCurrencyCountersBehaviour::ShowBank(ShopType page, const char* placement) {
    if (!contexts_) return;
    contexts_->game->ReplaceGameState(GameState::Shop);
    contexts_->ui->ReplaceShopScreenType(page);
    if (AnalyticsService* analytics = services_->analyticsService()) {
        analytics->CreateFirebaseEvent("bank_enter", {{"placement", std::string(placement)}});
    }
}

void ScreenMinimumWidthFitter::Describe(engine::TypeBuilder<ScreenMinimumWidthFitter>& type) {
    type.Name("ScreenMinimumWidthFitter").Base<engine::Script>();
    type.Field("minimumWidth", &ScreenMinimumWidthFitter::minimumWidth);
}

// The fit rests on the rectangle and minimumWidth alone, so the UI system passed in goes unused.
bool ScreenMinimumWidthFitter::FitSelf(engine::ui::RectTransform& rect, engine::ui::UiSystem&) {
    return rect.ShrinkToCover(minimumWidth);
}

void HangarDustButtonVfxBehaviour::Describe(engine::TypeBuilder<HangarDustButtonVfxBehaviour>& type) {
    type.Name("HangarDustButtonVfxBehaviour").Base<engine::Script>();
    type.Field("vfxRoot", &HangarDustButtonVfxBehaviour::vfxRoot).Required();
}

// Loaded once here rather than in Update, which runs again on each shell event and should only
// have to take an effect that is ready.
void HangarDustButtonVfxBehaviour::OnCreated() { effect_.Load(UiVfxType::DustButton, world()); }

void HangarDustButtonVfxBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // All three listeners sit on one holder entity, so destroying that entity in DestroyListeners
    // ends them together.
    ShellEntity& holder = holder_.Create(*game.contexts.shell);
    holder.AddShellAnyShellListener(engine::Handle<HangarDustButtonVfxBehaviour>(this));
    holder.AddShellAnyShellRemovedListener(engine::Handle<HangarDustButtonVfxBehaviour>(this));
    holder.AddAnyEmptyShellsCountListener(engine::Handle<HangarDustButtonVfxBehaviour>(this));
    // The events are only a prompt to count again; the number itself is read from this group. It
    // has to be set before the call to Update, which returns at once while the pointer is null.
    redundant_ = &game.contexts.shell->GetGroup(Matcher::AllOf({ShellMatcher::Redundant()}));
    Update();
}

void HangarDustButtonVfxBehaviour::DestroyListeners() {
    holder_.Destroy();
    // With the pointer cleared, a call to Update after this point does nothing and cannot take a
    // new effect. The one on show goes back to the pool right after.
    redundant_ = nullptr;
    ReturnEffect();
}

// One light, however many cars are past the places.
void HangarDustButtonVfxBehaviour::Update() {
    if (!redundant_) return;
    if (redundant_->count() == 0) {
        ReturnEffect();
        return;
    }
    engine::Node* root = vfxRoot.get();
    // An effect already on show is kept. As the count goes 0, 1, 2, 0, one effect is taken at 1,
    // nothing happens at 2, and it is returned at 0.
    if (shown_ || !root) return;
    engine::Node* effect = effect_.Take(*root);
    if (!effect) return;
    effect->SetAsFirstSibling();
    // A node from the pool may still carry the placing of its last use, so position, scale and
    // rotation are all set afresh under the new parent.
    effect->SetLocalPosition({0, 0, 0});
    effect->SetLocalScale({1, 1, 1});
    effect->SetLocalRotation({1, 0, 0, 0});
    shown_ = effect->handle();
}

// May be called with nothing on show, as both Update and DestroyListeners do: the empty handle
// gives null and is merely cleared again. Clearing it is what lets Update take an effect the next
// time.
void HangarDustButtonVfxBehaviour::ReturnEffect() {
    if (engine::Node* effect = shown_.get()) UiEffectPool::Return(*effect);
    shown_ = {};
}

void HangarDustButtonAvailabilityBehaviour::Describe(engine::TypeBuilder<HangarDustButtonAvailabilityBehaviour>& type) {
    type.Name("HangarDustButtonAvailabilityBehaviour").Base<engine::Script>();
    type.Field("dustButton", &HangarDustButtonAvailabilityBehaviour::dustButton)
        .Required()
        .Field("greyedFace", &HangarDustButtonAvailabilityBehaviour::greyedFace)
        .Required();
}

// A car put into a slot or taken apart leaves the list when its entity goes, which the free places' count follows.
void HangarDustButtonAvailabilityBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    ShellEntity& holder = holder_.Create(*game.contexts.shell);
    holder.AddShellAnyShellListener(engine::Handle<HangarDustButtonAvailabilityBehaviour>(this));
    holder.AddShellAnyShellRemovedListener(engine::Handle<HangarDustButtonAvailabilityBehaviour>(this));
    holder.AddAnyEmptyShellsCountListener(engine::Handle<HangarDustButtonAvailabilityBehaviour>(this));
    // Counts shells that have a scroll index and are not marked destroyed. Leaving out the marked
    // ones keeps a car on its way out from holding the button open until its entity is gone.
    stored_ = &game.contexts.shell->GetGroup(
        Matcher::AllOf({ShellMatcher::Shell(), ShellMatcher::ScrollIndex()}).NoneOf({ShellMatcher::Destroyed()}));
    Update();
}

void HangarDustButtonAvailabilityBehaviour::DestroyListeners() {
    holder_.Destroy();
    stored_ = nullptr;
}

void HangarDustButtonAvailabilityBehaviour::Update() {
    if (stored_ == nullptr) return;
    const bool any = stored_->count() > 0;
    // The button and its greyed face are set from one value and so stay opposite. With no stored
    // car the button is dead and the face shows; with three, the button works and the face is
    // hidden.
    if (engine::ui::Button* button = dustButton.get()) button->SetInteractable(any);
    SetActive(greyedFace, !any);
}

void MissionsButtonActiveBehaviour::Describe(engine::TypeBuilder<MissionsButtonActiveBehaviour>& type) {
    type.Name("MissionsButtonActiveBehaviour").Base<engine::Script>();
    type.Field("buttonType", &MissionsButtonActiveBehaviour::buttonType)
        .Field("rect", &MissionsButtonActiveBehaviour::rect)
        .Required();
}

// One hop of 15 units over a second, back to where the button stands, then the pause; over and over.
void MissionsButtonActiveBehaviour::OnStarted() {
    // A copy for the callbacks, which run long after this method has returned.
    engine::Handle<engine::ui::RectTransform> target = rect;
    if (!target) return;
    engine::TweenHandle hop = tweens_.Jump<engine::Vec2>(
        engine::Owner(node()), [target] { return target->anchoredPosition(); },
        [target](engine::Vec2 position) { target->SetAnchoredPosition(position); }, engine::Vec2{0, 0}, 15, 1, 1);
    hops_ = tweens_.Sequence(node());
    // The pause is part of the sequence, so it is repeated along with the hop: with a rest of 3
    // seconds a round takes 4. A loop count of -1 means without end.
    hops_.Append(hop).AppendInterval(ButtonAnimationData::RestSeconds(buttonType)).SetLoops(-1);
    // A new sequence would run even on a button that is switched off. OnDisabled may have come
    // before there was a sequence to pause, so the state is checked here as well.
    if (!isActiveAndEnabled()) hops_.Pause();
}

void MissionsButtonActiveBehaviour::OnEnabled() { hops_.Play(); }
// Paused rather than killed, so that OnEnabled can carry on with the same sequence; OnStarted,
// which builds it, is not needed again.
void MissionsButtonActiveBehaviour::OnDisabled() { hops_.Pause(); }

void PatternMovementBehaviour::Describe(engine::TypeBuilder<PatternMovementBehaviour>& type) {
    type.Name("PatternMovementBehaviour").Base<engine::Script>();
    type.Field("pattern", &PatternMovementBehaviour::pattern).Required();
}

void PatternMovementBehaviour::OnStarted() {
    constexpr float kSecondsPerTile = 2;
    engine::Handle<engine::ui::Image> target = pattern;
    // No size comes back for an empty handle or for an image that has none to give, and the
    // pattern then stays still.
    const auto tile = target ? target->nativeSize() : std::nullopt;
    if (!tile) return;
    // Slides the pattern by exactly one tile height and starts over. As the pattern repeats at
    // that distance, the jump back cannot be seen: from offset 0, a tile 128 high moves to -128 in
    // two seconds and then shows the same picture at 0. The ease has to be linear, since any
    // slowing near the ends would show at every round.
    tweens_
        .To<engine::Vec2>(
            engine::Owner(node()), [target] { return target->tileOffset(); },
            [target](engine::Vec2 offset) { target->SetTileOffset(offset); }, engine::Vec2{0, -tile->y},
            kSecondsPerTile)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
}

void MissionsButtonVisualBehaviour::Describe(engine::TypeBuilder<MissionsButtonVisualBehaviour>& type) {
    type.Name("MissionsButtonVisualBehaviour").Base<engine::Script>();
    type.Field("activeRoot", &MissionsButtonVisualBehaviour::activeRoot)
        .Required()
        .Field("inactiveRoot", &MissionsButtonVisualBehaviour::inactiveRoot)
        .Required();
}

// Looked at each time the garage shows the button.
void MissionsButtonVisualBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    const MissionsService* missions = game.services.missionsService();
    // Finished missions and the daily reward are added up, the reward as one: two missions and a
    // reward ready give 3. Without the service the sum is 0 and the inactive look is shown. No
    // listener is set, so a change while the button is on screen does not alter it.
    const int waiting =
        missions ? missions->completedMissionsCount() + (missions->isDailyRewardFullfilled() ? 1 : 0) : 0;
    if (activeRoot) activeRoot->SetActive(waiting > 0);
    if (inactiveRoot) inactiveRoot->SetActive(waiting == 0);
}

void HangarOnlineRaceButtonBehaviour::Describe(engine::TypeBuilder<HangarOnlineRaceButtonBehaviour>& type) {
    type.Name("HangarOnlineRaceButtonBehaviour").Base<engine::Script>();
    type.Field("activeButtonOnlineRoot", &HangarOnlineRaceButtonBehaviour::activeButtonOnlineRoot)
        .Required()
        .Field("inactiveButtonOnlineRoot", &HangarOnlineRaceButtonBehaviour::inactiveButtonOnlineRoot)
        .Required()
        .Field("raceCountToUnlockOnline", &HangarOnlineRaceButtonBehaviour::raceCountToUnlockOnline)
        .Field("raceCountCaption", &HangarOnlineRaceButtonBehaviour::raceCountCaption)
        .Field("buttonOnline", &HangarOnlineRaceButtonBehaviour::buttonOnline)
        .Required();
}

void HangarOnlineRaceButtonBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    const int finished = RaceFinishStorage(*services_->prefsService(), {}).TotalFinishedRaces();
    const MapData* map = Data::Map();
    // Without map data nothing is needed, so the online race counts as open.
    const int needed = map ? map->TotalFinishedRacesForOnlineUnlock() : 0;
    // The texts are written only while races are still missing. With 5 needed and 3 finished they
    // read "2" and "more map wins"; with 4 finished, "1" and "more map win"; from 5 on they are
    // left alone, as the locked face that goes with them is switched off below.
    if (finished < needed && raceCountToUnlockOnline)
        raceCountToUnlockOnline->SetText(std::to_string(needed - finished));
    if (finished < needed && raceCountCaption)
        raceCountCaption->SetText(needed - finished == 1 ? "more map win" : "more map wins");
    // The two conditions are exact opposites, so one of the two faces is on and the other off,
    // whatever state they were saved in.
    activeButtonOnlineRoot->SetActive(finished >= needed);
    inactiveButtonOnlineRoot->SetActive(finished < needed);
}

void HangarOnlineRaceButtonBehaviour::OnEnabled() {
    if (engine::ui::Button* button = buttonOnline.get()) {
        // The callback holds a bare pointer to this behaviour, so the connection must not outlast
        // it; it is therefore kept in a member rather than dropped here.
        clicks_ = button->clicked().Connect([this] { OnlineButton_OnClick(); });
    }
}

// The locked face covers the button, so a tap here is a player's who may race online.
void HangarOnlineRaceButtonBehaviour::OnlineButton_OnClick() {
    engine::Resources* resources = engine::Resources::Current();
    // The race is loaded at the tap and not when the view is bound. If there is no resource
    // system, no such race or no binding yet, the tap does nothing.
    const auto* race = resources ? resources->Load<RaceData>(RaceDataStorage::OnlineRacePath) : nullptr;
    if (contexts_ && race) StartOnlineRace(*contexts_, *services_, *race);
}

void HangarOnlineRaceButtonDailyWinBehaviour::Describe(
    engine::TypeBuilder<HangarOnlineRaceButtonDailyWinBehaviour>& type) {
    type.Name("HangarOnlineRaceButtonDailyWinBehaviour").Base<engine::Script>();
    type.Field("firstWinRoot", &HangarOnlineRaceButtonDailyWinBehaviour::firstWinRoot).Required();
}

void HangarOnlineRaceButtonDailyWinBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    PrefsService* prefs = game.services.prefsService();
    const ITimeService* time = game.services.timeService();
    // Both services are needed to tell whether the daily win is still open. If one is missing, the
    // root keeps whatever state it had instead of being hidden.
    if (firstWinRoot && prefs && time) {
        firstWinRoot->SetActive(RaceRewardOnlineDailyWin::IsDailyWinAvailable(*prefs, *time));
    }
}

void OfferButtonBehaviour::Describe(engine::TypeBuilder<OfferButtonBehaviour>& type) {
    type.Name("OfferButtonBehaviour").Base<engine::Script>();
    type.Field("offerButton", &OfferButtonBehaviour::offerButton).Required();
}

void OfferButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // This view belongs on a proposal's entity: the cast is to a reference, so binding it to an
    // entity of another kind throws std::bad_cast.
    proposal_ = engine::ecs::Ref<ProposalEntity>(&dynamic_cast<ProposalEntity&>(entity));
    contexts_ = &game.contexts;
    services_ = &game.services;
}

void OfferButtonBehaviour::OnEnabled() {
    if (engine::ui::Button* button = offerButton.get()) {
        clicks_ = button->clicked().Connect([this] { OfferButton_OnClick(); });
    }
}

void OfferButtonBehaviour::OfferButton_OnClick() {
    // A proposal may have no product yet, and the tap then leads nowhere. The product is read at
    // the tap, so a change since binding is taken into account.
    if (!contexts_ || !proposal_ || !proposal_->hasProductId()) return;
    const OffersData* offers = Data::Offers();
    // The starter pack has a popup of its own and never goes on to the shop, even when no offers
    // service is there to open it. Any other offer, or a product that cannot be looked up for want
    // of offers data, opens the shop at its offers page.
    if (offers && OffersDataExtension::TryGetOfferTypeByShopItemId(*offers, proposal_->productId().value) ==
                      OfferType::StarterPack) {
        if (OffersService* service = services_->offersService()) service->CreateStarterPackPopup();
        return;
    }
    contexts_->game->ReplaceGameState(GameState::Shop);
    contexts_->ui->ReplaceShopScreenType(ShopType::Offer);
    if (AnalyticsService* analytics = services_->analyticsService()) {
        analytics->CreateFirebaseEvent("bank_enter", {{"placement", std::string("hangar_offer_button")}});
    }
}

namespace {

// Puts a button's view into its column, first or last; a button whose view is not made yet is placed when it is.
template <class E>
void PlaceButton(E& entity, const engine::Handle<engine::Node>& column, bool first) {
    PlaceView(entity, column);
    // The order among siblings can be set only on a view that exists, and it means something only
    // once PlaceView has dealt with the column, so this comes second.
    if (!column || !entity.hasView() || !entity.view().value) return;
    if (first) {
        entity.view().value->SetSiblingIndex(0);
    } else {
        entity.view().value->SetAsLastSibling();
    }
}

}  // namespace

void ProposalButtonHandlerBehaviour::Describe(engine::TypeBuilder<ProposalButtonHandlerBehaviour>& type) {
    type.Name("ProposalButtonHandlerBehaviour").Base<engine::Script>();
    type.Field("buttonRoot", &ProposalButtonHandlerBehaviour::buttonRoot).Required();
}

void ProposalButtonHandlerBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // The listeners are set before the existing buttons are gone through, so buttons that come
    // later are heard of. Both ways end in the same OnAnyButton.
    missionButtonListener_.Create(*game.contexts.mission)
        .AddMissionAnyButtonListener(engine::Handle<ProposalButtonHandlerBehaviour>(this));
    proposalButtonListener_.Create(*game.contexts.proposal)
        .AddProposalAnyButtonListener(engine::Handle<ProposalButtonHandlerBehaviour>(this));
    // Buttons whose views came before the screen take their places now, the missions' first.
    PlaceExisting(*game.contexts.proposal, Matcher::AllOf({ProposalMatcher::Button(), ProposalMatcher::View()}),
                  [this](ProposalEntity& offer) { OnAnyButton(offer); });
    // Missions go to index 0 and offers to the end, so the missions' button leads whichever comes
    // first: offers A and B already in the column and then missions M give M, A, B, and a later
    // offer C gives M, A, B, C.
    PlaceExisting(*game.contexts.mission, Matcher::AllOf({MissionMatcher::Button(), MissionMatcher::View()}),
                  [this](MissionEntity& missions) { OnAnyButton(missions); });
}

void ProposalButtonHandlerBehaviour::DestroyListeners() {
    missionButtonListener_.Destroy();
    proposalButtonListener_.Destroy();
}

void ProposalButtonHandlerBehaviour::OnAnyButton(MissionEntity& entity) { PlaceButton(entity, buttonRoot, true); }

void ProposalButtonHandlerBehaviour::OnAnyButton(ProposalEntity& entity) { PlaceButton(entity, buttonRoot, false); }

void ProposalMiniEventsButtonHandlerBehaviour::Describe(
    engine::TypeBuilder<ProposalMiniEventsButtonHandlerBehaviour>& type) {
    type.Name("ProposalMiniEventsButtonHandlerBehaviour").Base<engine::Script>();
    type.Field("buttonRoot", &ProposalMiniEventsButtonHandlerBehaviour::buttonRoot).Required();
}

void ProposalMiniEventsButtonHandlerBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    miniEventsButtonListener_.Create(*game.contexts.ui)
        .AddUiAnyMiniEventTypeListener(engine::Handle<ProposalMiniEventsButtonHandlerBehaviour>(this));
    PlaceExisting(*game.contexts.ui,
                  Matcher::AllOf({UiMatcher::Button(), UiMatcher::MiniEventType(), UiMatcher::View()}),
                  [this](UiEntity& button) { PlaceButton(button, buttonRoot, false); });
}

void ProposalMiniEventsButtonHandlerBehaviour::OnAnyMiniEventType(UiEntity& entity, MiniEventType) {
    // The listener answers to any UI entity that gets a mini event type, buttons or not, so the
    // test the matcher makes above is made here by hand.
    if (entity.isButton()) PlaceButton(entity, buttonRoot, false);
}

void RegisterHangarButtonScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    engine::AddScriptType<HangarButtonsBehaviour>(types);
    engine::AddScriptType<HangarCurrencyCountersBehaviour>(types);
    engine::AddScriptType<ScreenMinimumWidthFitter>(types);
    engine::AddScriptType<HangarDustButtonVfxBehaviour>(types);
    engine::AddScriptType<HangarDustButtonAvailabilityBehaviour>(types);
    // These two run tweens of their own and are therefore added with the UI system; the others
    // take the plain way.
    AddTweening<MissionsButtonActiveBehaviour>(types, ui);
    AddTweening<PatternMovementBehaviour>(types, ui);
    engine::AddScriptType<MissionsButtonVisualBehaviour>(types);
    engine::AddScriptType<HangarOnlineRaceButtonBehaviour>(types);
    engine::AddScriptType<HangarOnlineRaceButtonDailyWinBehaviour>(types);
    engine::AddScriptType<OfferButtonBehaviour>(types);
    engine::AddScriptType<ProposalButtonHandlerBehaviour>(types);
    engine::AddScriptType<ProposalMiniEventsButtonHandlerBehaviour>(types);
}

}  // namespace game
