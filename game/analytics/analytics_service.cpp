/*
 * Queues analytics events as entities and reports the data of a game start. Each queued event is
 * an entity in the analytics context whose components say what it is; nothing is sent from here at
 * that moment. Tutorial steps first have their type turned into an id, and the one-time form also
 * asks the tutorial storage whether the step is new. The Get methods turn game enums into the
 * strings that reports use. SendStartData takes another path: it calls the analytics manager
 * directly and keeps the first start's date in the saved prefs.
 */
#include "game/analytics/analytics_service.h"

#include <fmt/format.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/base/log.h"
#include "game/core/amplitude_event_names.h"
#include "game/core/custom_modules_sampling_ab_test_data.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/service_initialization.h"
#include "game/data/data.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/model/analytics.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/chest_type.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/race_result_type.h"
#include "game/types/rarity_type.h"
#include "game/types/tutorial_type.h"
#include "modules/analytics/backends/adjust_analytics_service_implementor.h"
#include "modules/analytics/backends/firebase_analytics_service_implementor.h"
#include "modules/framework/abstraction/contracts_ab_testing.h"
#include "modules/framework/abstraction/contracts_analytics.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/utilities/date_time.h"
#include "modules/platform/device_clock.h"
#include "modules/platform/system_services.h"

namespace game {

namespace general = modules::general;

namespace {

// The first is the key of a saved flag, the second the name of the delayed event that is queued
// while that flag is not set.
constexpr std::string_view kAppsflyerIdEventSent = "appsflyer_id_event_sent";
constexpr std::string_view kAppsflyerIdDidFetch = "appsflyer_id_did_fetch";

// A key that the table lacks gives the fallback instead of an error, so a forgotten row shows up
// only in the reports. The result is a copy that the caller owns.
template <class K>
std::string Lookup(const std::map<K, std::string_view>& table, K key, std::string_view fallback) {
    const auto found = table.find(key);
    return std::string(found == table.end() ? fallback : found->second);
}

// The table is built on the first call and kept for the whole run; its views point at string
// literals, so they stay valid. A new CarType needs a row here, or it is reported as unknown_car.
const std::map<CarType, std::string_view>& CarValues() {
    static const std::map<CarType, std::string_view> table = {
        {CarType::MonsterTruck, "monster_truck"},
        {CarType::Hummer, "hummer"},
        {CarType::FoodTruck, "food_truck"},
        {CarType::HotRod, "hot_rod"},
        {CarType::Beetle, "beetle"},
        {CarType::Tron, "tron"},
        {CarType::FireTruck, "fire_truck"},
        {CarType::Police, "police"},
        {CarType::Campervan, "campervan"},
        {CarType::Delorean, "delorean"},
        {CarType::SchoolBus, "school_bus"},
        {CarType::Trailer, "trailer"},
        {CarType::Ghost, "ghost"},
        {CarType::Mach, "mach"},
        {CarType::Turtle, "turtle"},
        {CarType::Ambulance, "ambulance"},
        {CarType::Bee, "bee"},
        {CarType::Lamborghini, "lamborghini"},
        {CarType::Taxi, "taxi"},
        {CarType::Breaker, "breaker"},
        {CarType::Bison, "bison"},
        {CarType::TwinTurbo, "twin_turbo"},
        {CarType::Interceptor, "interceptor"},
        {CarType::FernarioCar, "fernario_car"},
        {CarType::Phantasm, "phantasm"},
        {CarType::Tetratech, "tetratech"},
        {CarType::Stonemobile, "stonemobile"},
        {CarType::MysteryExpress, "mystery_express"},
        {CarType::Wrangler, "wrangler"},
        {CarType::PocketCar, "pocket_car"},
        {CarType::Dragonbourne, "dragonbourne"},
        {CarType::Micro, "micro"},
        {CarType::Buddycar, "buddycar"},
        {CarType::SuperA, "super_a"},
    };
    return table;
}

// A card without a row, CardType::None among them, is reported as unknown_card.
const std::map<CardType, std::string_view>& CardsValues() {
    static const std::map<CardType, std::string_view> table = {
        {CardType::Turbo, "turbo"},
        {CardType::Rocket, "rocket"},
        {CardType::AbsorbingShield, "absorbing_shield"},
        {CardType::Shield, "shield"},
        {CardType::Shock, "shock"},
        {CardType::Mine, "mine"},
        {CardType::RocketSwarm, "rocket_swarm"},
        {CardType::TurboSlam, "turbo_slam"},
        {CardType::Spikes, "spikes"},
        {CardType::Regeneration, "regeneration"},
        {CardType::Flash, "flash"},
        {CardType::Flamethrower, "flamethrower"},
        {CardType::Drone, "drone"},
        {CardType::SelfDestruction, "self_destruction"},
        {CardType::Emp, "emp"},
        {CardType::SmartRocket, "smart_rocket"},
        {CardType::HealingShield, "healing_shield"},
        {CardType::AbsorbingTurbo, "absorbing_turbo"},
        {CardType::AtomicRocket, "atomic_rocket"},
        {CardType::FrozenRocket, "frozen_rocket"},
        {CardType::Beacon, "beacon"},
        {CardType::Roll, "roll"},
        {CardType::EnergySpeedUp, "energy_speed_up"},
        {CardType::BoomJump, "boom_jump"},
        {CardType::Grenade, "grenade"},
        {CardType::QuickRepair, "quick_repair"},
        {CardType::Overdrive, "overdrive"},
        {CardType::AirStrike, "air_strike"},
    };
    return table;
}

const std::map<RarityType, std::string_view>& RarityValues() {
    static const std::map<RarityType, std::string_view> table = {
        {RarityType::Common, "common"}, {RarityType::Uncommon, "uncommon"},   {RarityType::Rare, "rare"},
        {RarityType::Epic, "epic"},     {RarityType::Legendary, "legendary"},
    };
    return table;
}

}  // namespace

AnalyticsService::AnalyticsService(Contexts& contexts, PrefsService& prefsService, TutorialService& tutorialService)
    : Service(contexts), tutorialService_(tutorialService), tutorialStorage_(prefsService) {
    // The flag is only read here, so the delayed event is queued again at each construction until
    // the saved flag reads true. Queuing needs contexts_, which the base class has set by the time
    // this body runs.
    if (!ReadSavedFlag(prefsService, kAppsflyerIdEventSent, false, "Analytics")) {
        CreateDelayedFirebaseEvent(std::string(kAppsflyerIdDidFetch), DelayForEvent);
    }
}

AnalyticsService::~AnalyticsService() = default;

// The back ends that SendStartData addresses, Firebase and Adjust. The list is static, so callers
// may hold on to the reference.
const std::vector<modules::general::ioc::Type>& AnalyticsService::TypesAmp() {
    static const std::vector<modules::general::ioc::Type> types = {
        modules::general::ioc::TypeOf<modules::firebase::FirebaseAnalyticsServiceImplementor>(),
        modules::general::ioc::TypeOf<modules::adjust::AdjustAnalyticsServiceImplementor>(),
    };
    return types;
}

AnalyticsParameters AnalyticsService::ConvertParameters(const AnalyticsParameters& parameters) {
    AnalyticsParameters converted;
    for (const auto& [name, value] : parameters) {
        // The type test matches exactly, without the usual number conversions: a bool or a 16-bit
        // integer falls through to the last branch and keeps its type. It must come before
        // any_cast, which throws on a type other than the one held.
        if (value.type() == typeid(float)) {
            converted.Set(name, static_cast<double>(std::any_cast<float>(value)));
        } else if (value.type() == typeid(std::int32_t)) {
            converted.Set(name, static_cast<std::int64_t>(std::any_cast<std::int32_t>(value)));
        } else {
            converted.Set(name, value);
        }
    }
    return converted;
}

// The entity holds its own converted copy behind a shared pointer, so the caller's parameters may
// go away as soon as this returns.
void AnalyticsService::CreateFirebaseEvent(std::string name, const AnalyticsParameters& parameters) {
    CreateAnalyticsEntity().AddFirebaseEvent(std::move(name),
                                             std::make_shared<AnalyticsParameters>(ConvertParameters(parameters)));
}

// An event without parameters still carries an empty set, not a null pointer.
void AnalyticsService::CreateFirebaseEvent(std::string name) { CreateFirebaseEvent(std::move(name), {}); }

void AnalyticsService::CreateFirebaseUserProperty(std::string name, std::string value) {
    CreateAnalyticsEntity().AddFirebaseUserProperty(std::move(name), std::move(value));
}

void AnalyticsService::CreateFirebaseScreen(std::string screenId, std::string screenClass) {
    CreateAnalyticsEntity().AddFirebaseScreen(std::move(screenId), std::move(screenClass));
}

void AnalyticsService::CreateAppsflyerEvent(std::string name, std::string value) {
    CreateAnalyticsEntity().AddAppsflyerEvent(std::move(name), std::move(value));
}

// The entity gets a name and a countdown but no Firebase event component, which sets it apart from
// events that are ready to go.
void AnalyticsService::CreateDelayedFirebaseEvent(std::string name, float delay) {
    AnalyticsEntity& entity = CreateAnalyticsEntity();
    entity.AddDelayedEvent(std::move(name));
    entity.AddTimeRemaining(delay);
}

// Everything this class queues starts here as an empty entity, so the caller must add the
// component that gives it a meaning.
AnalyticsEntity& AnalyticsService::CreateAnalyticsEntity() { return contexts_.analytics->CreateEntity(); }

// Takes the tutorial's type from the tutorial entity. With no such entity it returns false and
// records nothing, so the step can still be reported later.
bool AnalyticsService::CreateTutorialFirebaseEvent(std::string_view step) {
    const GameEntity* tutorial = contexts_.game->tutorialEntity();
    if (tutorial == nullptr) return false;
    return CreateTutorialFirebaseEvent(tutorial->tutorial().tutorialType, step);
}

namespace {

// A tutorial that the table does not list is reported and skipped: the step is not worth stopping the game for.
std::optional<std::string> TutorialId(TutorialType tutorialType) {
    const TutorialData* data = Data::Tutorial();
    // Missing tutorial data gives no id and no log entry, unlike a tutorial that is absent from
    // the table.
    if (data == nullptr) return std::nullopt;
    // Only out_of_range is turned into an empty result; any other exception goes on to the caller.
    try {
        return data->GetTutorialId(tutorialType);
    } catch (const std::out_of_range& error) {
        engine::log::Error("Analytics", error.what());
        return std::nullopt;
    }
}

}  // namespace

// Reports a step once per tutorial. True means that an event was queued, false that the tutorial
// has no id or that the storage did not accept the step.
bool AnalyticsService::CreateTutorialFirebaseEvent(TutorialType tutorialType, std::string_view step) {
    const std::optional<std::string> tutorialId = TutorialId(tutorialType);
    // The id is tested first, so an empty one is neither dereferenced nor stored. The step is
    // stored before the event is queued: when it comes a second time, the storage refuses it and
    // no second event arises.
    if (!tutorialId || !tutorialStorage_.AddPassedTutorialEvent(*tutorialId, step)) return false;
    CreateFirebaseEvent("tutorial_steps", {{"tutorial_num", *tutorialId}, {"step_id", std::string(step)}});
    return true;
}

// Queues the same tutorial_steps event without asking or changing the storage, so a step can be
// reported many times and does not count as passed for the one-time form.
bool AnalyticsService::CreateRepeatedTutorialFirebaseEvent(std::string_view step) {
    const GameEntity* tutorial = contexts_.game->tutorialEntity();
    const std::optional<std::string> tutorialId =
        tutorial != nullptr ? TutorialId(tutorial->tutorial().tutorialType) : std::nullopt;
    if (!tutorialId) return false;
    CreateFirebaseEvent("tutorial_steps", {{"tutorial_num", *tutorialId}, {"step_id", std::string(step)}});
    return true;
}

std::string AnalyticsService::GetCarIdValue(CarType carType) { return Lookup(CarValues(), carType, "unknown_car"); }

std::string AnalyticsService::GetRarityValue(RarityType rarityType) {
    return Lookup(RarityValues(), rarityType, "unknown_rarity");
}

std::string AnalyticsService::GetCardValue(CardType cardType) {
    return Lookup(CardsValues(), cardType, "unknown_card");
}

// A missing chest and a value outside the enum both read as none. The switch has no default, which
// lets compilers warn about a ChestType without a case.
std::string AnalyticsService::GetChestFirebaseParameter(std::optional<ChestType> chestType) {
    if (!chestType) return "none";
    switch (*chestType) {
        case ChestType::Advertisement: return "advertisement";
        case ChestType::Common: return "common";
        case ChestType::Uncommon: return "uncommon";
        case ChestType::Rare: return "rare";
        case ChestType::Epic: return "epic";
        case ChestType::Legendary: return "legendary";
        case ChestType::Cars: return "cars";
        case ChestType::CarsBig: return "carsbig";
    }
    return "none";
}

// The strings differ from the enum in one place: GameMode::Default is reported as Race. A mode not
// listed gives an empty string rather than an unknown_ name, so callers must be ready for one.
std::string AnalyticsService::GetRaceModeFirebaseParameter(GameMode gameMode) {
    switch (gameMode) {
        case GameMode::Online: return "Online";
        case GameMode::Pursuit: return "Pursuit";
        case GameMode::Boss: return "Boss";
        case GameMode::Duel: return "Duel";
        case GameMode::Default: return "Race";
        default: return {};
    }
}

// Only the states listed here have a screen class; for the others the string is empty.
std::string AnalyticsService::GetFirebaseScreenClass(GameState gameState) {
    switch (gameState) {
        case GameState::HangarMain: return "Menu";
        case GameState::HangarCards: return "Card_hangar";
        case GameState::HangarCars: return "Car_hangar";
        case GameState::Game: return "Race";
        case GameState::League: return "League";
        case GameState::Shop: return "Store";
        case GameState::Collection: return "Collect";
        default: return {};
    }
}

// Leaving outweighs the place: a player who quits with FirstPlace is reported as exit, not win.
// Otherwise only first place or the destruction of all bots wins, so second place already counts
// as lose. Other result types give an empty string.
std::string AnalyticsService::GetLevelResultValue(RaceResultType type, bool hasLeft) {
    if (hasLeft) return "exit";
    switch (type) {
        case RaceResultType::FirstPlace:
        case RaceResultType::AllBotsDestroyed: return "win";
        case RaceResultType::SecondPlace:
        case RaceResultType::ThirdPlace:
        case RaceResultType::FourthPlace:
        case RaceResultType::PlayerDestroyed: return "lose";
        default: return {};
    }
}

// Only Online counts as multiplayer; Duel and Pursuit are reported as singleplayer.
std::string AnalyticsService::GetNetworkRaceString(GameMode gameMode) {
    return gameMode == GameMode::Online ? "multiplayer" : "singleplayer";
}

// Until the player has closed the subscription offer once, every start counts as a first start and moves the date
// from which the days in the game are counted.
void AnalyticsService::SendStartData(PrefsService& prefs) {
    auto analytics = general::Services::AnalyticsManager();
    // Without a manager nothing is saved either, so the first start's date is not written until a
    // start that has one.
    if (!analytics) return;
    const auto& backEnds = TypesAmp();
    // Dates are the device's, on the clock the game runs on, which the player can move.
    const general::DateTime now = modules::platform::DeviceClock::UtcNow().ToLocalTime();
    if (!ReadSavedFlag(prefs, ServiceInitialization::kSubscriptionBuyPopupClosed, false, "Analytics")) {
        analytics->SendEvent(backEnds, std::string(AmplitudeEventsNames::FirstStart), {});
        // Padding keeps the value at eight digits: month 3 and day 5 end it in 0305, not 35.
        analytics->SetUserProperty(backEnds, std::string(AmplitudeUserPropertyNames::AppFirstStart),
                                   fmt::format("{:04}{:02}{:02}", now.year(), now.month(), now.day()));
        // This must be saved before the date is read back below. On such a start both dates are
        // then the same moment, and the days come out as 0.
        prefs.SetLong(kAppFirstStart, now.ToBinary());
    }
    // A stored value that is no date reads as now, as on a first start.
    const general::DateTime firstStart = ReadSavedDate(prefs, kAppFirstStart, now, "Analytics");
    // Counts full spans of 24 hours, not midnights passed: 47 hours give 1. The division drops the
    // fraction toward zero, so a clock set back by 20 hours gives 0 and one set back by 30 hours
    // gives -1.
    const std::int64_t days = (now.ticks() - firstStart.ticks()) / general::DateTime::kTicksPerDay;
    analytics->SetUserProperty(backEnds, std::string(AmplitudeUserPropertyNames::DaysInGame), std::to_string(days));
    // With no test service the group property is left unset instead of being sent empty.
    if (auto abTest = general::Services::AbTestService()) {
        analytics->SetUserProperty(backEnds, std::string(AmplitudeUserPropertyNames::TestGroup),
                                   abTest->currentGroupName());
    }
    analytics->SetUserProperty(backEnds, std::string(AmplitudeUserPropertyNames::ReleaseBuild), "True");
    // The region goes only to the log; it is not sent to the back ends.
    const std::string region = modules::platform::DeviceRegion::CurrentName();
    engine::log::Info("AnalyticsService", "current region \"" + region + "\"");
}

}  // namespace game
