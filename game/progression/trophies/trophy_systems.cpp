/*
 * Counts what the player does into the trophies and marks those that reach their target. A counter
 * listens for a component on an entity, its Filter picks the events that matter, and Execute adds
 * to TrophyStorage and shows the new progress on the trophies still in progress. Showing it
 * replaces the quantity, which TrophyQuantityFinishSystem collects to set the finished flag, and
 * that flag takes the trophy out of the counters' groups. For seven groups TrophySystems only
 * makes the trophies; their counters come from the factories at the end, for the race's features
 * to run.
 */
#include "game/progression/trophies/trophy_systems.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/analytics/analytics_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/services.h"
#include "game/model/ability.h"
#include "game/model/ability_families.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/pursuit.h"
#include "game/model/trophy.h"
#include "game/progression/trophies/trophy_service.h"
#include "game/types/ability_result_type.h"
#include "game/types/game_mode.h"
#include "game/types/race_result_type.h"
#include "game/types/race_win_mode_flags.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

template <class T>
T Clamp(T value, T low, T high) {
    return value < low ? low : (value > high ? high : value);
}

// Progress toward the trophy's target from its stored count, never past the target.
void ShowCount(TrophyEntity& trophy, int stored) {
    // The target stays the one the stage gave; only the progress changes, so 12 stored against 10
    // shows 10 of 10.
    const int target = trophy.quantity().maxValue;
    trophy.ReplaceQuantity(Clamp(stored, 0, target), target);
}
void ShowAmount(TrophyEntity& trophy, float stored) {
    const float target = trophy.quantityFloat().maxValue;
    trophy.ReplaceQuantityFloat(Clamp(stored, 0.0f, target), target);
}

// The trophies of a group that still count: neither finished nor claimed.
class InProgressTrophies {
public:
    // Group membership follows the flags, so a trophy marked finished drops out by itself and
    // comes back once ClaimTrophy clears the flag for the next stage.
    InProgressTrophies(Contexts& contexts, std::initializer_list<Matcher> components)
        : group_(contexts.trophy->GetGroup(
              Matcher::AllOf(components).NoneOf({TrophyMatcher::Finished(), TrophyMatcher::Claimed()}))) {}

    template <class F>
    void ForEach(F each) {
        // Works on a list taken beforehand, since the callbacks replace components of the very
        // entities being walked. The list is one buffer, so a callback must not start another
        // ForEach on the same object. Clearing it afterwards lets go of the references and keeps
        // the capacity.
        for (const Ref<TrophyEntity>& trophy : group_.GetEntities(buffer_)) each(*trophy);
        buffer_.clear();
    }

private:
    engine::ecs::Group<TrophyEntity>& group_;
    std::vector<Ref<TrophyEntity>> buffer_;
};

// The reference is tested first, so an ability or hit whose handler is empty counts as not the
// player's.
bool IsPlayersCar(const Ref<CarEntity>& car) { return car && car->isPlayer(); }

// Counts one of the player's cards into each trophy in progress whose cards hold it: `cardsOf` reads a trophy's cards,
// and `increase` adds one to the count that `storage` keeps under the trophy's name.
template <class CardsOf, class Storage>
void CountCardIntoTrophies(InProgressTrophies& inProgress, CardType card, CardsOf cardsOf, Storage& storage,
                           void (Storage::*increase)(const std::string&)) {
    inProgress.ForEach([&](TrophyEntity& trophy) {
        const auto& cards = cardsOf(trophy);
        // A card listed twice in a trophy still counts once, as only its presence is asked.
        if (std::ranges::find(cards, card) == cards.end()) return;
        (storage.*increase)(trophy.name().value);
        // One more than shown rather than a fresh read: the shown value was filled from the same
        // stored count, so the two go up together until the target holds the shown one.
        ShowCount(trophy, trophy.quantity().value + 1);
    });
}

GameEntity* ActiveRace(const Contexts& contexts) { return contexts.game->activeRaceEntity(); }

// Without a race, or with one that has no mode, the answer is None, so a filter that asks for a
// particular mode lets nothing through.
GameMode ActiveRaceMode(const Contexts& contexts) {
    const GameEntity* race = ActiveRace(contexts);
    return race != nullptr && race->hasGameMode() ? race->gameMode().value : GameMode::None;
}

// The group whose stages are assets of this type.
template <class Data>
constexpr const char* GroupOf = decltype(Data::stage)::Group;

// Makes the trophies of one group when the common features start.
template <class Data>
class TrophyCreateSystem final : public engine::ecs::System {
public:
    explicit TrophyCreateSystem(TrophyService& trophies) : trophies_(trophies) {}
    // Makes new entities at each call, so it belongs to the start alone: a second run would give a
    // line two trophies that count under one name.
    void Initialize() override { trophies_.InitializeNewTrophyData<Data>(GroupOf<Data>); }

private:
    TrophyService& trophies_;
};

using AbilityUseTrophyCreateSystem = TrophyCreateSystem<AbilityUseTrophyData>;
using HealingTrophyCreateSystem = TrophyCreateSystem<HealingTrophyData>;
using EnergyUseTrophyCreateSystem = TrophyCreateSystem<EnergyUseTrophyData>;
using GetDamageTrophyCreateSystem = TrophyCreateSystem<GetDamageTrophyData>;
using AbilitySuccessTrophyCreateSystem = TrophyCreateSystem<AbilitySuccessTrophyData>;
using AbsorbDamageTrophyCreateSystem = TrophyCreateSystem<AbsorbDamageTrophyData>;
using KillTrophyCreateSystem = TrophyCreateSystem<KillTrophyData>;

// A group's counter that also makes the group's trophies at start.
template <class E, class Data>
class TrophyCountSystem : public engine::ecs::ReactiveSystem<E> {
public:
    // The derived counters inherit this instead of having their trophies made by a system apart;
    // one that overrides it has to call it, or it would have no trophies to count into.
    void Initialize() override { trophies_.InitializeNewTrophyData<Data>(GroupOf<Data>); }

protected:
    TrophyCountSystem(std::unique_ptr<engine::ecs::Collector<E>> collector, Contexts& contexts, TrophyService& trophies,
                      std::initializer_list<Matcher> components)
        : engine::ecs::ReactiveSystem<E>(std::move(collector)),
          contexts_(contexts),
          trophies_(trophies),
          inProgress_(contexts, components) {}

    TrophyStorage& Storage() { return trophies_.trophyStorage(); }

    Contexts& contexts_;
    TrophyService& trophies_;
    InProgressTrophies inProgress_;
};

// ---- The common feature's counters ----

class BossWinTrophySystem final : public TrophyCountSystem<GameEntity, BossWinTrophyData> {
public:
    BossWinTrophySystem(Contexts& contexts, TrophyService& trophies)
        : TrophyCountSystem(contexts.game->CreateCollector({GameMatcher::Place().Added()}), contexts, trophies,
                            {TrophyMatcher::BossWin(), TrophyMatcher::Quantity()}) {}

protected:
    bool Filter(GameEntity& entity) override {
        return ActiveRaceMode(contexts_) == GameMode::Boss && entity.hasPlace() && entity.place().value == 1 &&
               entity.isPlayer();
    }
    void Execute(std::span<const Ref<GameEntity>>) override {
        // Not null here: Filter passed only in Boss mode, and ActiveRaceMode answers Boss only
        // when there is a race.
        const GameEntity* race = ActiveRace(contexts_);
        if (!race->hasLevel()) return;
        const int level = race->level().value;
        inProgress_.ForEach([&](TrophyEntity& trophy) {
            // The record belongs to the level, not to the trophy's name: beating level 3 fills
            // only the trophies that ask for level 3 and leaves those for level 4 as they are.
            if (trophy.bossWin().level != level) return;
            Storage().bossWinTrophyStorage().SetBossDefeated(level);
            trophy.ReplaceQuantity(1, 1);
        });
    }
};

// Wins in a row outside pursuit races, which neither add to a streak nor end it.
class RaceWinStreakTrophySystem final : public TrophyCountSystem<GameEntity, RaceWinStreakTrophyData> {
public:
    RaceWinStreakTrophySystem(Contexts& contexts, TrophyService& trophies)
        : TrophyCountSystem(contexts.game->CreateCollector({GameMatcher::Place().Added()}), contexts, trophies,
                            {TrophyMatcher::RaceWinStreak(), TrophyMatcher::Quantity(), TrophyMatcher::Name()}) {}

protected:
    bool Filter(GameEntity& entity) override {
        const GameEntity* race = ActiveRace(contexts_);
        return entity.hasPlace() && entity.isPlayer() && race != nullptr && race->hasRaceData() &&
               ActiveRaceMode(contexts_) != GameMode::Pursuit;
    }
    void Execute(std::span<const Ref<GameEntity>> places) override {
        const PursuitEntity* wave = contexts_.pursuit->waveEntity();
        // First place is not enough when there is a pursuit wave and it has failed. Filter lets
        // only player entities through, so the front one is the player's.
        const bool lost = places.front()->place().value > 1 || (wave != nullptr && wave->isFailed());
        RaceWinStreakTrophyStorage& streaks = Storage().raceWinStreakTrophyStorage();
        inProgress_.ForEach([&](TrophyEntity& trophy) {
            if (lost) {
                streaks.ResetStreak(trophy.name().value);
            } else {
                streaks.IncreaseStreak(trophy.name().value);
            }
            // Read back after the change, so one line serves both ways: 2 of 3 becomes 3 of 3
            // after a win and 0 of 3 after a loss.
            ShowCount(trophy, streaks.GetStreak(trophy.name().value));
        });
    }
};

class RaceWinTrophySystem final : public TrophyCountSystem<GameEntity, RaceWinTrophyData> {
public:
    RaceWinTrophySystem(Contexts& contexts, TrophyService& trophies)
        : TrophyCountSystem(contexts.game->CreateCollector({GameMatcher::RaceResult().Added()}), contexts, trophies,
                            {TrophyMatcher::RaceWin(), TrophyMatcher::Quantity(), TrophyMatcher::Name()}) {}

protected:
    bool Filter(GameEntity& entity) override {
        // The car type is asked for here because Execute reads it without a check, for trophies
        // that want a win with one particular car.
        return entity.isPlayer() && entity.hasRaceResult() && entity.hasCarType() && ActiveRace(contexts_) != nullptr;
    }
    void Execute(std::span<const Ref<GameEntity>> results) override {
        const GameEntity& result = *results.front();
        // The last car left behind a rival that crossed the line first holds second place: it did not win.
        const bool won = result.hasPlace() && result.place().value == 1;
        const RaceResultType type = result.raceResult().type;
        // At most one of the two is set, as a result has one type, so a race adds at most one win
        // to a trophy. First place with AllBotsDestroyed gives EnemiesDestroyed; second place with
        // it keeps None and adds nothing.
        RaceWinModeFlags flags = RaceWinModeFlags::None;
        if (won && type == RaceResultType::FirstPlace) flags = RaceWinModeFlags::FinishPassed;
        if (won && type == RaceResultType::AllBotsDestroyed) flags = RaceWinModeFlags::EnemiesDestroyed;
        const GameMode mode = ActiveRaceMode(contexts_);
        RaceWinTrophyStorage& wins = Storage().raceWinTrophyStorage();
        inProgress_.ForEach([&](TrophyEntity& trophy) {
            // Car and mode are checked in the storage, trophy by trophy; one that the race does
            // not suit keeps its count, and the same progress is shown again.
            wins.IncreaseRaceWinCount(trophy, flags, result.carType().value, mode);
            ShowCount(trophy, wins.GetRaceWinCount(trophy.name().value));
        });
    }
};

// The league of the highest rank ever reached; the first league counts from the start.
class LeagueReachTrophySystem final : public TrophyCountSystem<MetaEntity, LeagueReachTrophyData> {
public:
    LeagueReachTrophySystem(Contexts& contexts, TrophyService& trophies)
        : TrophyCountSystem(contexts.meta->CreateCollector({MetaMatcher::Rank().Added(), MetaMatcher::Long().Added()}),
                            contexts, trophies, {TrophyMatcher::League(), TrophyMatcher::Quantity()}) {}

protected:
    bool Filter(MetaEntity& entity) override { return entity.isRank() && entity.hasLong(); }
    // The event is only the sign to look again: the number comes from the highest rank in the rank
    // service, not from the entity, so a fall in rank takes no progress away.
    void Execute(std::span<const Ref<MetaEntity>>) override {
        const int reached = Storage().leagueReachTrophyStorage().GetReachedLeague();
        inProgress_.ForEach([&](TrophyEntity& trophy) {
            const int target = trophy.quantity().maxValue;
            // The same bounds as when the stage was filled in. For a target of 4, a reached league
            // of 0 shows 1, 3 shows 3 and 6 shows 4.
            trophy.ReplaceQuantity(Clamp(reached, 1, target), target);
        });
    }
};

// A new wave after the first is one wave passed, and so is the last wave finished.
class PursuitWavesPassedTrophySystem final : public TrophyCountSystem<PursuitEntity, PursuitWavesPassedTrophyData> {
public:
    PursuitWavesPassedTrophySystem(Contexts& contexts, TrophyService& trophies)
        : TrophyCountSystem(contexts.pursuit->CreateCollector(
                                {PursuitMatcher::WaveNumber().Added(), PursuitMatcher::Finished().Added()}),
                            contexts, trophies,
                            {TrophyMatcher::PursuitWavesPassed(), TrophyMatcher::Quantity(), TrophyMatcher::Name()}) {}

protected:
    bool Filter(PursuitEntity& entity) override {
        // Starting wave 1 passes nothing. In a pursuit of three waves the numbers 2 and 3 count
        // one each and the finish one more, which makes 3; with a single wave the finish alone
        // counts 1.
        return entity.isWave() && entity.hasWaveNumber() && (entity.waveNumber().value > 1 || entity.isFinished());
    }
    void Execute(std::span<const Ref<PursuitEntity>>) override {
        PursuitWavesPassedTrophyStorage& waves = Storage().pursuitWavesPassedTrophyStorage();
        inProgress_.ForEach([&](TrophyEntity& trophy) {
            waves.IncreaseWavesPassed(trophy.name().value);
            ShowCount(trophy, waves.GetWavesPassed(trophy.name().value));
        });
    }
};

// The player finished behind every car still standing, when there is more than one.
class FinishAsLastTrophySystem final : public TrophyCountSystem<CarEntity, FinishAsLastTrophyData> {
public:
    FinishAsLastTrophySystem(Contexts& contexts, TrophyService& trophies)
        : TrophyCountSystem(contexts.car->CreateCollector({CarMatcher::Finished().Added()}), contexts, trophies,
                            {TrophyMatcher::FinishAsLast(), TrophyMatcher::Quantity(), TrophyMatcher::Name()}),
          placed_(contexts.car->GetGroup(
              Matcher::AllOf({CarMatcher::Car(), CarMatcher::Place()}).NoneOf({CarMatcher::Destroyed()}))) {}

protected:
    bool Filter(CarEntity& entity) override {
        const GameMode mode = ActiveRaceMode(contexts_);
        // Duel and Pursuit are left out, as is a finish outside a race.
        return entity.isFinished() && entity.hasCar() && entity.hasPlace() && entity.isPlayer() &&
               (mode == GameMode::Default || mode == GameMode::Online || mode == GameMode::Boss);
    }
    void Execute(std::span<const Ref<CarEntity>> cars) override {
        // Alone, the player would be first and last at once.
        if (placed_.count() == 1) return;
        // The largest place among the cars not destroyed, whatever gaps the destroyed ones leave:
        // with 1, 2 and 4 standing the player has to be fourth, and with the fourth of four
        // destroyed, third place is last.
        int last = std::numeric_limits<int>::min();
        placed_.ForEach([&](CarEntity& car) { last = std::max(last, car.place().value); });
        if (last != cars.front()->place().value) return;
        FinishAsLastTrophyStorage& finishes = Storage().finishAsLastTrophyStorage();
        inProgress_.ForEach([&](TrophyEntity& trophy) {
            finishes.IncreaseFinishes(trophy.name().value);
            ShowCount(trophy, finishes.GetFinishes(trophy.name().value));
        });
    }

private:
    engine::ecs::Group<CarEntity>& placed_;
};

class RocketUseTrophySystem final : public TrophyCountSystem<AbilityEntity, RocketUseTrophyData> {
public:
    RocketUseTrophySystem(Contexts& contexts, TrophyService& trophies)
        : TrophyCountSystem(contexts.ability->CreateCollector({AbilityFamily::Rockets().Added()}), contexts, trophies,
                            {TrophyMatcher::RocketUse(), TrophyMatcher::Quantity()}) {}

protected:
    bool Filter(AbilityEntity& entity) override {
        // Checked when the collected rockets are handled, since one may have lost its handler or
        // been destroyed after it was collected.
        return AbilityFamily::IsRocket(entity) && entity.hasHandler() && IsPlayersCar(entity.handler().value) &&
               !entity.isDestroyed();
    }
    void Execute(std::span<const Ref<AbilityEntity>> rockets) override {
        RocketUseTrophyStorage& counts = Storage().rocketUseTrophyStorage();
        // Rockets count one by one, so three handled together add 3 to the stored count of a
        // trophy in progress, whose shown progress stops at the target.
        for (std::size_t i = 0; i < rockets.size(); ++i) {
            inProgress_.ForEach([&](TrophyEntity& trophy) {
                counts.IncreaseRocketsCount(trophy.name().value);
                ShowCount(trophy, counts.GetRocketsCount(trophy.name().value));
            });
        }
    }
};

// The progress every counting trophy had when the race began, against which the return to the garage measures it.
class TrophyStartProgressSetSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit TrophyStartProgressSetSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::ActiveRace().Added()})),
          started_(contexts.trophy->GetGroup(TrophyMatcher::StartProgress())),
          counting_(
              contexts.trophy->GetGroup(Matcher::AnyOf({TrophyMatcher::Quantity(), TrophyMatcher::QuantityFloat()})
                                            .NoneOf({TrophyMatcher::Finished(), TrophyMatcher::Claimed()}))) {}

protected:
    bool Filter(GameEntity& entity) override { return entity.isActiveRace(); }
    void Execute(std::span<const Ref<GameEntity>>) override {
        // Old marks go first: a trophy finished or claimed since the last race is not in
        // counting_, so the loop below would not overwrite its mark. The walk is over a copy, as
        // removing the mark takes the trophy out of started_.
        for (const Ref<TrophyEntity>& trophy : started_.GetEntities(buffer_)) trophy->RemoveStartProgress();
        for (const Ref<TrophyEntity>& trophy : counting_.GetEntities(buffer_)) {
            // A share of the target, which makes the two kinds of quantity comparable: 3 of 12 is
            // 0.25. The cast matters, as whole-number division would give 0.
            const float progress = trophy->hasQuantity()
                                       ? static_cast<float>(trophy->quantity().value) / trophy->quantity().maxValue
                                       : trophy->quantityFloat().value / trophy->quantityFloat().maxValue;
            trophy->ReplaceStartProgress(progress);
        }
        buffer_.clear();
    }

private:
    engine::ecs::Group<TrophyEntity>& started_;
    engine::ecs::Group<TrophyEntity>& counting_;
    std::vector<Ref<TrophyEntity>> buffer_;
};

// Looks at the count or the amount, whichever the trophy carries. Reaching the target exactly has
// to be enough, since the shown progress does not go past it.
bool HasReachedTarget(const TrophyEntity& trophy) {
    return (trophy.hasQuantity() && trophy.quantity().value >= trophy.quantity().maxValue) ||
           (trophy.hasQuantityFloat() && trophy.quantityFloat().value >= trophy.quantityFloat().maxValue);
}

class TrophyQuantityFinishSystem final : public engine::ecs::ReactiveSystem<TrophyEntity> {
public:
    TrophyQuantityFinishSystem(Contexts& contexts, AnalyticsService& analytics, PrefsService& prefs)
        : ReactiveSystem(contexts.trophy->CreateCollector(
              {TrophyMatcher::Quantity().Added(), TrophyMatcher::QuantityFloat().Added()})),
          analytics_(analytics),
          prefs_(prefs) {}

protected:
    // A later change to a trophy already finished must not add to the completed count again.
    bool Filter(TrophyEntity& entity) override { return !entity.isFinished() && HasReachedTarget(entity); }
    void Execute(std::span<const Ref<TrophyEntity>> finished) override {
        for (const Ref<TrophyEntity>& trophy : finished) trophy->isFinished(true);
        // The limit passed for the saved count leaves room for what is added: with 2 trophies
        // finished it is the largest int less 2, so a count held to it cannot overflow in the sum.
        // Trophies finished together are added in one write.
        const int total = ReadSavedCount(prefs_, kCompletedCount, "Trophies",
                                         std::numeric_limits<std::int32_t>::max() - static_cast<int>(finished.size())) +
                          static_cast<int>(finished.size());
        prefs_.SetInt(kCompletedCount, total);
        analytics_.CreateFirebaseUserProperty("quests_completed", std::to_string(total));
    }

private:
    static constexpr const char* kCompletedCount = "trophies_completed_count";

    AnalyticsService& analytics_;
    PrefsService& prefs_;
};

// ---- The race's counters ----

// Adds an amount that the player's car carries for one step to every trophy of a group, from the first such car.
class AmountTrophyUpdateSystem : public engine::ecs::ReactiveSystem<CarEntity> {
protected:
    // A subclass names the component that carries the amount and the mark of its trophies, and
    // supplies the three functions below; the collecting, the player check and the showing are
    // shared here.
    AmountTrophyUpdateSystem(Contexts& contexts, TrophyService& trophies, const Matcher& carries, const Matcher& marker)
        : ReactiveSystem(contexts.car->CreateCollector({carries.Added()})),
          storage_(trophies.trophyStorage()),
          inProgress_(contexts, {marker, TrophyMatcher::QuantityFloat(), TrophyMatcher::Name()}) {}

    virtual bool Carries(const CarEntity& car) const = 0;
    virtual float Amount(const CarEntity& car) const = 0;
    // Adds the amount to the trophy's counter and answers the new total.
    virtual float Add(TrophyStorage& storage, const std::string& trophy, float amount) const = 0;

    // Carries is asked again because the component may be gone between being collected and this
    // run, and Amount reads it without a check.
    bool Filter(CarEntity& entity) override { return Carries(entity) && entity.isPlayer(); }
    void Execute(std::span<const Ref<CarEntity>> cars) override {
        const float amount = Amount(*cars.front());
        // The storage takes the full amount and only the shown value is capped: 480 stored, 50
        // added and a target of 500 leave 530 stored and 500 shown.
        inProgress_.ForEach(
            [&](TrophyEntity& trophy) { ShowAmount(trophy, Add(storage_, trophy.name().value, amount)); });
    }

private:
    TrophyStorage& storage_;
    InProgressTrophies inProgress_;
};

class EnergyUseTrophyUpdateSystem final : public AmountTrophyUpdateSystem {
public:
    EnergyUseTrophyUpdateSystem(Contexts& contexts, TrophyService& trophies)
        : AmountTrophyUpdateSystem(contexts, trophies, CarMatcher::EnergyConsumption(), TrophyMatcher::EnergyUse()) {}

protected:
    bool Carries(const CarEntity& car) const override { return car.hasEnergyConsumption(); }
    float Amount(const CarEntity& car) const override { return car.energyConsumption().amount; }
    // Increasing gives nothing back, so the total is read again; after the write it comes from the
    // storage's cache.
    float Add(TrophyStorage& storage, const std::string& trophy, float amount) const override {
        storage.energyUseTrophyStorage().IncreaseEnergyUsed(trophy, amount);
        return storage.energyUseTrophyStorage().GetEnergyUsed(trophy);
    }
};

class AbsorbDamageTrophyUpdateSystem final : public AmountTrophyUpdateSystem {
public:
    AbsorbDamageTrophyUpdateSystem(Contexts& contexts, TrophyService& trophies)
        : AmountTrophyUpdateSystem(contexts, trophies, CarMatcher::AbsorbingAmount(), TrophyMatcher::AbsorbDamage()) {}

protected:
    bool Carries(const CarEntity& car) const override { return car.hasAbsorbingAmount(); }
    float Amount(const CarEntity& car) const override { return car.absorbingAmount().value; }
    float Add(TrophyStorage& storage, const std::string& trophy, float amount) const override {
        storage.absorbDamageTrophyStorage().IncreaseAbsorbedDamage(trophy, amount);
        return storage.absorbDamageTrophyStorage().GetAbsorbedDamage(trophy);
    }
};

class GetDamageTrophyUpdateSystem final : public AmountTrophyUpdateSystem {
public:
    GetDamageTrophyUpdateSystem(Contexts& contexts, TrophyService& trophies)
        : AmountTrophyUpdateSystem(contexts, trophies, CarMatcher::Damage(), TrophyMatcher::GetDamage()) {}

protected:
    bool Carries(const CarEntity& car) const override { return car.hasDamage(); }
    // Taken as the component gives it, with no regard to the health left, unlike the healing
    // below.
    float Amount(const CarEntity& car) const override { return car.damage().amount; }
    float Add(TrophyStorage& storage, const std::string& trophy, float amount) const override {
        storage.getDamageTrophyStorage().IncreaseTakenDamage(trophy, amount);
        return storage.getDamageTrophyStorage().GetTakenDamage(trophy);
    }
};

// Only the health that a heal really adds counts, before it is applied: none past the car's full health.
class HealingTrophyUpdateSystem final : public AmountTrophyUpdateSystem {
public:
    HealingTrophyUpdateSystem(Contexts& contexts, TrophyService& trophies)
        : AmountTrophyUpdateSystem(contexts, trophies, CarMatcher::CarHealed(), TrophyMatcher::Healing()) {}

protected:
    // Health is needed too, as Amount measures the heal against it.
    bool Carries(const CarEntity& car) const override { return car.hasCarHealed() && car.hasCarHealth(); }
    float Amount(const CarEntity& car) const override {
        const auto& health = car.carHealth();
        // At 90 of 100 a heal of 25 counts 10. Once the heal has been applied the same sum would
        // give 0 at full health, which is why this has to run before it.
        return Clamp(health.amount + car.carHealed().value, 0.0f, health.max) - health.amount;
    }
    float Add(TrophyStorage& storage, const std::string& trophy, float amount) const override {
        storage.healingTrophyStorage().IncreaseHealedHp(trophy, amount);
        return storage.healingTrophyStorage().GetHealedHp(trophy);
    }
};

// A rival destroyed by a hit of the player's that is still live.
class KillTrophyUpdateSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    // Listens for rivals, not for hits: a car with a place that becomes destroyed and is not the
    // player's. The hit behind it is looked up afterwards in hits_, so this must run while that
    // hit still exists without its own Destroyed mark.
    KillTrophyUpdateSystem(Contexts& contexts, TrophyService& trophies)
        : ReactiveSystem(contexts.car->CreateCollector(
              {Matcher::AllOf({CarMatcher::Car(), CarMatcher::Place(), CarMatcher::Destroyed()})
                   .NoneOf({CarMatcher::Player()})
                   .Added()})),
          contexts_(contexts),
          kills_(trophies.trophyStorage().killTrophyStorage()),
          hits_(contexts.car->GetGroup(Matcher::AllOf({CarMatcher::DamageInstance(), CarMatcher::Card(),
                                                       CarMatcher::Handler(), CarMatcher::Target()})
                                           .NoneOf({CarMatcher::Destroyed()}))),
          inProgress_(contexts, {TrophyMatcher::Kill(), TrophyMatcher::Quantity(), TrophyMatcher::Name()}) {}

protected:
    bool Filter(CarEntity& entity) override {
        return entity.hasCar() && entity.isDestroyed() && entity.hasPlace() && !entity.isPlayer() &&
               ActiveRace(contexts_) != nullptr;
    }
    void Execute(std::span<const Ref<CarEntity>> destroyed) override {
        const GameMode mode = ActiveRaceMode(contexts_);
        for (const Ref<CarEntity>& car : destroyed) {
            const CarEntity* hit = nullptr;
            // Takes the first hit found that is aimed at this very car and handled by the player;
            // the null test keeps later ones from replacing it, since the walk goes on to the end.
            // A car with two such hits therefore counts once, for the card of the first.
            hits_.ForEach([&](CarEntity& candidate) {
                if (hit == nullptr && candidate.target().value.get() == car.get() &&
                    IsPlayersCar(candidate.handler().value)) {
                    hit = &candidate;
                }
            });
            // Destroyed by someone else or with no live hit left: not a kill of the player's.
            if (hit == nullptr) continue;
            const CardType card = hit->card().type;
            const int place = car->place().value;
            inProgress_.ForEach([&](TrophyEntity& trophy) {
                // AddKill decides by card, place and mode, and may add nothing; the count is then
                // shown unchanged.
                kills_.AddKill(trophy, card, place, mode);
                ShowCount(trophy, kills_.GetKills(trophy.name().value));
            });
        }
    }

private:
    Contexts& contexts_;
    KillTrophyStorage& kills_;
    engine::ecs::Group<CarEntity>& hits_;
    InProgressTrophies inProgress_;
};

// Each card the player plays, seen as soon as it is played: most cards act within the race's step and their
// preparation is gone by its end. What a perk prepares by itself is no play of a card.
class AbilityUseTrophyUpdateSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    AbilityUseTrophyUpdateSystem(Contexts& contexts, TrophyService& trophies)
        : ReactiveSystem(
              contexts.ability->CreateCollector({Matcher::AllOf({AbilityMatcher::AbilityPreparation(),
                                                                 AbilityMatcher::Handler(), AbilityMatcher::CardUse()})
                                                     .Added()})),
          uses_(trophies.trophyStorage().abilityUseTrophyStorage()),
          inProgress_(contexts, {TrophyMatcher::AbilityUse(), TrophyMatcher::Quantity(), TrophyMatcher::Name()}) {}

protected:
    bool Filter(AbilityEntity& entity) override {
        // Execute reads the preparation without a check, so it is tested here and not only in the
        // collector.
        return entity.isCardUse() && entity.hasAbilityPreparation() && entity.hasHandler() &&
               IsPlayersCar(entity.handler().value);
    }
    void Execute(std::span<const Ref<AbilityEntity>> preparations) override {
        for (const Ref<AbilityEntity>& preparation : preparations) {
            // The lambda's return type keeps it from copying the card list for each trophy; the
            // list sits behind the shared pointer that StageFiller set.
            CountCardIntoTrophies(
                inProgress_, preparation->abilityPreparation().card,
                [](const TrophyEntity& trophy) -> const auto& { return *trophy.abilityUse().abilities; }, uses_,
                &AbilityUseTrophyStorage::IncreaseUsage);
        }
    }

private:
    AbilityUseTrophyStorage& uses_;
    InProgressTrophies inProgress_;
};

class AbilitySuccessTrophyUpdateSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    AbilitySuccessTrophyUpdateSystem(Contexts& contexts, TrophyService& trophies)
        : ReactiveSystem(contexts.ability->CreateCollector({AbilityMatcher::AbilityResult().Added()})),
          successes_(trophies.trophyStorage().abilitySuccessTrophyStorage()),
          inProgress_(contexts, {TrophyMatcher::AbilitySuccess(), TrophyMatcher::Quantity(), TrophyMatcher::Name()}) {}

protected:
    bool Filter(AbilityEntity& entity) override {
        // A result that is not a success, or has no card to look for in the trophies, is dropped.
        return entity.hasAbilityResult() && entity.abilityResult().type == AbilityResultType::Success &&
               entity.hasCard() && entity.hasHandler() && IsPlayersCar(entity.handler().value);
    }
    void Execute(std::span<const Ref<AbilityEntity>> results) override {
        // Counts by result and not by card: two successful results with the same card add 2.
        for (const Ref<AbilityEntity>& result : results) {
            CountCardIntoTrophies(
                inProgress_, result->card().type,
                [](const TrophyEntity& trophy) -> const auto& { return *trophy.abilitySuccess().abilities; },
                successes_, &AbilitySuccessTrophyStorage::IncreaseSuccessCount);
        }
    }

private:
    AbilitySuccessTrophyStorage& successes_;
    InProgressTrophies inProgress_;
};

// Dereferenced at once, so the service must be there before these systems are built.
TrophyService& Trophies(Services& services) { return *services.trophyService(); }

}  // namespace

TrophySystems::TrophySystems(Contexts& contexts, Services& services) : Feature("TrophySystems") {
    TrophyService& trophies = Trophies(services);
    // For seven groups, this one among them, only the making of the trophies is here. Their
    // counters run in the race's features and find nothing to count into until this feature has
    // been initialized.
    Add<AbilityUseTrophyCreateSystem>(trophies);
    Add<BossWinTrophySystem>(contexts, trophies);
    Add<RaceWinStreakTrophySystem>(contexts, trophies);
    Add<RaceWinTrophySystem>(contexts, trophies);
    Add<HealingTrophyCreateSystem>(trophies);
    Add<EnergyUseTrophyCreateSystem>(trophies);
    Add<GetDamageTrophyCreateSystem>(trophies);
    Add<LeagueReachTrophySystem>(contexts, trophies);
    Add<AbilitySuccessTrophyCreateSystem>(trophies);
    Add<AbsorbDamageTrophyCreateSystem>(trophies);
    Add<PursuitWavesPassedTrophySystem>(contexts, trophies);
    Add<FinishAsLastTrophySystem>(contexts, trophies);
    Add<KillTrophyCreateSystem>(trophies);
    Add<RocketUseTrophySystem>(contexts, trophies);
    Add<TrophyStartProgressSetSystem>(contexts);
    // Added last so that, run in this order, it sees the quantities that the counters above
    // changed in the same pass.
    Add<TrophyQuantityFinishSystem>(contexts, *services.analyticsService(), *services.prefsService());
}

// The class is hidden in the unnamed namespace, so this function and those below are the way for
// the race's features to get the counters.
std::unique_ptr<engine::ecs::System> CreateAbilityUseTrophyUpdateSystem(Contexts& contexts, Services& services) {
    return std::make_unique<AbilityUseTrophyUpdateSystem>(contexts, Trophies(services));
}

std::unique_ptr<engine::ecs::System> CreateEnergyUseTrophyUpdateSystem(Contexts& contexts, Services& services) {
    return std::make_unique<EnergyUseTrophyUpdateSystem>(contexts, Trophies(services));
}

std::unique_ptr<engine::ecs::System> CreateAbsorbDamageTrophyUpdateSystem(Contexts& contexts, Services& services) {
    return std::make_unique<AbsorbDamageTrophyUpdateSystem>(contexts, Trophies(services));
}

// Its place in the feature matters: ahead of whatever applies the heal and raises the car's
// health.
std::unique_ptr<engine::ecs::System> CreateHealingTrophyUpdateSystem(Contexts& contexts, Services& services) {
    return std::make_unique<HealingTrophyUpdateSystem>(contexts, Trophies(services));
}

std::unique_ptr<engine::ecs::System> CreateGetDamageTrophyUpdateSystem(Contexts& contexts, Services& services) {
    return std::make_unique<GetDamageTrophyUpdateSystem>(contexts, Trophies(services));
}

// To be run once rivals are marked destroyed and before the hits that did it are marked or
// removed.
std::unique_ptr<engine::ecs::System> CreateKillTrophyUpdateSystem(Contexts& contexts, Services& services) {
    return std::make_unique<KillTrophyUpdateSystem>(contexts, Trophies(services));
}

std::unique_ptr<engine::ecs::System> CreateAbilitySuccessTrophyUpdateSystem(Contexts& contexts, Services& services) {
    return std::make_unique<AbilitySuccessTrophyUpdateSystem>(contexts, Trophies(services));
}

}  // namespace game
