/*
 * Keeps the trophies' progress in the settings, with a cache in front. A value is read from the
 * settings on first use and answered from the cache from then on; a change goes to both, so a
 * write to these keys by another way would not be noticed here. The kill and race-win storages
 * also decide whether an event counts for a given trophy. The reached league is worked out from
 * the rank at each call and has no cache.
 */
#include "game/progression/trophies/trophy_storages.h"

#include <algorithm>
#include <array>
#include <limits>
#include <type_traits>
#include <utility>

#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/model/trophy.h"
#include "game/storage/rank_service.h"

namespace game {

namespace {

// The modes in which a kill counts: any kill trophy, one with a card of its own, and one that names a place.
constexpr std::array AnyModes = {GameMode::Default, GameMode::Online, GameMode::Duel, GameMode::Boss};
constexpr std::array CardModes = {GameMode::Default, GameMode::Online, GameMode::Duel, GameMode::Boss};
// Duel is missing here, so a kill in a duel can count for a trophy with a card or with no
// condition, but not for one that names a place.
constexpr std::array PlaceModes = {GameMode::Default, GameMode::Online, GameMode::Boss};
// The modes whose wins a race-win trophy counts.
constexpr std::array SpecificModes = {GameMode::Default, GameMode::Online};

template <std::size_t N>
bool In(const std::array<GameMode, N>& modes, GameMode mode) {
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

bool Has(RaceWinModeFlags flags, RaceWinModeFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

template <class T>
T Read(PrefsService& prefs, const std::string& key) {
    // Progress towards a trophy counts up from nothing.
    if constexpr (std::is_same_v<T, float>) {
        return ReadSavedFloat(prefs, key, 0.0f, 0.0f, std::numeric_limits<float>::max(), "Trophies");
    } else {
        return ReadSavedCount(prefs, key, "Trophies");
    }
}

template <class T>
void Write(PrefsService& prefs, const std::string& key, T value) {
    if constexpr (std::is_same_v<T, float>) {
        prefs.SetFloat(key, value);
    } else {
        prefs.SetInt(key, value);
    }
}

}  // namespace

template <class T>
TrophyProgressStorage<T>::TrophyProgressStorage(PrefsService& prefsService, std::string suffix)
    : prefsService_(prefsService), suffix_(std::move(suffix)) {
    cache_.reserve(20);
}

template <class T>
T TrophyProgressStorage<T>::Get(const std::string& trophyName) {
    const auto found = cache_.find(trophyName);
    if (found != cache_.end()) return found->second;
    const T value = Read<T>(prefsService_, Key(trophyName));
    cache_.emplace(trophyName, value);
    return value;
}

template <class T>
void TrophyProgressStorage<T>::Increase(const std::string& trophyName, T delta) {
    Set(trophyName, Get(trophyName) + delta);
}

template <class T>
void TrophyProgressStorage<T>::Set(const std::string& trophyName, T value) {
    Write<T>(prefsService_, Key(trophyName), value);
    cache_[trophyName] = value;
}

// The bodies live in this file and the header declares these two extern, so a further value type
// needs a line in both places, and Read and Write would treat it as an int.
template class TrophyProgressStorage<int>;
template class TrophyProgressStorage<float>;

void RaceWinStreakTrophyStorage::ResetStreak(const std::string& name) {
    // The saved key goes instead of holding a zero; the cache must be set too, or Get would go on
    // answering the old streak.
    prefsService_.DeleteKey(Key(name));
    cache_[name] = 0;
}

void KillTrophyStorage::AddKill(const TrophyEntity& trophy, CardType cardType, int killedCarPlace, GameMode gameMode) {
    const bool hasCard = trophy.hasCard();
    const bool hasPlace = trophy.hasPlace();
    // The checks add up: a trophy with both a card and a place needs both to match. With neither,
    // any card and place will do in the modes of AnyModes.
    if (!hasCard && !hasPlace && !In(AnyModes, gameMode)) return;
    if (hasCard && (trophy.card().type != cardType || !In(CardModes, gameMode))) return;
    if (hasPlace && (trophy.place().value != killedCarPlace || !In(PlaceModes, gameMode))) return;
    Increase(trophy.name().value, 1);
}

void RaceWinTrophyStorage::IncreaseRaceWinCount(const TrophyEntity& trophy, RaceWinModeFlags flags, CarType car,
                                                GameMode gameMode) {
    if (trophy.hasCarType() && trophy.carType().value != car) return;
    if (!In(SpecificModes, gameMode)) return;
    // A win is added for each flag set on both sides: for a trophy that counts both ways, a race
    // flagged FinishPassed alone takes 4 to 5, and a race with no shared flag leaves 4.
    const RaceWinModeFlags counted = trophy.raceWin().flags;
    int wins = GetRaceWinCount(trophy.name().value);
    for (const RaceWinModeFlags flag : {RaceWinModeFlags::FinishPassed, RaceWinModeFlags::EnemiesDestroyed}) {
        if (Has(flags, flag) && Has(counted, flag)) ++wins;
    }
    // Written even when unchanged, as the count of a race that adds nothing.
    Set(trophy.name().value, wins);
}

bool BossWinTrophyStorage::IsBossDefeated(int level) {
    const auto found = cache_.find(level);
    if (found != cache_.end()) return found->second;
    const bool defeated = ReadSavedFlag(prefsService_, "trophy_BossWin_" + std::to_string(level), false, "Trophies");
    cache_.emplace(level, defeated);
    return defeated;
}

void BossWinTrophyStorage::SetBossDefeated(int level) {
    prefsService_.SetBool("trophy_BossWin_" + std::to_string(level), true);
    cache_[level] = true;
}

int LeagueReachTrophyStorage::GetReachedLeague() const {
    return RankService::GetLeagueForRank(rankService_.GetMaxAchievedRank());
}

bool TrophyClaimStorage::IsClaimed(const std::string& group, const std::string& subGroup, int stage) {
    auto& claims = cache_[group];
    // The key leaves out the group, which the outer map already holds: stage 2 of line Total in
    // group Kill is found as "Total_2" under "Kill".
    const std::string key = StageKey(subGroup, stage);
    const auto found = claims.find(key);
    if (found != claims.end()) return found->second;
    const bool claimed = ReadSavedFlag(prefsService_, GetPrefsKey(group, subGroup, stage), false, "Trophies");
    claims.emplace(key, claimed);
    return claimed;
}

void TrophyClaimStorage::Claim(const std::string& group, const std::string& subGroup, int stage) {
    if (IsClaimed(group, subGroup, stage)) return;
    prefsService_.SetBool(GetPrefsKey(group, subGroup, stage), true);
    // IsClaimed has just cached false for this stage; without this line it would go on answering
    // that, and the line would not move to its next stage.
    cache_[group][StageKey(subGroup, stage)] = true;
}

std::string TrophyClaimStorage::GetPrefsKey(const std::string& group, const std::string& subGroup, int stage) {
    // Part of the player's saved data: with another form of the key, stages already claimed would
    // read as unclaimed and could be paid again.
    return "trophy_is_claimed_" + group + "_" + subGroup + "_" + std::to_string(stage);
}

TrophyStorage::TrophyStorage(PrefsService& prefsService, const RankService& rankService)
    : abilitySuccess_(prefsService),
      abilityUse_(prefsService),
      absorbDamage_(prefsService),
      bossWin_(prefsService),
      energyUse_(prefsService),
      finishAsLast_(prefsService),
      raceWinStreak_(prefsService),
      raceWin_(prefsService),
      healing_(prefsService),
      getDamage_(prefsService),
      kill_(prefsService),
      leagueReach_(rankService),
      pursuitWavesPassed_(prefsService),
      rocketUse_(prefsService),
      claims_(prefsService) {}

}  // namespace game
