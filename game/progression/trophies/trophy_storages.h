#pragma once

#include <string>
#include <unordered_map>

#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/game_mode.h"
#include "game/types/race_win_mode_flags.h"

namespace game {

class PrefsService;
class RankService;
class TrophyEntity;

// The counted progress of one trophy group, by trophy name, in the settings under "trophy_" + name + a suffix of the
// group. Values are read once and kept; each change is written at once.
template <class T>
class TrophyProgressStorage {
public:
    TrophyProgressStorage(PrefsService& prefsService, std::string suffix);

    T Get(const std::string& trophyName);
    void Increase(const std::string& trophyName, T delta);

protected:
    std::string Key(const std::string& trophyName) const { return "trophy_" + trophyName + suffix_; }
    void Set(const std::string& trophyName, T value);

    PrefsService& prefsService_;
    std::unordered_map<std::string, T> cache_;

private:
    std::string suffix_;
};

extern template class TrophyProgressStorage<int>;
extern template class TrophyProgressStorage<float>;

class AbilitySuccessTrophyStorage : TrophyProgressStorage<int> {
public:
    explicit AbilitySuccessTrophyStorage(PrefsService& prefs) : TrophyProgressStorage(prefs, "_success_count") {}
    int GetSuccessCount(const std::string& name) { return Get(name); }
    void IncreaseSuccessCount(const std::string& name) { Increase(name, 1); }
};

class AbilityUseTrophyStorage : TrophyProgressStorage<int> {
public:
    explicit AbilityUseTrophyStorage(PrefsService& prefs) : TrophyProgressStorage(prefs, "_use_count") {}
    int GetUsage(const std::string& name) { return Get(name); }
    void IncreaseUsage(const std::string& name) { Increase(name, 1); }
};

class AbsorbDamageTrophyStorage : TrophyProgressStorage<float> {
public:
    explicit AbsorbDamageTrophyStorage(PrefsService& prefs) : TrophyProgressStorage(prefs, "_absorbed_damage") {}
    float GetAbsorbedDamage(const std::string& name) { return Get(name); }
    void IncreaseAbsorbedDamage(const std::string& name, float delta) { Increase(name, delta); }
};

class EnergyUseTrophyStorage : TrophyProgressStorage<float> {
public:
    explicit EnergyUseTrophyStorage(PrefsService& prefs) : TrophyProgressStorage(prefs, "_energy_used") {}
    float GetEnergyUsed(const std::string& name) { return Get(name); }
    void IncreaseEnergyUsed(const std::string& name, float delta) { Increase(name, delta); }
};

class FinishAsLastTrophyStorage : TrophyProgressStorage<int> {
public:
    explicit FinishAsLastTrophyStorage(PrefsService& prefs) : TrophyProgressStorage(prefs, "_finishes_count") {}
    int GetFinishes(const std::string& name) { return Get(name); }
    void IncreaseFinishes(const std::string& name) { Increase(name, 1); }
};

class GetDamageTrophyStorage : TrophyProgressStorage<float> {
public:
    explicit GetDamageTrophyStorage(PrefsService& prefs) : TrophyProgressStorage(prefs, "_taken_damage") {}
    float GetTakenDamage(const std::string& name) { return Get(name); }
    void IncreaseTakenDamage(const std::string& name, float delta) { Increase(name, delta); }
};

class HealingTrophyStorage : TrophyProgressStorage<float> {
public:
    explicit HealingTrophyStorage(PrefsService& prefs) : TrophyProgressStorage(prefs, "_healed_hp") {}
    float GetHealedHp(const std::string& name) { return Get(name); }
    void IncreaseHealedHp(const std::string& name, float delta) { Increase(name, delta); }
};

class PursuitWavesPassedTrophyStorage : TrophyProgressStorage<int> {
public:
    explicit PursuitWavesPassedTrophyStorage(PrefsService& prefs) : TrophyProgressStorage(prefs, "_waves_passed") {}
    int GetWavesPassed(const std::string& name) { return Get(name); }
    void IncreaseWavesPassed(const std::string& name) { Increase(name, 1); }
};

class RocketUseTrophyStorage : TrophyProgressStorage<int> {
public:
    explicit RocketUseTrophyStorage(PrefsService& prefs) : TrophyProgressStorage(prefs, "_rockets_used") {}
    int GetRocketsCount(const std::string& name) { return Get(name); }
    void IncreaseRocketsCount(const std::string& name) { Increase(name, 1); }
};

// Wins in a row; a race not won ends the streak and forgets it.
class RaceWinStreakTrophyStorage : TrophyProgressStorage<int> {
public:
    explicit RaceWinStreakTrophyStorage(PrefsService& prefs) : TrophyProgressStorage(prefs, "_streak") {}
    int GetStreak(const std::string& name) { return Get(name); }
    void IncreaseStreak(const std::string& name) { Increase(name, 1); }
    void ResetStreak(const std::string& name);
};

// Kills made in the modes a kill trophy counts, with its card or on the place it names when it has one.
class KillTrophyStorage : TrophyProgressStorage<int> {
public:
    explicit KillTrophyStorage(PrefsService& prefs) : TrophyProgressStorage(prefs, "_kill_count") {}
    int GetKills(const std::string& name) { return Get(name); }
    // `trophy` carries the trophy's name and, if it has them, the card and the place it asks for.
    void AddKill(const TrophyEntity& trophy, CardType cardType, int killedCarPlace, GameMode gameMode);
};

// Wins of plain and online races, counted once for each way of winning that the trophy and the race share.
class RaceWinTrophyStorage : TrophyProgressStorage<int> {
public:
    explicit RaceWinTrophyStorage(PrefsService& prefs) : TrophyProgressStorage(prefs, "_win_count") {}
    int GetRaceWinCount(const std::string& name) { return Get(name); }
    void IncreaseRaceWinCount(const TrophyEntity& trophy, RaceWinModeFlags flags, CarType car, GameMode gameMode);
};

// Which boss levels the player has beaten, one saved flag per level.
class BossWinTrophyStorage {
public:
    explicit BossWinTrophyStorage(PrefsService& prefsService) : prefsService_(prefsService) {}

    bool IsBossDefeated(int level);
    void SetBossDefeated(int level);

private:
    PrefsService& prefsService_;
    std::unordered_map<int, bool> cache_;
};

// The highest league the player ever reached, from the rank; nothing of its own is saved.
class LeagueReachTrophyStorage {
public:
    explicit LeagueReachTrophyStorage(const RankService& rankService) : rankService_(rankService) {}

    int GetReachedLeague() const;

private:
    const RankService& rankService_;
};

// Which stages of the trophy lines the player has claimed, one saved flag per group, line and stage; each is read
// once and kept.
class TrophyClaimStorage {
public:
    explicit TrophyClaimStorage(PrefsService& prefsService) : prefsService_(prefsService) {}

    bool IsClaimed(const std::string& group, const std::string& subGroup, int stage);
    void Claim(const std::string& group, const std::string& subGroup, int stage);
    // "trophy_is_claimed_Kill_Total_2".
    static std::string GetPrefsKey(const std::string& group, const std::string& subGroup, int stage);

private:
    static std::string StageKey(const std::string& subGroup, int stage) {
        return subGroup + "_" + std::to_string(stage);
    }

    PrefsService& prefsService_;
    // By group, then by line and stage.
    std::unordered_map<std::string, std::unordered_map<std::string, bool>> cache_;
};

// Every saved record of the trophies: the counted progress of each group and the claimed stages.
class TrophyStorage {
public:
    TrophyStorage(PrefsService& prefsService, const RankService& rankService);

    AbilitySuccessTrophyStorage& abilitySuccessTrophyStorage() { return abilitySuccess_; }
    AbilityUseTrophyStorage& abilityUseTrophyStorage() { return abilityUse_; }
    AbsorbDamageTrophyStorage& absorbDamageTrophyStorage() { return absorbDamage_; }
    BossWinTrophyStorage& bossWinTrophyStorage() { return bossWin_; }
    EnergyUseTrophyStorage& energyUseTrophyStorage() { return energyUse_; }
    FinishAsLastTrophyStorage& finishAsLastTrophyStorage() { return finishAsLast_; }
    RaceWinStreakTrophyStorage& raceWinStreakTrophyStorage() { return raceWinStreak_; }
    RaceWinTrophyStorage& raceWinTrophyStorage() { return raceWin_; }
    HealingTrophyStorage& healingTrophyStorage() { return healing_; }
    GetDamageTrophyStorage& getDamageTrophyStorage() { return getDamage_; }
    KillTrophyStorage& killTrophyStorage() { return kill_; }
    const LeagueReachTrophyStorage& leagueReachTrophyStorage() const { return leagueReach_; }
    PursuitWavesPassedTrophyStorage& pursuitWavesPassedTrophyStorage() { return pursuitWavesPassed_; }
    RocketUseTrophyStorage& rocketUseTrophyStorage() { return rocketUse_; }
    TrophyClaimStorage& claimStorage() { return claims_; }

private:
    AbilitySuccessTrophyStorage abilitySuccess_;
    AbilityUseTrophyStorage abilityUse_;
    AbsorbDamageTrophyStorage absorbDamage_;
    BossWinTrophyStorage bossWin_;
    EnergyUseTrophyStorage energyUse_;
    FinishAsLastTrophyStorage finishAsLast_;
    RaceWinStreakTrophyStorage raceWinStreak_;
    RaceWinTrophyStorage raceWin_;
    HealingTrophyStorage healing_;
    GetDamageTrophyStorage getDamage_;
    KillTrophyStorage kill_;
    LeagueReachTrophyStorage leagueReach_;
    PursuitWavesPassedTrophyStorage pursuitWavesPassed_;
    RocketUseTrophyStorage rocketUse_;
    TrophyClaimStorage claims_;
};

}  // namespace game
