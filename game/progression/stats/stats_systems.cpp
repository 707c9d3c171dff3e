/*
 * Keeps the player's lasting totals and the counters of the current match as entities of the stats
 * context, and feeds them to analytics. At start, persist systems build most lasting counters from
 * saved preferences; during play, reactive systems raise a counter when a chest, spend, finish or
 * wreck is heard, and the matching persist system hears that change and writes it back. The stats
 * entity is thus the meeting point: raising code looks it up and does nothing when it is absent.
 * Start-up steps also share saved keys for the first launch day and days in game, so the order in
 * which the systems are added is part of the logic.
 */
#include "game/progression/stats/stats_systems.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/analytics/analytics_service.h"
#include "game/analytics/stats_service.h"
#include "game/core/game/game_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/economy/rate/rate_service.h"
#include "game/model/car.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/stats.h"
#include "game/types/car_type.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/race_result_type.h"
#include "modules/platform/device_clock.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;
using modules::general::DateTime;
using modules::general::DateTimeKind;

// An AppsFlyer event goes out when the race count equals one of these values: the 7th race sends
// matches_count_7, the 8th sends nothing.
constexpr std::array MatchesCountForEvent{1, 3, 7, 15, 30, 60, 80, 100};
constexpr std::array SessionsCountForEvent{3, 10, 15, 20, 30};
// Keep the values ascending and above 0: the last one closes retention reporting for good, and 0
// is the result used while the first hours still run.
constexpr std::array RetentionNumbers{1, 2};
constexpr std::int64_t FirstDateHoursOffset = 4;

constexpr std::string_view DaysInGameKey = "days_in_game";
constexpr std::string_view FirstLaunchDayKey = "first_launch_day";
constexpr std::string_view FirstLaunchTimeKey = "first_launch_time";
constexpr std::string_view RetentionEventsLoggedKey = "retention_events_logged";
constexpr std::string_view FirstPlaceInDayDateKey = "first_place_race_count_in_day_date";
constexpr std::string_view SessionsCountKey = "sessions_count";
constexpr std::string_view LogSource = "Stats";

// Exact membership, not a threshold: a count that jumps from 6 to 8 never matches 7.
template <std::size_t N>
bool Listed(const std::array<int, N>& values, int value) {
    return std::ranges::find(values, value) != values.end();
}

// Dates are the device's own, in its time zone: the player can move them, as the day counts allow.
DateTime LocalNow() { return modules::platform::DeviceClock::UtcNow().ToLocalTime(); }

// Drops the time of day, so the difference of two results measures calendar days and not elapsed
// hours.
DateTime DayOf(const DateTime& moment) {
    return DateTime(moment.year(), moment.month(), moment.day(), 0, 0, 0, 0, DateTimeKind::Local);
}

// Whole days from one calendar day to a later one; none when the later one comes first.
int WholeDaysBetween(const DateTime& from, const DateTime& to) {
    // Both moments are cut to midnight before subtracting, so 23:50 to 00:10 the next day gives 1
    // although 20 minutes passed, and 00:10 to 23:50 of one day gives 0. A clock moved back gives
    // a negative quotient, which the maximum turns into 0.
    return static_cast<int>(
        std::max<std::int64_t>(0, (DayOf(to).ticks() - DayOf(from).ticks()) / DateTime::kTicksPerDay));
}

// The first-launch day, or today stored as that day when there is none.
DateTime FirstLaunchDay(PrefsService& prefs, const DateTime& today) {
    // A stored day is never overwritten here; today is handed to the reader as the fallback value.
    // Because a missing key is written at once, whichever caller comes first fixes the day for the
    // later ones.
    if (prefs.HasKey(FirstLaunchDayKey)) return ReadSavedDate(prefs, FirstLaunchDayKey, today, LogSource);
    prefs.SetDate(FirstLaunchDayKey, today);
    return today;
}

bool IsTutorialRunning(const Contexts& contexts) { return contexts.game->hasTutorial(); }

GameMode ActiveRaceMode(Contexts& contexts) {
    // No active race, or a race without a mode, gives None, so callers can compare with Pursuit
    // without a null check of their own.
    const GameEntity* race = contexts.game->activeRaceEntity();
    return race != nullptr && race->hasGameMode() ? race->gameMode().value : GameMode::None;
}

bool IsPlayerRecord(const GameEntity& entity) { return entity.hasPlace() && entity.isPlayer(); }

// ---- Lasting counters ----

// One of the lasting counters as it is stored: how its Stats entity is marked, the key of its value and, for some,
// the user property that reports the value loaded at start and the error that refuses a negative value.
struct StoredCounter {
    // Held by reference and copied as a reference into the system, so the matcher has to outlive
    // every system that uses it.
    const Matcher& flag;
    // A plain function pointer, so the lambdas passed for it can't capture anything.
    void (*mark)(StatsEntity&);
    std::string_view key;
    // When empty, the value loaded at start isn't reported.
    std::string_view userProperty = {};
    // When empty, a negative value is not refused and goes to Store like any other.
    std::string_view negativeError = {};
};

// Makes a counter's entity at start from its stored value and stores the value again whenever it is set; a damaged
// stored value reads as 0, logged once and stored corrected.
class IntegerCounterPersistSystem : public engine::ecs::ReactiveSystem<StatsEntity> {
public:
    // The trigger is separate from the counter's flag so that a subclass can listen more widely;
    // Filter still lets through just the entities carrying the flag.
    IntegerCounterPersistSystem(Contexts& contexts, PrefsService& prefs, AnalyticsService& analytics,
                                StoredCounter counter, const Matcher& trigger)
        : ReactiveSystem(contexts.stats->CreateCollector({trigger.Added()})),
          stats_(*contexts.stats),
          prefs_(prefs),
          analytics_(analytics),
          counter_(counter) {}
    // The usual trigger needs both the flag and the integer, so a new entity is heard once it has
    // both, whichever was added first.
    IntegerCounterPersistSystem(Contexts& contexts, PrefsService& prefs, AnalyticsService& analytics,
                                StoredCounter counter)
        : IntegerCounterPersistSystem(contexts, prefs, analytics, counter,
                                      Matcher::AllOf({counter.flag, StatsMatcher::Integer()})) {}

    // The collector exists since construction, so the integer added here is heard as well, and the
    // following Execute writes the loaded value back. That is how a corrected value reaches the
    // preferences without a separate write.
    void Initialize() override {
        const std::int32_t value =
            ReadSavedInt(prefs_, counter_.key, 0, 0, std::numeric_limits<std::int32_t>::max(), LogSource);
        StatsEntity& entity = stats_.CreateEntity();
        counter_.mark(entity);
        entity.AddInteger(value);
        // Reports the value as it stood at start. Later changes are not reported by this class; a
        // system that raises the counter has to send the new value itself, as the race count does.
        if (!counter_.userProperty.empty()) {
            analytics_.CreateFirebaseUserProperty(std::string(counter_.userProperty), std::to_string(value));
        }
    }
    using ReactiveSystem::Execute;

protected:
    // Checked again because an entity can lose its flag or integer between being collected and
    // being handled; Execute reads the integer without a further test.
    bool Filter(StatsEntity& entity) override { return counter_.flag.Matches(entity) && entity.hasInteger(); }
    void Execute(std::span<const Ref<StatsEntity>> counters) override {
        for (const Ref<StatsEntity>& counter : counters) {
            const std::int32_t value = counter->integer().value;
            // Thrown before Store, so the bad value never reaches the preferences. The exception
            // also ends the loop, leaving the remaining counters of this batch unstored.
            if (value < 0 && !counter_.negativeError.empty()) {
                throw std::logic_error(std::string(counter_.negativeError));
            }
            Store(value);
        }
    }
    // The one step a subclass replaces when its value must be written in another way; the check
    // for negative values stays in front of it.
    virtual void Store(std::int32_t value) { prefs_.SetInt(counter_.key, value); }

private:
    StatsContext& stats_;
    PrefsService& prefs_;
    AnalyticsService& analytics_;
    StoredCounter counter_;
};

// Stores what IncreaseOpenedChestCountSystem raises. It names no user property, so the loaded
// count is not reported at start.
class PersistOpenedChestsSystem final : public IntegerCounterPersistSystem {
public:
    PersistOpenedChestsSystem(Contexts& contexts, PrefsService& prefs, AnalyticsService& analytics)
        : IntegerCounterPersistSystem(contexts, prefs, analytics,
                                      {.flag = StatsMatcher::OpenedChests(),
                                       .mark = [](StatsEntity& entity) { entity.isOpenedChests(true); },
                                       .key = "opened_chests_count",
                                       .negativeError = "Opened chests count value can't be negative"}) {}
};

// Uses the plain form of the base: load, mark and store, with neither a report at start nor a
// check for negative values.
class VideoWatchedPersistSystem final : public IntegerCounterPersistSystem {
public:
    VideoWatchedPersistSystem(Contexts& contexts, PrefsService& prefs, AnalyticsService& analytics)
        : IntegerCounterPersistSystem(contexts, prefs, analytics,
                                      {.flag = StatsMatcher::VideoWatched(),
                                       .mark = [](StatsEntity& entity) { entity.isVideoWatched(true); },
                                       .key = "video_watched"}) {}
};

// The saved key and the user property have different names. Changing the key would make existing
// players start from 0 again, while changing the property affects just the reports.
class MissionsCompletedCountPersistSystem final : public IntegerCounterPersistSystem {
public:
    MissionsCompletedCountPersistSystem(Contexts& contexts, PrefsService& prefs, AnalyticsService& analytics)
        : IntegerCounterPersistSystem(contexts, prefs, analytics,
                                      {.flag = StatsMatcher::MissionsCompletedCount(),
                                       .mark = [](StatsEntity& entity) { entity.isMissionsCompletedCount(true); },
                                       .key = "missions_completed_count",
                                       .userProperty = "daily_missions_completed"}) {}
};

// Saved as car_jumps but reported as hangar_car_tap; the two names are independent and must each
// stay stable.
class CarJumpCountPersistSystem final : public IntegerCounterPersistSystem {
public:
    CarJumpCountPersistSystem(Contexts& contexts, PrefsService& prefs, AnalyticsService& analytics)
        : IntegerCounterPersistSystem(contexts, prefs, analytics,
                                      {.flag = StatsMatcher::CarJumpCount(),
                                       .mark = [](StatsEntity& entity) { entity.isCarJumpCount(true); },
                                       .key = "car_jumps",
                                       .userProperty = "hangar_car_tap"}) {}
};

// Same arrangement as the car jumps: character_dance is the saved key, hangar_pers_tap the
// reported name.
class CharacterDanceCountPersistSystem final : public IntegerCounterPersistSystem {
public:
    CharacterDanceCountPersistSystem(Contexts& contexts, PrefsService& prefs, AnalyticsService& analytics)
        : IntegerCounterPersistSystem(contexts, prefs, analytics,
                                      {.flag = StatsMatcher::CharacterDanceCount(),
                                       .mark = [](StatsEntity& entity) { entity.isCharacterDanceCount(true); },
                                       .key = "character_dance",
                                       .userProperty = "hangar_pers_tap"}) {}
};

// The race count hears every counter's value and stores only its own, through the prefs service, which tells the
// advertising module of the new count.
class RaceCountPersistSystem final : public IntegerCounterPersistSystem {
public:
    RaceCountPersistSystem(Contexts& contexts, PrefsService& prefs, AnalyticsService& analytics)
        : IntegerCounterPersistSystem(contexts, prefs, analytics,
                                      {.flag = StatsMatcher::RaceCount(),
                                       .mark = [](StatsEntity& entity) { entity.isRaceCount(true); },
                                       .key = PrefsService::RaceCount,
                                       .userProperty = "matches_count",
                                       .negativeError = "Race count value can't be negative"},
                                      StatsMatcher::Integer()),
          prefs_(prefs) {}

protected:
    // Initialize in the base still reads under the counter's key, so SetRaceCount has to write
    // that same key or the count would not survive a restart.
    void Store(std::int32_t value) override { prefs_.SetRaceCount(value); }

private:
    // The base keeps its own reference private, so a subclass that needs the preferences holds
    // another one to the same service.
    PrefsService& prefs_;
};

class FirstPlaceRaceCountPersistSystem final : public IntegerCounterPersistSystem {
public:
    FirstPlaceRaceCountPersistSystem(Contexts& contexts, PrefsService& prefs, AnalyticsService& analytics)
        : IntegerCounterPersistSystem(contexts, prefs, analytics,
                                      {.flag = StatsMatcher::FirstPlaceRaceCount(),
                                       .mark = [](StatsEntity& entity) { entity.isFirstPlaceRaceCount(true); },
                                       .key = "first_place_race_count"}),
          prefs_(prefs) {}

    // Counted only until the rate-us prompt has first shown.
    void Initialize() override {
        // Once the key exists no entity is made at start. The stored total then stays as it was,
        // and code looking the counter up gets null.
        if (!prefs_.HasKey(RateService::RateUsFirstTimeShowedKey)) IntegerCounterPersistSystem::Initialize();
    }

private:
    PrefsService& prefs_;
};

// The day rule: after the prompt's first showing, first places count by the day, and the day turns only at a start.
class FirstPlaceRaceCountInDayPersistSystem final : public IntegerCounterPersistSystem {
public:
    FirstPlaceRaceCountInDayPersistSystem(Contexts& contexts, PrefsService& prefs, AnalyticsService& analytics)
        : IntegerCounterPersistSystem(contexts, prefs, analytics,
                                      {.flag = StatsMatcher::FirstPlaceRaceCountInDay(),
                                       .mark = [](StatsEntity& entity) { entity.isFirstPlaceRaceCountInDay(true); },
                                       .key = "first_place_race_count_in_day"}),
          prefs_(prefs) {}

    void Initialize() override {
        // With either condition unmet no entity is made, so first places are not counted by the
        // day in this session. The days-in-game value must already have been brought up to date in
        // this start, or the first day back would still read as 0.
        if (!ReadSavedFlag(prefs_, RateService::RateUsFirstTimeShowedKey, false, LogSource) ||
            ReadSavedCount(prefs_, DaysInGameKey, LogSource) <= 0)
            return;
        const DateTime today = DayOf(LocalNow());
        // Seeding with the first launch day makes the first pass look like a turned day. With a
        // first launch on the 3rd and today the 5th, the difference is 2, so the count starts from
        // 0 and the date becomes the 5th. A second start on the 5th gives 0 and takes the same-day
        // branch.
        if (!prefs_.HasKey(FirstPlaceInDayDateKey)) {
            prefs_.SetDate(FirstPlaceInDayDateKey, FirstLaunchDay(prefs_, today));
        }
        // Same day, or a clock moved back: the saved count is resumed, unless a latest-show date
        // is present. That key is deleted when the day turns, so its presence means it was written
        // since then, and no counter is made for the rest of that day.
        if (WholeDaysBetween(ReadSavedDate(prefs_, FirstPlaceInDayDateKey, today, LogSource), today) < 1) {
            if (!prefs_.HasKey(RateService::RateUsLatestShowDateKey)) IntegerCounterPersistSystem::Initialize();
            return;
        }
        // Must come before the base Initialize, which reads this key; in the other order the
        // previous day's count would be loaded into the entity. The literal has to match the key
        // given in the constructor.
        prefs_.SetInt("first_place_race_count_in_day", 0);
        IntegerCounterPersistSystem::Initialize();
        // Removing the key lets later starts on the same day resume the counter through the branch
        // above.
        prefs_.DeleteKey(RateService::RateUsLatestShowDateKey);
        // Moves the reference day forward, so the next start today sees a difference of 0 and
        // doesn't reset the count again.
        prefs_.SetDate(FirstPlaceInDayDateKey, today);
    }

private:
    PrefsService& prefs_;
};

// The three spend totals, made in the order coins, gems, gears; each change of one is stored as 64-bit text.
class CurrencySpendPersistSystem final : public engine::ecs::ReactiveSystem<StatsEntity> {
public:
    CurrencySpendPersistSystem(Contexts& contexts, PrefsService& prefs)
        : ReactiveSystem(contexts.stats->CreateCollector(
              {Matcher::AllOf({StatsMatcher::Long()})
                   .WithAnyOf({StatsMatcher::CoinsSpend(), StatsMatcher::GemsSpend(), StatsMatcher::GearsSpend()})
                   .Added()})),
          stats_(*contexts.stats),
          prefs_(prefs) {}

    // For each currency the flag comes first: setting it on the context creates the entity, and
    // Saved then picks the stored key by that flag. Reading before flagging would find no entity.
    void Initialize() override {
        stats_.isCoinsSpend(true);
        stats_.coinsSpendEntity()->AddLong(Saved(*stats_.coinsSpendEntity()));
        stats_.isGemsSpend(true);
        stats_.gemsSpendEntity()->AddLong(Saved(*stats_.gemsSpendEntity()));
        stats_.isGearsSpend(true);
        stats_.gearsSpendEntity()->AddLong(Saved(*stats_.gearsSpendEntity()));
    }
    using ReactiveSystem::Execute;

    // A total spent is never below nothing.
    std::int64_t Saved(const StatsEntity& total) {
        return ReadSavedLong(prefs_, KeyOf(total), 0, 0, std::numeric_limits<std::int64_t>::max(), LogSource);
    }
    // The stored key of a spend total, which is also the name of its user property.
    static std::string_view KeyOf(const StatsEntity& total) {
        // Whatever is not flagged as coins or gems falls through to gears, so callers must pass
        // one of the three totals. Since the same string serves as preference key and property
        // name, changing it affects both.
        if (total.isCoinsSpend()) return "total_spend_coins";
        if (total.isGemsSpend()) return "total_spend_gems";
        return "total_spend_gears";
    }

protected:
    bool Filter(StatsEntity& entity) override {
        // Guarantees what Execute relies on: a long to read, and one of the three flags, without
        // which KeyOf would answer with the gears key.
        return entity.hasLong() && (entity.isCoinsSpend() || entity.isGemsSpend() || entity.isGearsSpend());
    }
    void Execute(std::span<const Ref<StatsEntity>> totals) override {
        for (const Ref<StatsEntity>& total : totals) prefs_.SetLong(KeyOf(*total), total->longValue().value);
    }

private:
    StatsContext& stats_;
    PrefsService& prefs_;
};

// ---- Raising the counters ----

// The chest of the rewards screen goes once opened; the tutorial's chests count too.
class IncreaseOpenedChestCountSystem final : public engine::ecs::ReactiveSystem<ChestEntity> {
public:
    explicit IncreaseOpenedChestCountSystem(Contexts& contexts)
        : ReactiveSystem(contexts.chest->CreateCollector({ChestMatcher::RewardChest().Removed()})),
          stats_(*contexts.stats) {}

protected:
    // A chest that has its reward mark again by the time the batch is handled doesn't count as
    // opened.
    bool Filter(ChestEntity& entity) override { return !entity.isRewardChest(); }
    void Execute(std::span<const Ref<ChestEntity>> chests) override {
        StatsEntity* opened = stats_.openedChestsEntity();
        if (opened == nullptr) return;
        // Adds the whole batch in one replacement: 5 stored and 3 chests gone together give 8,
        // with a single change for the persist system to save.
        opened->ReplaceInteger(opened->integer().value + static_cast<std::int32_t>(chests.size()));
    }

private:
    StatsContext& stats_;
};

// Each amount spent by the currency protocol adds to its currency's total once, before the analytics take the
// record away later in the frame.
class IncreaseCurrencySpendSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    IncreaseCurrencySpendSystem(Contexts& contexts, AnalyticsService& analytics)
        : ReactiveSystem(contexts.meta->CreateCollector(
              {Matcher::AllOf({MetaMatcher::AnalyticsCurrencySpend()})
                   .WithAnyOf({MetaMatcher::Coins(), MetaMatcher::Gems(), MetaMatcher::Gears(), MetaMatcher::Long()})
                   .Added()})),
          stats_(*contexts.stats),
          analytics_(analytics) {}

protected:
    // The collector is satisfied by any one of the four parts beside the spend record. Here both a
    // long and a currency flag are required, which is what makes the last choice in Execute mean
    // gears.
    bool Filter(MetaEntity& entity) override {
        return entity.hasAnalyticsCurrencySpend() && entity.hasLong() &&
               (entity.isCoins() || entity.isGems() || entity.isGears());
    }
    void Execute(std::span<const Ref<MetaEntity>> balances) override {
        for (const Ref<MetaEntity>& balance : balances) {
            StatsEntity* total = balance->isCoins()  ? stats_.coinsSpendEntity()
                                 : balance->isGems() ? stats_.gemsSpendEntity()
                                                     : stats_.gearsSpendEntity();
            // The totals are created by CurrencySpendPersistSystem at start; before that an amount
            // is skipped.
            if (total == nullptr) continue;
            // The amount comes from the spend record, not from the balance's own long. A coins
            // total of 1200 and a spent amount of 300 give 1500, which is reported as
            // total_spend_coins and, through ReplaceLong, heard by the persist system.
            const std::int64_t sum = total->longValue().value + balance->analyticsCurrencySpend().spentAmountValue;
            total->ReplaceLong(sum);
            analytics_.CreateFirebaseUserProperty(std::string(CurrencySpendPersistSystem::KeyOf(*total)),
                                                  std::to_string(sum));
        }
    }

private:
    StatsContext& stats_;
    AnalyticsService& analytics_;
};

// The finish of the player's record, heard once however many records a step sets.
class PlayerFinishSystem : public engine::ecs::ReactiveSystem<GameEntity> {
protected:
    explicit PlayerFinishSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::Place().Added()})), contexts_(contexts) {}

    // Accepts any finishing place; subclasses that care about winning override it with
    // IsFirstPlace.
    bool Filter(GameEntity& entity) override { return IsPlayerRecord(entity); }
    // A won race: first place, and not as the one car of a pursuit that the police caught.
    static bool IsFirstPlace(const GameEntity& entity) {
        // The record check comes first because place may be read only when it is present. A record
        // without a race result still counts as won; first place with PlayerDestroyed does not.
        return IsPlayerRecord(entity) && entity.place().value == 1 &&
               !(entity.hasRaceResult() && entity.raceResult().type == RaceResultType::PlayerDestroyed);
    }

    Contexts& contexts_;
};

class IncreaseRaceCountSystem final : public PlayerFinishSystem {
public:
    IncreaseRaceCountSystem(Contexts& contexts, AnalyticsService& analytics)
        : PlayerFinishSystem(contexts), analytics_(analytics) {}

protected:
    // The batch is ignored on purpose: one finish adds one race, even if several records pass the
    // filter together. Races of the tutorial and races not won count too.
    void Execute(std::span<const Ref<GameEntity>>) override {
        StatsEntity* races = contexts_.stats->raceCountEntity();
        if (races == nullptr) return;
        const std::int32_t count = races->integer().value + 1;
        // Changes the entity and leaves the saving to RaceCountPersistSystem, which hears the
        // replacement.
        races->ReplaceInteger(count);
        analytics_.CreateFirebaseUserProperty("matches_count", std::to_string(count));
        // Going from 6 to 7 sends matches_count_7; going from 7 to 8 updates just the user
        // property.
        if (Listed(MatchesCountForEvent, count)) {
            analytics_.CreateAppsflyerEvent("matches_count_" + std::to_string(count), "");
        }
    }

private:
    AnalyticsService& analytics_;
};

class IncreaseFirstPlaceRaceCountSystem final : public PlayerFinishSystem {
public:
    IncreaseFirstPlaceRaceCountSystem(Contexts& contexts, PrefsService& prefs)
        : PlayerFinishSystem(contexts), prefs_(prefs) {}

protected:
    // The tutorial is looked up when the batch is handled, not when the place was set, so it must
    // still be present at that moment for its race to be left out.
    bool Filter(GameEntity& entity) override { return IsFirstPlace(entity) && !IsTutorialRunning(contexts_); }
    void Execute(std::span<const Ref<GameEntity>>) override {
        // The prompt's key picks the counter, matching the rules by which the two persist systems
        // create them. If the key appears during a session, the day counter may not exist yet, and
        // first places then go uncounted until a start creates it.
        StatsEntity* counter = prefs_.HasKey(RateService::RateUsFirstTimeShowedKey)
                                   ? contexts_.stats->firstPlaceRaceCountInDayEntity()
                                   : contexts_.stats->firstPlaceRaceCountEntity();
        if (counter != nullptr) counter->ReplaceInteger(counter->integer().value + 1);
    }

private:
    PrefsService& prefs_;
};

// Unlike the other finish counters this one has no stats entity: each win is read from and written
// to the preferences directly. Wins in the tutorial are included.
class IncreaseWinCountSystem final : public PlayerFinishSystem {
public:
    IncreaseWinCountSystem(Contexts& contexts, PrefsService& prefs) : PlayerFinishSystem(contexts), prefs_(prefs) {}

protected:
    bool Filter(GameEntity& entity) override { return IsFirstPlace(entity); }
    void Execute(std::span<const Ref<GameEntity>>) override {
        // The upper limit for the value read is one below the 32-bit maximum, so adding 1 can't
        // overflow.
        prefs_.SetInt(GameService::WinPlayerCountKey,
                      ReadSavedInt(prefs_, GameService::WinPlayerCountKey, 0, 0,
                                   std::numeric_limits<std::int32_t>::max() - 1, LogSource) +
                          1);
    }

private:
    PrefsService& prefs_;
};

// A car destroyed in the race, not the player's.
class RivalDestroyedSystem : public engine::ecs::ReactiveSystem<CarEntity> {
protected:
    explicit RivalDestroyedSystem(Contexts& contexts)
        : ReactiveSystem(
              contexts.car->CreateCollector({Matcher::AllOf({CarMatcher::Destroyed(), CarMatcher::Car()}).Added()})),
          contexts_(contexts) {}

    bool Filter(CarEntity& entity) override { return entity.isDestroyed() && entity.hasCar() && !entity.isPlayer(); }
    // Adds a whole batch at once: 3 counted and 2 wrecks together give 5. A null counter is
    // normal, for example the cops' one outside a pursuit, and is passed over.
    static void Raise(StatsEntity* counter, std::size_t by) {
        if (counter != nullptr) counter->ReplaceInteger(counter->integer().value + static_cast<std::int32_t>(by));
    }

    Contexts& contexts_;
};

class IncreaseCopsDestroyedSystem final : public RivalDestroyedSystem {
public:
    explicit IncreaseCopsDestroyedSystem(Contexts& contexts) : RivalDestroyedSystem(contexts) {}

protected:
    // Narrows the base rule to police cars in a pursuit, the same mode under which the counter is
    // created. The mode is read when the batch is handled, so the race entity must still be active
    // then.
    bool Filter(CarEntity& entity) override {
        return RivalDestroyedSystem::Filter(entity) && entity.car().type == CarType::Police &&
               ActiveRaceMode(contexts_) == GameMode::Pursuit;
    }
    void Execute(std::span<const Ref<CarEntity>> cops) override {
        Raise(contexts_.stats->copsDestroyedEntity(), cops.size());
    }
};

// Keeps the base filter, so every destroyed car but the player's counts, police included: one
// police car wrecked in a pursuit raises both this counter and the cops' one.
class IncreaseBotsDestroyedSystem final : public RivalDestroyedSystem {
public:
    explicit IncreaseBotsDestroyedSystem(Contexts& contexts) : RivalDestroyedSystem(contexts) {}

protected:
    void Execute(std::span<const Ref<CarEntity>> bots) override {
        Raise(contexts_.stats->botsDestroyedEntity(), bots.size());
    }
};

// ---- Once a start ----

// Reports the first and second day back after the first launch, once each, to attribution; the first hours after
// the first launch count as its day whatever the calendar says.
class RetentionPersistSystem final : public engine::ecs::System {
public:
    RetentionPersistSystem(PrefsService& prefs, AnalyticsService& analytics) : prefs_(prefs), analytics_(analytics) {}

    void Initialize() override {
        if (ReadSavedFlag(prefs_, RetentionEventsLoggedKey, false, LogSource)) return;
        const DateTime now = LocalNow();
        DateTime firstDay = DayOf(now);
        DateTime firstTime = now;
        // Both keys are needed. If either is missing, both are written anew from the current
        // moment, so the day and the time always describe the same launch.
        if (prefs_.HasKey(FirstLaunchDayKey) && prefs_.HasKey(FirstLaunchTimeKey)) {
            firstDay = ReadSavedDate(prefs_, FirstLaunchDayKey, firstDay, LogSource);
            firstTime = ReadSavedDate(prefs_, FirstLaunchTimeKey, firstTime, LogSource);
        } else {
            prefs_.SetDate(FirstLaunchDayKey, firstDay);
            prefs_.SetDate(FirstLaunchTimeKey, firstTime);
        }
        // The limit is 4 hours, or 14400 seconds, and must be exceeded. After a first launch at
        // 22:00, a start at 01:00 is 10800 seconds later, so days is 0 and nothing is sent. A
        // start at noon is 14 hours later and counts as day 1.
        const bool pastFirstHours =
            now.ticks() - firstTime.ticks() > FirstDateHoursOffset * 3600 * DateTime::kTicksPerSecond;
        const int days = pastFirstHours ? WholeDaysBetween(firstDay, now) : 0;
        // The saved days in game still hold the value from the previous start, because
        // DaysInGamePersistSystem runs later. Equality means that day was already recorded, so a
        // second start on day 1 sends nothing. Run after that system, this test would match each
        // time and no event would go out.
        if (!Listed(RetentionNumbers, days) || days == ReadSavedCount(prefs_, DaysInGameKey, LogSource)) return;
        analytics_.CreateAppsflyerEvent("retention_" + std::to_string(days), "");
        // Only the day-2 event closes the reporting. A player who skips day 2 keeps the flag
        // unset, and each later start goes through the checks without sending anything.
        if (days == RetentionNumbers.back()) prefs_.SetBool(RetentionEventsLoggedKey, true);
    }

private:
    PrefsService& prefs_;
    AnalyticsService& analytics_;
};

class DaysInGamePersistSystem final : public engine::ecs::System {
public:
    explicit DaysInGamePersistSystem(PrefsService& prefs) : prefs_(prefs) {}

    void Initialize() override {
        const DateTime today = DayOf(LocalNow());
        // Counts calendar days without the allowance for the first hours that the retention report
        // makes.
        const int days = WholeDaysBetween(FirstLaunchDay(prefs_, today), today);
        // The key test makes sure a value is written on the very first day, when days is 0.
        // Otherwise a write happens just when the number changed, which includes falling back
        // after the clock was moved.
        if (!prefs_.HasKey(DaysInGameKey) || ReadSavedCount(prefs_, DaysInGameKey, LogSource) != days) {
            prefs_.SetInt(DaysInGameKey, days);
        }
    }

private:
    PrefsService& prefs_;
};

class SessionsCountPersistSystem final : public engine::ecs::System {
public:
    // The services are dereferenced at once and kept as references, so they must exist before this
    // system is built and outlive it.
    SessionsCountPersistSystem(Contexts& contexts, Services& services)
        : stats_(*contexts.stats),
          prefs_(*services.prefsService()),
          analytics_(*services.analyticsService()),
          internet_(*services.internetService()),
          time_(*services.timeService()) {}

    void Initialize() override {
        // The increment is saved inside this call, so the entity made below serves as a readable
        // copy and needs no persist system.
        const std::int32_t sessions = IncrementSavedCount(prefs_, SessionsCountKey, LogSource);
        stats_.isSessionsCount(true);
        stats_.sessionsCountEntity()->AddInteger(sessions);
        analytics_.CreateFirebaseUserProperty(std::string(SessionsCountKey), std::to_string(sessions));
        // The 10th start sends sessions_count_10; the 11th sends just the user property and the
        // session event.
        if (Listed(SessionsCountForEvent, sessions)) {
            analytics_.CreateAppsflyerEvent("sessions_count_" + std::to_string(sessions), "");
        }
        analytics_.CreateFirebaseEvent(
            "session_start", {{"sec_game_load", time_.GameTime()},
                              {"type", std::string(internet_.IsInternetAvailable() ? "internet" : "nointernet")}});
    }

private:
    StatsContext& stats_;
    PrefsService& prefs_;
    AnalyticsService& analytics_;
    InternetService& internet_;
    ITimeService& time_;
};

// ---- The match's own counters ----

// A match begins with counters of its own: those of a match before it that did not end in the main hangar (a race
// started again from the rewards screen or the map) are gone first, so that each counter stays the only one.
class CreateInMatchStatsSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    CreateInMatchStatsSystem(Contexts& contexts, StatsService& stats)
        : ReactiveSystem(
              contexts.car->CreateCollector({Matcher::AllOf({CarMatcher::Car(), CarMatcher::Player()}).Added()})),
          contexts_(contexts),
          stats_(stats),
          inMatch_(contexts.stats->GetGroup(StatsMatcher::InMatchStats())) {}

protected:
    bool Filter(CarEntity& entity) override { return entity.hasCar() && entity.isPlayer(); }
    void Execute(std::span<const Ref<CarEntity>> players) override {
        // Destroyed at once, not merely marked, since the new counters are created in this same
        // call and lookups expect one of each. The entities are first copied into the buffer, so
        // destroying them doesn't disturb the sequence being walked.
        for (const Ref<StatsEntity>& counter : inMatch_.GetEntities(buffer_)) counter->Destroy();
        // Clearing drops the references to the destroyed entities while keeping the vector's
        // storage for the next match.
        buffer_.clear();
        for (std::size_t i = 0; i < players.size(); ++i) {
            stats_.CreateCardsUsedEntity();
            stats_.CreateBotsDestroyedEntity();
            // Without this entity, destroyed police are not counted as cops. The race and its mode
            // must therefore be set before the player's car is handled.
            if (ActiveRaceMode(contexts_) == GameMode::Pursuit) stats_.CreateCopsDestroyedEntity();
        }
    }

private:
    Contexts& contexts_;
    StatsService& stats_;
    engine::ecs::Group<StatsEntity>& inMatch_;
    std::vector<Ref<StatsEntity>> buffer_;
};

class GameStateEnteredSystem : public engine::ecs::ReactiveSystem<GameEntity> {
protected:
    GameStateEnteredSystem(Contexts& contexts, GameState state)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GameState().Added()})),
          stats_(*contexts.stats),
          state_(state) {}

    // Compares the state at the time of handling: a state entered and left again before this
    // system runs is not heard.
    bool Filter(GameEntity& entity) override { return entity.hasGameState() && entity.gameState().state == state_; }

    StatsContext& stats_;
    // Scratch space for subclasses, refilled by each GetEntities call and cleared afterwards so
    // that no reference to a counter lingers.
    std::vector<Ref<StatsEntity>> buffer_;

private:
    GameState state_;
};

// A race in which the player used no card is reported at its result.
class SendInMatchStatsEventsSystem final : public GameStateEnteredSystem {
public:
    SendInMatchStatsEventsSystem(Contexts& contexts, AnalyticsService& analytics)
        : GameStateEnteredSystem(contexts, GameState::Result),
          cardsUsed_(contexts.stats->GetGroup(StatsMatcher::CardsInMatchUsed())),
          analytics_(analytics) {}

protected:
    void Execute(std::span<const Ref<GameEntity>>) override {
        for (const Ref<StatsEntity>& counter : cardsUsed_.GetEntities(buffer_)) {
            // Needs an existing counter at 0 or below; when the match counters were never created,
            // the loop is empty and no event is sent.
            if (counter->cardsInMatchUsed().value <= 0) analytics_.CreateFirebaseEvent("no_cards_used");
        }
        buffer_.clear();
    }

private:
    engine::ecs::Group<StatsEntity>& cardsUsed_;
    AnalyticsService& analytics_;
};

// The match's counters go when the player is back in the main hangar.
class DestroyInMatchStatsSystem final : public GameStateEnteredSystem {
public:
    explicit DestroyInMatchStatsSystem(Contexts& contexts)
        : GameStateEnteredSystem(contexts, GameState::HangarMain),
          inMatch_(contexts.stats->GetGroup(StatsMatcher::InMatchStats())) {}

protected:
    void Execute(std::span<const Ref<GameEntity>>) override {
        // Sets the destroyed mark instead of calling Destroy: nothing is created right afterwards
        // here, so the entities need not vanish within this call.
        for (const Ref<StatsEntity>& counter : inMatch_.GetEntities(buffer_)) counter->isDestroyed(true);
        buffer_.clear();
    }

private:
    engine::ecs::Group<StatsEntity>& inMatch_;
};

}  // namespace

// Groups the two first-place counters. Both look at the rate-us keys in Initialize, and the daily
// one also reads the days in game, so this feature belongs after DaysInGamePersistSystem.
RateSystems::RateSystems(Contexts& contexts, Services& services) : Feature("RateSystems") {
    PrefsService& prefs = *services.prefsService();
    AnalyticsService& analytics = *services.analyticsService();
    Add<FirstPlaceRaceCountPersistSystem>(contexts, prefs, analytics);
    Add<FirstPlaceRaceCountInDayPersistSystem>(contexts, prefs, analytics);
}

StatsSystems::StatsSystems(Contexts& contexts, Services& services) : Feature("StatsSystems") {
    PrefsService& prefs = *services.prefsService();
    AnalyticsService& analytics = *services.analyticsService();
    // Each raising system stands before the one that stores its counter, so a change is saved in
    // the same pass and not a pass later.
    Add<IncreaseOpenedChestCountSystem>(contexts);
    Add<PersistOpenedChestsSystem>(contexts, prefs, analytics);
    Add<IncreaseCurrencySpendSystem>(contexts, analytics);
    Add<CurrencySpendPersistSystem>(contexts, prefs);
    Add<VideoWatchedPersistSystem>(contexts, prefs, analytics);
    Add<MissionsCompletedCountPersistSystem>(contexts, prefs, analytics);
    Add<CarJumpCountPersistSystem>(contexts, prefs, analytics);
    Add<CharacterDanceCountPersistSystem>(contexts, prefs, analytics);
    Add<RaceCountPersistSystem>(contexts, prefs, analytics);
    // These three must keep their order: retention compares with the days saved at the previous
    // start, the next system overwrites them, and the rate counters then need the new number.
    Add<RetentionPersistSystem>(prefs, analytics);
    Add<DaysInGamePersistSystem>(prefs);
    Add<RateSystems>(contexts, services);
    Add<SessionsCountPersistSystem>(contexts, services);
    // Comes before the two systems that remove match counters, so the cards counter is still there
    // when the result is reported.
    Add<SendInMatchStatsEventsSystem>(contexts, analytics);
    Add<CreateInMatchStatsSystem>(contexts, *services.statsService());
    Add<DestroyInMatchStatsSystem>(contexts);
}

// The class is local to this translation unit, so callers get it through this function, own the
// result and choose where it runs. It counts nothing until RaceCountPersistSystem has created its
// entity.
std::unique_ptr<engine::ecs::System> CreateIncreaseRaceCountSystem(Contexts& contexts, Services& services) {
    return std::make_unique<IncreaseRaceCountSystem>(contexts, *services.analyticsService());
}

// Takes the preferences to choose between the total and the daily counter; both are created, when
// due, by RateSystems.
std::unique_ptr<engine::ecs::System> CreateIncreaseFirstPlaceRaceCountSystem(Contexts& contexts, Services& services) {
    return std::make_unique<IncreaseFirstPlaceRaceCountSystem>(contexts, *services.prefsService());
}

// Depends on the preferences alone for its count, so it works whether or not the stats entities
// have been created.
std::unique_ptr<engine::ecs::System> CreateIncreaseWinCountSystem(Contexts& contexts, Services& services) {
    return std::make_unique<IncreaseWinCountSystem>(contexts, *services.prefsService());
}

// Has an effect in a pursuit, after CreateInMatchStatsSystem has made the match's counters.
std::unique_ptr<engine::ecs::System> CreateIncreaseCopsDestroyedSystem(Contexts& contexts) {
    return std::make_unique<IncreaseCopsDestroyedSystem>(contexts);
}

// Needs the counter that is created for every match whatever its mode, so it also counts outside
// pursuits.
std::unique_ptr<engine::ecs::System> CreateIncreaseBotsDestroyedSystem(Contexts& contexts) {
    return std::make_unique<IncreaseBotsDestroyedSystem>(contexts);
}

}  // namespace game
