/*
 * Turns changes in the game's contexts into analytics. Reactive systems watch for a component
 * being added or removed, check in Filter that what they need is present, and in Execute record an
 * item through AnalyticsService as an entity of the Analytics context. SendAnalyticsEventsSystem
 * later passes those records to the back end and marks them destroyed. A second path,
 * SendDirectEvent and SetDirectUserProperty, leaves no record and calls the analytics manager at
 * once. Running counts and totals are kept in PrefsService, so they carry on from one start of the
 * game to the next.
 */
#include "game/analytics/analytics_systems.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "engine/resources/address.h"
#include "engine/resources/resources.h"
#include "game/analytics/analytics_service.h"
#include "game/core/game/game_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/data/races/race_data.h"
#include "game/model/analytics.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/location.h"
#include "game/model/meta.h"
#include "game/model/pursuit.h"
#include "game/model/stats.h"
#include "game/model/ui.h"
#include "game/storage/rank_service.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/currency_spend_activity_type.h"
#include "game/types/currency_type.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"
#include "game/types/shell.h"
#include "game/types/slot.h"
#include "game/types/tutorial_type.h"
#include "modules/analytics/backends/firebase_manager.h"
#include "modules/framework/abstraction/contracts_analytics.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/json/json.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;
namespace json = modules::general::compact_json;

// The states whose screens and popups are reported as screen views.
constexpr std::array kStatesForScreen = {GameState::HangarMain, GameState::HangarCars, GameState::HangarCards,
                                         GameState::League,     GameState::Collection, GameState::Game,
                                         GameState::Shop};

// A state outside the list, such as Reward, yields no screen view, and popups opened in it go
// unreported too, since CheckPopupSystem applies the same test.
bool IsStateForScreen(GameState state) { return std::ranges::find(kStatesForScreen, state) != kStatesForScreen.end(); }

// Empty until an entity carries the game state, so the filters that call this test the result
// before they read it.
std::optional<GameState> CurrentState(const Contexts& contexts) {
    GameEntity* state = contexts.game->gameStateEntity();
    if (state == nullptr) return std::nullopt;
    return state->gameState().state;
}

// The race being set up, run or ended, if there is one.
GameEntity* ActiveRace(const Contexts& contexts) { return contexts.game->activeRaceEntity(); }

// A missing race and a race without a mode both give None. Callers can compare the result
// directly, but None then counts as "not Online", for example when finished levels are counted.
GameMode ActiveRaceMode(const Contexts& contexts) {
    const GameEntity* race = ActiveRace(contexts);
    return race != nullptr && race->hasGameMode() ? race->gameMode().value : GameMode::None;
}

// Without a race or a name the text is empty, and the reports that use it still go out, with an
// empty race name.
std::string ActiveRaceName(const Contexts& contexts) {
    const GameEntity* race = ActiveRace(contexts);
    return race != nullptr && race->hasName() ? race->name().value : std::string();
}

// The address's last segment of the race asset: "Race_1_2".
std::string RaceAssetName(const RaceData* race) {
    const engine::Resources* resources = engine::Resources::Current();
    // The lookup needs both the resource system and a race. If either is missing, or the race has
    // no known address, the result is an empty text instead of a failure.
    const std::optional<std::string> address = resources && race ? resources->AddressOf(race) : std::nullopt;
    return address ? std::string(engine::AssetName(*address)) : std::string();
}

// These texts are what the reports carry, so an enumerator can be renamed freely while a changed
// text would split the reported series. A value without a case here is reported as "none".
std::string EarnActivityText(CurrencyEarnActivityType type) {
    switch (type) {
        case CurrencyEarnActivityType::MatchResult: return "match_result";
        case CurrencyEarnActivityType::Chest: return "chest";
        case CurrencyEarnActivityType::DailyMission: return "daily_mission";
        case CurrencyEarnActivityType::DailyMissionReward: return "daily_mission_reward";
        case CurrencyEarnActivityType::Trophies: return "trophies";
        case CurrencyEarnActivityType::LeagueReward: return "league_reward";
        case CurrencyEarnActivityType::Spray: return "spray";
        case CurrencyEarnActivityType::Ads: return "ads";
        case CurrencyEarnActivityType::InAppPurchase: return "in_app_purchase";
        case CurrencyEarnActivityType::DailyGifts: return "daily_gifts";
        case CurrencyEarnActivityType::DailyGiftsReward: return "daily_gifts_reward";
        case CurrencyEarnActivityType::ShopFree: return "shop_free";
        case CurrencyEarnActivityType::ShopAds: return "shop_ads";
        default: return "none";
    }
}

// As with the earnings, an activity added to the enumeration shows up as "none" until it gets a
// case of its own here.
std::string SpendActivityText(CurrencySpendActivityType type) {
    switch (type) {
        case CurrencySpendActivityType::ShopAbilityCards: return "shop_ability_cards";
        case CurrencySpendActivityType::ShopChest: return "shop_chest";
        case CurrencySpendActivityType::ShopCars: return "shop_cars";
        case CurrencySpendActivityType::UpgradeCard: return "upgrade_card";
        case CurrencySpendActivityType::UpgradeCar: return "upgrade_car";
        case CurrencySpendActivityType::HangarSlot: return "hangar_slot";
        case CurrencySpendActivityType::ChestBoostOpenNow: return "chest_boost_open_now";
        case CurrencySpendActivityType::Refuel: return "refuel";
        case CurrencySpendActivityType::ReplaceCar: return "replace_car";
        default: return "none";
    }
}

// Gears are the fallback, not a tested case, so call this for an entity already known to carry one
// of the three flags, as the filters of both currency systems ensure. The tests run in order: an
// entity flagged as coins and gems would count as coins.
CurrencyType CurrencyOf(const MetaEntity& entity) {
    if (entity.isCoins()) return CurrencyType::Coin;
    if (entity.isGems()) return CurrencyType::Gem;
    return CurrencyType::Gear;
}

// The running total of a currency's earnings is kept under the same name as the user property that reports it.
const char* TotalEarnedName(CurrencyType currency) {
    // The text is also the key of the saved total, so changing one would make the count start
    // afresh on existing installations.
    switch (currency) {
        case CurrencyType::Coin: return "total_earned_coins";
        case CurrencyType::Gem: return "total_earned_gems";
        default: return "total_earned_gears";
    }
}

const char* BalanceName(CurrencyType currency) {
    switch (currency) {
        case CurrencyType::Coin: return "balance_soft";
        case CurrencyType::Gem: return "balance_hard";
        default: return "balance_gears";
    }
}

// Events and user properties that skip the recorded items and go at once to the back ends of the analytics manager.
void SendDirectEvent(const std::string& name, modules::general::abstraction::EventParameters parameters) {
    // Without an analytics manager the event is dropped. Nothing is stored for a later try,
    // because this path creates no record entity.
    if (auto analytics = modules::general::Services::AnalyticsManager()) {
        analytics->SendEvent(AnalyticsService::TypesAmp(), name, parameters);
    }
}

void SetDirectUserProperty(const std::string& name, const std::string& value) {
    // As with events, a value set while there is no manager is lost, so a property reaches the
    // back ends at the next call that finds one.
    if (auto analytics = modules::general::Services::AnalyticsManager()) {
        analytics->SetUserProperty(AnalyticsService::TypesAmp(), name, value);
    }
}

// The back end takes numbers, texts and flags; a parameter of another kind is passed as no value.
modules::general::abstraction::ConversionParameters BackEndParameters(const AnalyticsParameters& parameters) {
    modules::general::abstraction::ConversionParameters converted;
    for (const auto& [name, value] : parameters) {
        modules::general::abstraction::ConversionValue plain;
        // The held type must match exactly. An int holding 1 would fail all four tests, which is
        // why AnalyticsService widens 32-bit integers to std::int64_t and floats to double before
        // a record gets here. A text has to be held as std::string for the same reason, hence the
        // explicit std::string(...) around texts at the call sites.
        if (value.type() == typeid(std::int64_t))
            plain = std::any_cast<std::int64_t>(value);
        else if (value.type() == typeid(double))
            plain = std::any_cast<double>(value);
        else if (value.type() == typeid(std::string))
            plain = std::any_cast<std::string>(value);
        else if (value.type() == typeid(bool))
            plain = std::any_cast<bool>(value);
        // The parameter is appended even when no test matched, so its name still reaches the back
        // end and the order of the map is kept.
        converted.emplace_back(name, std::move(plain));
    }
    return converted;
}

// ---- Tutorial steps ----

bool IsPlayerResult(const GameEntity& entity) { return entity.isPlayer() && entity.hasRaceResult(); }

// The result of one of the two first races is a step of its tutorial.
class CreateTutorialResultsSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // The collector fires when an entity comes to have both components, whichever of the two
    // arrives last.
    CreateTutorialResultsSystem(Contexts& contexts, AnalyticsService& analytics)
        : ReactiveSystem(contexts.game->CreateCollector(
              {Matcher::AllOf({GameMatcher::Player(), GameMatcher::RaceResult()}).Added()})),
          contexts_(contexts),
          analytics_(analytics) {}

protected:
    // The entity is tested again because it may have changed between being collected and being
    // handled. The check for a tutorial also guards Execute, which reads the tutorial without a
    // test of its own.
    bool Filter(GameEntity& entity) override { return IsPlayerResult(entity) && contexts_.game->hasTutorial(); }
    // The collected entities are not read, so several results in one pass still make a single
    // "result" step.
    void Execute(std::span<const Ref<GameEntity>>) override {
        const TutorialType type = contexts_.game->tutorial().tutorialType;
        if (type == TutorialType::RaceFirst || type == TutorialType::RaceSecond) {
            analytics_.CreateTutorialFirebaseEvent("result");
        }
    }

private:
    Contexts& contexts_;
    AnalyticsService& analytics_;
};

// A tutorial step finished in one of the given states, of one of the given tutorials, is that tutorial's "finish".
class TutorialFinishSystem : public engine::ecs::ReactiveSystem<GameEntity> {
protected:
    // Two separate triggers: the tutorial component or the finished flag may come last, and either
    // one wakes the system. Filter then asks for both on the same entity.
    TutorialFinishSystem(Contexts& contexts, AnalyticsService& analytics)
        : ReactiveSystem(
              contexts.game->CreateCollector({GameMatcher::Tutorial().Added(), GameMatcher::Finished().Added()})),
          contexts_(contexts),
          analytics_(analytics) {}

    // Asked from Filter with the state at the time the system runs. An absent game state never
    // gets this far, so an override need not handle it.
    virtual bool InState(GameState state) const = 0;
    // Asked from Execute, after the state has been accepted. The two subclasses name different
    // tutorials, so one finished step is not reported by both.
    virtual bool Reports(TutorialType type) const = 0;

    bool Filter(GameEntity& entity) override {
        const std::optional<GameState> state = CurrentState(contexts_);
        // The state is tested before it is dereferenced, so keep that order.
        return entity.hasTutorial() && entity.isFinished() && state && InState(*state);
    }
    void Execute(std::span<const Ref<GameEntity>> entities) override {
        // Reading the first entity is enough because the context holds the tutorial as a single
        // component. It relies on Execute being called with at least one entity that passed
        // Filter.
        const TutorialType type = entities.front()->tutorial().tutorialType;
        if (Reports(type)) analytics_.CreateTutorialFirebaseEvent(type, "finish");
    }

private:
    Contexts& contexts_;
    AnalyticsService& analytics_;
};

// Covers the first race: its finish counts in whichever state the game is, except Reward.
class CreateTutorialFinishEventSystem final : public TutorialFinishSystem {
public:
    CreateTutorialFinishEventSystem(Contexts& contexts, AnalyticsService& analytics)
        : TutorialFinishSystem(contexts, analytics) {}

protected:
    // A finish that comes up during Reward is dropped by Filter, not kept for later. It would take
    // a new trigger in another state to report it.
    bool InState(GameState state) const override { return state != GameState::Reward; }
    bool Reports(TutorialType type) const override { return type == TutorialType::RaceFirst; }
};

// Covers the tutorials that end in the hangar. A finish seen in a state other than the main or the
// cards screen is passed over.
class CreateTutorialFinishedEventsSystem final : public TutorialFinishSystem {
public:
    CreateTutorialFinishedEventsSystem(Contexts& contexts, AnalyticsService& analytics)
        : TutorialFinishSystem(contexts, analytics) {}

protected:
    bool InState(GameState state) const override {
        return state == GameState::HangarMain || state == GameState::HangarCards;
    }
    bool Reports(TutorialType type) const override {
        return type == TutorialType::TutorialMainChainEnded || type == TutorialType::AbilityTake;
    }
};

// Groups the three tutorial systems so that AnalyticsSystems can add them in one step, ahead of
// the system that sends the records.
class AnalyticsTutorialSystems final : public Feature {
public:
    AnalyticsTutorialSystems(Contexts& contexts, AnalyticsService& analytics) : Feature("AnalyticsTutorialSystems") {
        Add<CreateTutorialResultsSystem>(contexts, analytics);
        Add<CreateTutorialFinishEventSystem>(contexts, analytics);
        Add<CreateTutorialFinishedEventsSystem>(contexts, analytics);
    }
};

// ---- Screen views ----

class CheckScreenSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CheckScreenSystem(Contexts& contexts, AnalyticsService& analytics)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GameState().Added()})), analytics_(analytics) {}

protected:
    // Listed states alone pass, so GetFirebaseScreenClass is asked here about no state outside
    // kStatesForScreen.
    bool Filter(GameEntity& entity) override {
        return entity.hasGameState() && IsStateForScreen(entity.gameState().state);
    }
    void Execute(std::span<const Ref<GameEntity>> entities) override {
        for (const Ref<GameEntity>& entity : entities) {
            // A plain screen has no id of its own and is reported as "None". The class tells the
            // screens apart, while CheckPopupSystem uses the id for the kind of popup.
            analytics_.CreateFirebaseScreen("None",
                                            AnalyticsService::GetFirebaseScreenClass(entity->gameState().state));
        }
    }

private:
    AnalyticsService& analytics_;
};

// Reports a popup as a screen view of its own: the popup's type is the id and the screen it opened
// over is the class.
class CheckPopupSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    CheckPopupSystem(Contexts& contexts, AnalyticsService& analytics)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Popup().Added()})),
          contexts_(contexts),
          analytics_(analytics) {}

protected:
    bool Filter(UiEntity& entity) override {
        const std::optional<GameState> state = CurrentState(contexts_);
        // Three conditions beyond the popup itself: it is not an IntegerDynamic one, a game state
        // exists, and that state is one whose screens are reported.
        return entity.hasPopup() && entity.popup().type != PopupType::IntegerDynamic && state &&
               IsStateForScreen(*state);
    }
    void Execute(std::span<const Ref<UiEntity>> popups) override {
        // Dereferenced without a test because Filter lets a popup through only while a game state
        // exists. The class is worked out once, as all popups of the pass lie over the same state.
        const std::string screenClass = AnalyticsService::GetFirebaseScreenClass(*CurrentState(contexts_));
        for (const Ref<UiEntity>& popup : popups) {
            analytics_.CreateFirebaseScreen(std::string(ToString(popup->popup().type)), screenClass);
        }
    }

private:
    Contexts& contexts_;
    AnalyticsService& analytics_;
};

// ---- League ----

// The player's place in an online race moves the league's record: matches, wins, and a rise in league.
class LeagueAnalyticsUpdateSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Wakes when an entity is given a place, so the league's counts move once per placing and not
    // when the race is torn down.
    LeagueAnalyticsUpdateSystem(Contexts& contexts, AnalyticsService& analytics, PrefsService& prefs)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::Place().Added()})),
          contexts_(contexts),
          analytics_(analytics),
          prefs_(prefs) {}

protected:
    // The check for an active race is also what lets Execute use the race without a null test.
    // Places of opponents and of offline modes stop here, so they never touch the saved counts.
    bool Filter(GameEntity& entity) override {
        return entity.isPlayer() && entity.hasPlace() && contexts_.game->isActiveRace() &&
               ActiveRaceMode(contexts_) == GameMode::Online;
    }
    void Execute(std::span<const Ref<GameEntity>> entities) override {
        const MetaEntity* rankEntity = contexts_.meta->rankEntity();
        // A player without a stored rank is treated as having rank 0.
        const std::int64_t rank = rankEntity != nullptr && rankEntity->hasLong() ? rankEntity->longValue().value : 0;
        const int league = RankService::GetLeagueForRank(rank);
        // The match is counted before the wins are worked out, so that matches lost can be had by
        // subtraction. With 9 matches and 4 wins saved, a third place gives 10 matches, 4 won and
        // 6 lost, while a first place gives 10, 5 and 5.
        const int count = IncrementSavedCount(prefs_, kMatchesCount, "Analytics");
        // A win raises the saved count; any other place just reads it, so the report carries the
        // current number of wins either way.
        const int won = entities.front()->place().value == 1 ? IncrementSavedCount(prefs_, kMatchesWon, "Analytics")
                                                             : ReadSavedCount(prefs_, kMatchesWon, "Analytics");

        // The whole record goes out as one user property holding JSON text, so its five values
        // always change together.
        json::Value info = json::Value::Dictionary();
        info.Set(json::Value("lvl"), json::Value(league));
        info.Set(json::Value("points"), json::Value(rank));
        info.Set(json::Value("matches_count"), json::Value(count));
        info.Set(json::Value("matches_won"), json::Value(won));
        info.Set(json::Value("matches_lost"), json::Value(count - won));
        analytics_.CreateFirebaseUserProperty("league_info", json::Json::Serialize(info));

        const GameEntity* race = ActiveRace(contexts_);
        // When the race did not note the rank it began with, the current rank stands in. Both
        // leagues are then equal and no rise is reported.
        const std::int64_t startRank = race->hasStartRank() ? race->startRank().value : rank;
        // The comparison is strict. A start rank in league 2 and a current rank in league 3 make
        // an event; staying in a league or falling to a lower one makes none.
        if (league > RankService::GetLeagueForRank(startRank)) {
            analytics_.CreateFirebaseEvent("league_lvlup", {{"league_lvl", league}, {"league_points", rank}});
        }
    }

private:
    // These are keys into the saved settings. Renaming one would abandon the count already kept
    // under it.
    static constexpr const char* kMatchesCount = "online_matches_count";
    static constexpr const char* kMatchesWon = "online_matches_won";

    Contexts& contexts_;
    AnalyticsService& analytics_;
    PrefsService& prefs_;
};

// Reports the league menu being opened, provided that a LeagueTypeEnter entity is waiting in the
// Analytics context. The entity works as a one-time ticket.
class LeagueEnterEventSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    LeagueEnterEventSystem(Contexts& contexts, AnalyticsService& analytics)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GameState().Added()})),
          contexts_(contexts),
          analytics_(analytics) {}

protected:
    bool Filter(GameEntity& entity) override {
        // The check for the LeagueTypeEnter component is what allows Execute to use its entity
        // without a null test.
        return entity.hasGameState() && entity.gameState().state == GameState::League &&
               contexts_.analytics->hasLeagueTypeEnter();
    }
    void Execute(std::span<const Ref<GameEntity>>) override {
        analytics_.CreateFirebaseEvent("league_menu_enter");
        // The ticket is used up by the report. Once the marked entity is gone, entering the league
        // again reports nothing until a new one is made.
        contexts_.analytics->leagueTypeEnterEntity()->isDestroyed(true);
    }

private:
    Contexts& contexts_;
    AnalyticsService& analytics_;
};

// ---- Pursuit ----

// Each new wave after the first is one wave passed, reported with the police cars destroyed in it.
class CreatePursuitEventsSystem final : public engine::ecs::ReactiveSystem<PursuitEntity> {
public:
    CreatePursuitEventsSystem(Contexts& contexts, AnalyticsService& analytics)
        : ReactiveSystem(contexts.pursuit->CreateCollector({PursuitMatcher::WaveNumber().Added()})),
          contexts_(contexts),
          analytics_(analytics) {}

protected:
    // The first wave is the start of the pursuit, with no wave behind it to report.
    bool Filter(PursuitEntity& entity) override { return entity.hasWaveNumber() && entity.waveNumber().value > 1; }
    void Execute(std::span<const Ref<PursuitEntity>> waves) override {
        StatsEntity* cops = contexts_.stats->copsDestroyedEntity();
        for (const Ref<PursuitEntity>& wave : waves) {
            // The count is read inside the loop, before the reset below. If two waves came in one
            // pass, the first would take the cars destroyed so far and the second would report 0.
            // A missing counter is reported as 0 as well.
            const int killed = cops != nullptr && cops->hasInteger() ? cops->integer().value : 0;
            // The event names the wave just passed, not the one beginning: the arrival of wave 3
            // is reported as "pursuit_wave_2".
            analytics_.CreateFirebaseEvent(fmt::format("pursuit_wave_{}", wave->waveNumber().value - 1),
                                           {{"bots_killed", killed}, {"wave_result", 1}});
            // The counter starts again from zero so that the next report covers one wave and not
            // the whole pursuit.
            if (cops != nullptr) cops->ReplaceInteger(0);
        }
    }

private:
    Contexts& contexts_;
    AnalyticsService& analytics_;
};

// ---- Matches ----

class CreateMatchStartEventSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    CreateMatchStartEventSystem(Contexts& contexts, AnalyticsService& analytics)
        : ReactiveSystem(
              contexts.car->CreateCollector({Matcher::AllOf({CarMatcher::Car(), CarMatcher::Player()}).Added()})),
          contexts_(contexts),
          analytics_(analytics) {}

protected:
    // Execute uses the active race and its data without testing them, so both must be checked
    // here.
    bool Filter(CarEntity& entity) override {
        const GameEntity* race = ActiveRace(contexts_);
        return entity.hasCar() && entity.isPlayer() && race != nullptr && race->hasRaceData();
    }
    void Execute(std::span<const Ref<CarEntity>> cars) override {
        const GameMode mode = ActiveRaceMode(contexts_);
        // This name is taken from the address of the race asset, while the finish reports use the
        // name component of the race entity.
        const std::string raceName = RaceAssetName(ActiveRace(contexts_)->raceData().value);
        for (const Ref<CarEntity>& car : cars) {
            // A car without a slot is reported with the level and rarity of a default Shell, so
            // the start is still recorded.
            const Shell shell = car->car().slot ? car->car().slot->shell : Shell{};
            const AnalyticsParameters parameters = {
                {"content_type", std::string(ToString(car->car().type))},
                {"content_level", shell.level},
                {"content_rare", std::string(ToString(shell.rarityType))},
                {"race_name", raceName},
                {"match_type", AnalyticsService::GetRaceModeFirebaseParameter(mode)},
            };
            // One map serves both events. That is possible because CreateFirebaseEvent converts
            // the numbers in a copy and leaves the caller's map alone.
            analytics_.CreateFirebaseEvent("match_start", parameters);
            analytics_.CreateFirebaseEvent("level_start", parameters);
        }
        // Stands outside the loop, so it runs once a pass however many cars were collected. The
        // tutorial is named explicitly, so none has to be running, and the once-only store limits
        // these steps to the first race of each mode on an installation.
        switch (mode) {
            case GameMode::Pursuit:
                analytics_.CreateTutorialFirebaseEvent(TutorialType::RacePursuitMode, "start");
                break;
            case GameMode::Boss: analytics_.CreateTutorialFirebaseEvent(TutorialType::RaceBossMode, "start"); break;
            case GameMode::Duel: analytics_.CreateTutorialFirebaseEvent(TutorialType::RaceDuelMode, "start"); break;
            default: break;
        }
    }

private:
    Contexts& contexts_;
    AnalyticsService& analytics_;
};

// Reports the end of the player's race along several routes: a recorded event, a recorded user
// property with the details of the race, a direct event for the back ends of the analytics
// manager, and the saved counts of finished levels.
class CreateMatchFinishEventSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // The collector waits for the result and the car's analytics together, so the report is made
    // when the later of the two arrives.
    CreateMatchFinishEventSystem(Contexts& contexts, AnalyticsService& analytics, PrefsService& prefs,
                                 ITimeService& time)
        : ReactiveSystem(contexts.game->CreateCollector(
              {Matcher::AllOf({GameMatcher::Player(), GameMatcher::RaceResult(), GameMatcher::CarAnalytics()})
                   .Added()})),
          contexts_(contexts),
          analytics_(analytics),
          prefs_(prefs),
          time_(time),
          raceStarts_(contexts.location->GetGroup(LocationMatcher::TimeStartRace())) {}

protected:
    bool Filter(GameEntity& entity) override {
        // The car type is needed by Execute but is not part of the trigger. It must be on the
        // entity by the time the other components are, because adding it later does not wake the
        // system.
        return IsPlayerResult(entity) && entity.hasCarType() && entity.hasCarAnalytics();
    }
    void Execute(std::span<const Ref<GameEntity>> results) override {
        // Mode and race name are read once for the pass, since they belong to the race and not to
        // the finishing entity.
        const GameMode mode = ActiveRaceMode(contexts_);
        const std::string modeText = AnalyticsService::GetRaceModeFirebaseParameter(mode);
        const std::string raceName = ActiveRaceName(contexts_);
        for (const Ref<GameEntity>& finish : results) {
            const CarAnalyticsComponent& car = finish->carAnalytics();
            const std::string result = GameService::GetRaceResult(finish->raceResult().type);
            const std::string carName(ToString(finish->carType().value));
            analytics_.CreateFirebaseEvent("match_finish", {{"content_type", carName},
                                                            {"content_level", car.level},
                                                            {"result_type", result},
                                                            {"match_type", modeText}});
            // This overload takes the tutorial from the one that is running. With none running it
            // records nothing, and the rest of the report goes on because its return value is not
            // used.
            if (mode == GameMode::Boss) analytics_.CreateTutorialFirebaseEvent("finish");

            // The details are packed into one user property, so the next race replaces them as a
            // whole.
            json::Value details = json::Value::Dictionary();
            details.Set(json::Value("race_id"), json::Value(raceName));
            details.Set(json::Value("result"), json::Value(result));
            details.Set(json::Value("car_name"), json::Value(carName));
            details.Set(json::Value("car_lvl"), json::Value(car.level));
            analytics_.CreateFirebaseUserProperty("last_race_details", json::Json::Serialize(details));

            // This event goes out at once and carries its values as text, the numbers included.
            // The time is the span from the start of the race to this moment: a start at 20 and a
            // clock at 95.5 give "75.5". A car without a card deck reports an empty list of cards.
            SendDirectEvent(
                "level_finish",
                {{"level_mode", modeText},
                 {"level_id", raceName},
                 {"level_result", AnalyticsService::GetLevelResultValue(finish->raceResult().type, car.hasLeft)},
                 {"level_time", fmt::format("{}", time_.RealtimeSinceStartup() - RaceStartTime())},
                 {"car_id", AnalyticsService::GetCarIdValue(finish->carType().value)},
                 {"car_level", std::to_string(car.level)},
                 {"car_rarity", AnalyticsService::GetRarityValue(car.rarityType)},
                 {"cards_id", car.cards ? AnalyticsService::GetCardsValue(*car.cards) : std::string()}});

            // A finished race moves two counts: this common one, and below it either the online or
            // the campaign one. Any mode other than Online, None included, falls to the campaign.
            CountFinished(kFinishedEvent);
            if (mode == GameMode::Online) {
                CountFinished(kFinishedPvp);
            } else {
                // Set in the campaign branch alone, so an online race leaves the last campaign
                // level as it was.
                SetDirectUserProperty("last_campaign_level", raceName);
                CountFinished(kFinishedCampaign);
            }
        }
    }

private:
    // Each text is both the key of the saved count and the name of the user property, so the two
    // cannot drift apart, but a rename also loses the count.
    static constexpr const char* kFinishedCampaign = "levels_finished_campaign";
    static constexpr const char* kFinishedPvp = "levels_finished_pvp";
    static constexpr const char* kFinishedEvent = "levels_finished_event";

    // When the race's location was built; a race without one counts from the start of the process.
    float RaceStartTime() const {
        float start = 0.0f;
        // A separate flag is needed because 0 is a possible start time and cannot stand for "none
        // found".
        bool found = false;
        // The walk has no early exit, so the flag makes sure that the first location's time is
        // kept and later ones are ignored.
        raceStarts_.ForEach([&](LocationEntity& location) {
            if (!found) start = location.timeStartRace().value;
            found = true;
        });
        return start;
    }

    // Raises the saved count first and then reports it, so the property includes the race that has
    // just ended.
    void CountFinished(const char* key) {
        const int count = IncrementSavedCount(prefs_, key, "Analytics");
        SetDirectUserProperty(key, std::to_string(count));
    }

    Contexts& contexts_;
    AnalyticsService& analytics_;
    PrefsService& prefs_;
    ITimeService& time_;
    // A reference to the group that the Location context hands out, so the context must outlive
    // this system.
    engine::ecs::Group<LocationEntity>& raceStarts_;
};

class MatchEventsSystems final : public Feature {
public:
    // Both systems keep references to the services, so the services must exist by now and outlive
    // the feature.
    MatchEventsSystems(Contexts& contexts, Services& services) : Feature("MatchEventsSystems") {
        Add<CreateMatchStartEventSystem>(contexts, *services.analyticsService());
        Add<CreateMatchFinishEventSystem>(contexts, *services.analyticsService(), *services.prefsService(),
                                          *services.timeService());
    }
};

// A race that the lost connection ended for the player.
class CreateMatchLeaveSystemImpl final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    CreateMatchLeaveSystemImpl(Contexts& contexts, AnalyticsService& analytics)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Popup().Added()})),
          contexts_(contexts),
          analytics_(analytics) {}

protected:
    bool Filter(UiEntity& entity) override {
        // Other popups are ignored: the one announcing the lost connection is the whole signal for
        // this report.
        return entity.hasPopup() && entity.popup().type == PopupType::ConnectionLost;
    }
    void Execute(std::span<const Ref<UiEntity>> popups) override {
        // The popup's content is not needed, just the number of popups: one event is recorded for
        // each.
        for (std::size_t i = 0; i < popups.size(); ++i) {
            json::Value details = json::Value::Dictionary();
            // With no active race the event still goes out, with an empty "race_id" in its
            // details.
            details.Set(json::Value("race_id"), json::Value(ActiveRaceName(contexts_)));
            analytics_.CreateFirebaseEvent("match_leave", {{"leave_type", std::string("NoNetwork")},
                                                           {"race_details", json::Json::Serialize(details)}});
        }
    }

private:
    Contexts& contexts_;
    AnalyticsService& analytics_;
};

// ---- Currencies ----

class CreateCurrencyEarnEventSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    // The trigger is wider than what can be reported: an entity with a Long and no currency flag
    // also satisfies it. Filter narrows this to entities that have both an amount and a known
    // currency.
    CreateCurrencyEarnEventSystem(Contexts& contexts, AnalyticsService& analytics, PrefsService& prefs)
        : ReactiveSystem(contexts.meta->CreateCollector(
              {Matcher::AllOf({MetaMatcher::AnalyticsCurrencyEarn()})
                   .WithAnyOf({MetaMatcher::Coins(), MetaMatcher::Gems(), MetaMatcher::Gears(), MetaMatcher::Long()})
                   .Added()})),
          analytics_(analytics),
          prefs_(prefs) {}

protected:
    bool Filter(MetaEntity& entity) override {
        return entity.hasAnalyticsCurrencyEarn() && entity.hasLong() &&
               (entity.isCoins() || entity.isGems() || entity.isGears());
    }
    void Execute(std::span<const Ref<MetaEntity>> balances) override {
        for (const Ref<MetaEntity>& balance : balances) {
            const CurrencyType currency = CurrencyOf(*balance);
            // A reference into the component, valid until the component is removed at the end of
            // the loop body. Nothing may use it after that.
            const AnalyticsCurrencyEarnComponent& earned = balance->analyticsCurrencyEarn();
            analytics_.CreateFirebaseEvent("ingame_currency_earned",
                                           {{"activity_type", EarnActivityText(earned.activityType)},
                                            {"currency_amount", earned.earnAmountValue},
                                            {"currency_type", std::string(ToString(currency))}});
            // The upper bound on the saved total leaves room for the new amount, so that the
            // addition cannot overflow: for 50 earned, the bound is the largest 64-bit value minus
            // 50. The amount is raised to at least 0 within the bound because subtracting a
            // negative number from the largest value would itself overflow.
            const std::int64_t total = ReadSavedLong(prefs_, TotalEarnedName(currency), 0, 0,
                                                     std::numeric_limits<std::int64_t>::max() -
                                                         std::max<std::int64_t>(earned.earnAmountValue, 0),
                                                     "Analytics") +
                                       earned.earnAmountValue;
            // Saved before it is reported, so the next earning builds on the same total that the
            // user property shows.
            prefs_.SetLong(TotalEarnedName(currency), total);
            analytics_.CreateFirebaseUserProperty(TotalEarnedName(currency), std::to_string(total));
            SetDirectUserProperty(BalanceName(currency), std::to_string(total));
            // Removing the component marks the earning as handled. Without it the entity would
            // still pass Filter, and the next earning could not arrive as a newly added component.
            balance->RemoveAnalyticsCurrencyEarn();
        }
    }

private:
    AnalyticsService& analytics_;
    PrefsService& prefs_;
};

// The counterpart for spending. It follows the same pattern of trigger, filter and removal, but
// keeps no saved total, so it needs no PrefsService.
class CreateCurrencySpendEventSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    CreateCurrencySpendEventSystem(Contexts& contexts, AnalyticsService& analytics)
        : ReactiveSystem(contexts.meta->CreateCollector(
              {Matcher::AllOf({MetaMatcher::AnalyticsCurrencySpend()})
                   .WithAnyOf({MetaMatcher::Coins(), MetaMatcher::Gems(), MetaMatcher::Gears(), MetaMatcher::Long()})
                   .Added()})),
          analytics_(analytics) {}

protected:
    bool Filter(MetaEntity& entity) override {
        // The same demands as for earnings: CurrencyOf would otherwise take an entity without a
        // currency flag for gears.
        return entity.hasAnalyticsCurrencySpend() && entity.hasLong() &&
               (entity.isCoins() || entity.isGems() || entity.isGears());
    }
    void Execute(std::span<const Ref<MetaEntity>> balances) override {
        for (const Ref<MetaEntity>& balance : balances) {
            const CurrencyType currency = CurrencyOf(*balance);
            const AnalyticsCurrencySpendComponent& spent = balance->analyticsCurrencySpend();
            const std::string activity = SpendActivityText(spent.currencySpendActivityType);
            // Spending gems is reported twice: directly as "hard_spent", with the amount as text
            // and the item's id, and then as the recorded event below, where the amount stays a
            // number. Coins and gears take the second route alone.
            if (currency == CurrencyType::Gem) {
                SendDirectEvent("hard_spent", {{"item_type", activity},
                                               {"amount", std::to_string(spent.spentAmountValue)},
                                               {"item_id", spent.itemId}});
            }
            analytics_.CreateFirebaseEvent("ingame_currency_spend", {{"activity_type", activity},
                                                                     {"currency_type", std::string(ToString(currency))},
                                                                     {"currency_amount", spent.spentAmountValue}});
            // Comes last because "spent" refers into this component; it also clears the way for
            // the next spending on the same balance.
            balance->RemoveAnalyticsCurrencySpend();
        }
    }

private:
    AnalyticsService& analytics_;
};

class CurrencyEventsSystems final : public Feature {
public:
    CurrencyEventsSystems(Contexts& contexts, Services& services) : Feature("CurrencyEventsSystems") {
        Add<CreateCurrencyEarnEventSystem>(contexts, *services.analyticsService(), *services.prefsService());
        Add<CreateCurrencySpendEventSystem>(contexts, *services.analyticsService());
    }
};

// ---- Delayed items and delivery ----

// Runs down the time of the delayed events, in real frames.
class ReduceAnalyticsTimeSystem final : public engine::ecs::System {
public:
    ReduceAnalyticsTimeSystem(Contexts& contexts, ITimeService& time)
        : timed_(contexts.analytics->GetGroup(AnalyticsMatcher::TimeRemaining())), time_(time) {}

    void Execute() override {
        // Read once, so that all waiting events lose the same time in this frame.
        const float step = time_.DeltaTime();
        // Walks a copy of the group, because removing the component in the loop takes the entity
        // out of the group being walked.
        for (const Ref<AnalyticsEntity>& entity : timed_.GetEntities(buffer_)) {
            const float left = entity->timeRemaining().value - step;
            // Exactly zero counts as due. With 0.25 left, a step of 0.25 ends the wait, while a
            // step of 0.1 leaves about 0.15 for the next frame.
            if (left <= 0) {
                // The removal is the signal itself: the collector of CreateDelayedEventsSystem
                // watches for this component going away, so writing a zero instead would never
                // release the event.
                entity->RemoveTimeRemaining();
            } else {
                entity->ReplaceTimeRemaining(left);
            }
        }
        // Drops the references to the entities so that none is held between frames. The vector
        // keeps its capacity for the next one.
        buffer_.clear();
    }

private:
    engine::ecs::Group<AnalyticsEntity>& timed_;
    ITimeService& time_;
    std::vector<Ref<AnalyticsEntity>> buffer_;
};

// A delayed event that has come due is recorded, and its entity goes: waiting for ever would report nothing and keep
// the entity for the life of the process.
class CreateDelayedEventsSystem final : public engine::ecs::ReactiveSystem<AnalyticsEntity> {
public:
    CreateDelayedEventsSystem(Contexts& contexts, AnalyticsService& analytics)
        : ReactiveSystem(contexts.analytics->CreateCollector({AnalyticsMatcher::TimeRemaining().Removed()})),
          analytics_(analytics) {}

protected:
    // An event given a new waiting time since the removal is passed over, and so is a timed entity
    // that carries no delayed event.
    bool Filter(AnalyticsEntity& entity) override { return !entity.hasTimeRemaining() && entity.hasDelayedEvent(); }
    void Execute(std::span<const Ref<AnalyticsEntity>> due) override {
        for (const Ref<AnalyticsEntity>& entity : due) {
            // A delayed event has a name and nothing else, so it is recorded without parameters.
            // The new record is a separate entity, which the sending system picks up.
            analytics_.CreateFirebaseEvent(entity->delayedEvent().name);
            entity->isDestroyed(true);
        }
    }

private:
    AnalyticsService& analytics_;
};

// Delivers the recorded events and user properties to the main back end; every record goes once it has been seen,
// those that this game delivers nowhere (screen views, attribution, the further back end) included.
class SendAnalyticsEventsSystem final : public engine::ecs::ReactiveSystem<AnalyticsEntity> {
public:
    // The six kinds listed here must match those in Filter. A kind missing from either place would
    // never be handled, and its records would stay in the context.
    explicit SendAnalyticsEventsSystem(Contexts& contexts)
        : ReactiveSystem(contexts.analytics->CreateCollector(
              {AnalyticsMatcher::FirebaseEvent().Added(), AnalyticsMatcher::FirebaseUserProperty().Added(),
               AnalyticsMatcher::FirebaseScreen().Added(), AnalyticsMatcher::AppsflyerEvent().Added(),
               AnalyticsMatcher::AmplitudeEvent().Added(), AnalyticsMatcher::AmplitudeUserProperty().Added()})) {}

protected:
    bool Filter(AnalyticsEntity& entity) override {
        return entity.hasFirebaseEvent() || entity.hasFirebaseUserProperty() || entity.hasFirebaseScreen() ||
               entity.hasAppsflyerEvent() || entity.hasAmplitudeEvent() || entity.hasAmplitudeUserProperty();
    }
    void Execute(std::span<const Ref<AnalyticsEntity>> records) override {
        for (const Ref<AnalyticsEntity>& record : records) {
            // The two checks are independent, so an entity carrying both an event and a user
            // property would have both delivered.
            if (record->hasFirebaseEvent()) {
                const FirebaseEventComponent& event = record->firebaseEvent();
                // An event recorded without parameters is sent with an empty list.
                modules::firebase::FirebaseManager::LogEvent(
                    event.name, event.parameters ? BackEndParameters(*event.parameters)
                                                 : modules::general::abstraction::ConversionParameters{});
            }
            if (record->hasFirebaseUserProperty()) {
                modules::firebase::FirebaseManager::SetUserProperty(record->firebaseUserProperty().name,
                                                                    record->firebaseUserProperty().value);
            }
            // Stands outside both checks so that records with nothing to deliver are cleared as
            // well. It sets a mark on the entity and does not delete it on the spot.
            record->isDestroyed(true);
        }
    }
};

}  // namespace

// The order of the calls follows the data: the systems that record come first and the sender last,
// so that what they record can leave in the same pass. Counting down the time precedes creating
// the delayed events for the same reason. A new system that records items belongs before
// SendAnalyticsEventsSystem. The services are dereferenced here, so they must have been created
// already.
AnalyticsSystems::AnalyticsSystems(Contexts& contexts, Services& services) : Feature("AnalyticsSystems") {
    AnalyticsService& analytics = *services.analyticsService();
    Add<AnalyticsTutorialSystems>(contexts, analytics);
    Add<CheckScreenSystem>(contexts, analytics);
    Add<CheckPopupSystem>(contexts, analytics);
    Add<LeagueAnalyticsUpdateSystem>(contexts, analytics, *services.prefsService());
    Add<LeagueEnterEventSystem>(contexts, analytics);
    Add<CreatePursuitEventsSystem>(contexts, analytics);
    Add<MatchEventsSystems>(contexts, services);
    Add<CurrencyEventsSystems>(contexts, services);
    Add<ReduceAnalyticsTimeSystem>(contexts, *services.timeService());
    Add<CreateDelayedEventsSystem>(contexts, analytics);
    Add<SendAnalyticsEventsSystem>(contexts);
}

// Kept apart from AnalyticsSystems, so the caller owns this system and chooses where it runs. If
// that is after the sender, its records wait for the sender's next pass. The contexts and the
// analytics service are held by reference and must outlive it.
std::unique_ptr<engine::ecs::System> CreateMatchLeaveSystem(Contexts& contexts, Services& services) {
    return std::make_unique<CreateMatchLeaveSystemImpl>(contexts, *services.analyticsService());
}

}  // namespace game
