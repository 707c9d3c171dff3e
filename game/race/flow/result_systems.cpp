/*
 * Turns the player's recorded place into everything that follows from it. Three systems collect
 * the same event, a place added to a game entity, and filter out the rivals' records. Between them
 * they note the place of an online race, store a won race and move the map on, then give the
 * reward, settle the rank, play the result and switch the game state. The last two systems act at
 * teardown, marking the finish records and the result chests as destroyed so that they do not
 * reach the next race.
 */
#include "game/race/flow/result_systems.h"

#include <algorithm>
#include <limits>

#include "engine/ecs/group.h"
#include "game/analytics/stats_service.h"
#include "game/core/sound/sound_service.h"
#include "game/data/bot/bot_shell.h"
#include "game/data/races/race_data.h"
#include "game/data/races/race_storages.h"
#include "game/data/rewards/race_reward.h"
#include "game/data/sound/audio_keys.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/game_context_extension.h"
#include "game/model/map.h"
#include "game/model/meta.h"
#include "game/model/pursuit.h"
#include "game/progression/map/map_service.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/race_finish_storage.h"
#include "game/storage/rank_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using ResultSounds = AudioKeys::Ui::Screens::Result;

std::unique_ptr<engine::ecs::Collector<GameEntity>> PlaceAdded(Contexts& contexts) {
    return contexts.game->CreateCollector({{&GameMatcher::Place(), GroupEvent::Added}});
}

bool IsPlayerRecord(const GameEntity& entity) { return entity.hasPlace() && entity.isPlayer(); }

// A missing race and a race without a mode both read as None, so callers can compare or switch
// without a null check.
GameMode ModeOf(const GameEntity* race) {
    return race && race->hasGameMode() ? race->gameMode().value : GameMode::None;
}

}  // namespace

UpdateRaceHistorySystem::UpdateRaceHistorySystem(Contexts& contexts, StatsService& statsService)
    : ReactiveSystem(PlaceAdded(contexts)), gameContext_(*contexts.game), statsService_(statsService) {}

bool UpdateRaceHistorySystem::Filter(GameEntity& entity) {
    return IsPlayerRecord(entity) && ModeOf(gameContext_.activeRaceEntity()) == GameMode::Online;
}

void UpdateRaceHistorySystem::Execute(std::span<const engine::ecs::Ref<GameEntity>> records) {
    for (const auto& record : records) statsService_.AddRecentPlace(record->place().value);
}

ActiveRaceFinishSetSystem::ActiveRaceFinishSetSystem(Contexts& contexts, MapService& mapService)
    : ReactiveSystem(PlaceAdded(contexts)), contexts_(contexts), mapService_(mapService) {}

bool ActiveRaceFinishSetSystem::Filter(GameEntity& entity) {
    const GameEntity* race = contexts_.game->activeRaceEntity();
    // Execute uses the active race and its data unchecked, so both are made sure of here. The
    // place is read after IsPlayerRecord has confirmed that there is one.
    if (!IsPlayerRecord(entity) || entity.place().value != 1 || race == nullptr || !race->hasRaceData()) return false;
    // First place in a failed pursuit wave does not count as finishing the race.
    const PursuitEntity* wave = contexts_.pursuit->waveEntity();
    return wave == nullptr || !wave->isFailed();
}

void ActiveRaceFinishSetSystem::Execute(std::span<const engine::ecs::Ref<GameEntity>>) {
    const GameEntity& race = *contexts_.game->activeRaceEntity();
    const RaceData& raceData = *race.raceData().value;
    // The win is stored before the chapter number is asked for below, so that the number can take
    // it into account.
    mapService_.FinishStorage().SetRaceFinished(raceData);
    if (ModeOf(&race) != GameMode::Boss) return;
    // A won boss opens the next chapter, or the next champion cycle once the map is done. The chapter the map shows
    // moves on; the stored one stays until the map has shown the player the new chapter opening.
    if (mapService_.ActualChapterNumber() <= RaceDataStorage().GetMaxChapterNumber()) {
        // With ten chapters, an actual number of 10 is still shown on the map. At 11 the map is
        // done, and the branch below raises the champion number, though only for a champion race;
        // another boss race leaves both numbers alone.
        contexts_.map->ReplaceChapterNumber(mapService_.ActualChapterNumber());
    } else if (raceData.IsChampionRace()) {
        mapService_.SetChapterChampionNumber(mapService_.ChapterChampionNumber() + 1);
    }
}

ResultStateOnFinishSystem::ResultStateOnFinishSystem(Contexts& contexts, SoundService& soundService,
                                                     PrefsService& prefsService, TutorialService& tutorialService)
    : ReactiveSystem(PlaceAdded(contexts)),
      contexts_(contexts),
      soundService_(soundService),
      prefsService_(prefsService),
      tutorialService_(tutorialService) {}

bool ResultStateOnFinishSystem::Filter(GameEntity& entity) { return IsPlayerRecord(entity); }

void ResultStateOnFinishSystem::Execute(std::span<const engine::ecs::Ref<GameEntity>> records) {
    GameEntity& record = *records.front();
    soundService_.ChangeSoundVolume(soundService_.MusicEntity(), 0, 0.2f);
    // Without an active race there is no reward, sound or change of rank, but the tutorial step
    // and the result state below still follow.
    if (GameEntity* race = contexts_.game->activeRaceEntity()) {
        // The reward is handed over here only, once: the record that gets here is the player's one record.
        if (race->hasRaceReward() && race->raceReward().value && race->raceReward().value->IsRewardAvailable()) {
            race->raceReward().value->Give();
        }
        // The reward comes first, while an online player's rank still holds the points from before
        // this race; PlayResult changes them.
        PlayResult(record, *race);
    }
    GameContext& game = *contexts_.game;
    if (GameEntity* tutorial = game.tutorialEntity()) {
        if (tutorial->isFinished()) {
            tutorial->isDestroyed(true);
        } else {
            tutorialService_.NextTutorialStep();
        }
    }
    // The state changes last, so whatever reacts to Result finds the reward given, the record's
    // league set and the rank updated.
    game.ReplaceGameState(GameState::Result);
}

void ResultStateOnFinishSystem::PlayResult(GameEntity& record, const GameEntity& race) {
    const bool first = record.place().value == 1;
    switch (ModeOf(&race)) {
        case GameMode::Pursuit: {
            const PursuitEntity* wave = contexts_.pursuit->waveEntity();
            // A pursuit is judged by whether its wave was finished, whatever place the record
            // holds.
            soundService_.PlaySound(wave && wave->isFinished() ? ResultSounds::FIRST_PLACE
                                                               : ResultSounds::NOT_FIRST_PLACE);
            return;
        }
        case GameMode::Boss:
            if (first && race.hasRaceData()) {
                // Beating a boss unlocks the car type that the boss drives in the race's data; a
                // lost race changes no car.
                CarsProgress::GetPrefsStorage(race.raceData().value->raceBossData.ShellData().carType, prefsService_)
                    .UnlockCar();
            }
            soundService_.PlaySound(first ? ResultSounds::BOSS_WIN : ResultSounds::BOSS_LOSE);
            return;
        case GameMode::Online: {
            MetaEntity* rank = contexts_.meta->rankEntity();
            const std::int64_t points = rank && rank->hasLong() ? rank->longValue().value : 0;
            const int league = RankService::GetLeagueForRank(points);
            // The record keeps the league in which the race was driven, even if the points worked
            // out below carry the player into another one.
            record.AddLeague(league);
            const std::int64_t delta = RankService::GetOnlineRankDeltaForPlayer(
                league, record.place().value, GameContextExtension::HasPlayerLeftRace(*contexts_.game));
            // The sum is kept between 0 and the type's maximum. A player with 20 points who loses
            // 30 ends at 0. For a gain, the room left is compared before adding: 5 below the
            // maximum with a gain of 10 gives the maximum, where the plain sum would overflow.
            const std::int64_t next = delta > 0 && points > std::numeric_limits<std::int64_t>::max() - delta
                                          ? std::numeric_limits<std::int64_t>::max()
                                          : std::max<std::int64_t>(0, points + delta);
            // Without a rank entity the points count as 0 for the league and the new total is not
            // stored.
            if (rank) rank->ReplaceLong(next);
            // Once the points are settled, an online race picks its sound by place just as a duel
            // or default race does.
            [[fallthrough]];
        }
        case GameMode::Duel:
        case GameMode::Default:
            soundService_.PlaySound(first ? ResultSounds::FIRST_PLACE : ResultSounds::NOT_FIRST_PLACE);
            return;
        case GameMode::None: return;
    }
}

// The group takes in every entity with a place, so the rivals' records go along with the player's.
DestroyFinishDataSystem::DestroyFinishDataSystem(Contexts& contexts)
    : records_(contexts.game->GetGroup(GameMatcher::AllOf({GameMatcher::Place()}))) {}

void DestroyFinishDataSystem::TearDown() {
    // The mark leaves the place component alone, so the group does not change while it is being
    // walked.
    records_.ForEach([](GameEntity& record) { record.isDestroyed(true); });
}

DestroyResultChestSystem::DestroyResultChestSystem(Contexts& contexts)
    : resultChests_(contexts.chest->GetGroup(ChestMatcher::AnyOf(
          {ChestMatcher::ResultClaimedChest(), ChestMatcher::ResultVideoChest(), ChestMatcher::ResultOpenedChest()}))) {
}

// A chest with any one of the three result marks is in the group, so claimed, video and opened
// chests are all covered.
void DestroyResultChestSystem::TearDown() {
    resultChests_.ForEach([](ChestEntity& chest) { chest.isDestroyed(true); });
}

}  // namespace game
