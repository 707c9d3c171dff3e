#include "game/race/flow/result_systems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/types/type_registry.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/bot/bot_shell.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/league/rank_data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/race_data.h"
#include "game/data/races/races_data_types.h"
#include "game/data/rewards/race_reward.h"
#include "game/data/sound/audio_keys.h"
#include "game/data/sound/sounds_data.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/model/meta.h"
#include "game/model/pursuit.h"
#include "game/model/sound.h"
#include "game/progression/map/map_service.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/race_finish_storage.h"
#include "game/storage/rank_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "tests/game/support/race_content_types.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

class ActiveRaceFinishTest : public testsupport::ShippedContentTest {
protected:
    ActiveRaceFinishTest() {
        RegisterModelEnumerations(engine::Types());
        RegisterMapDataTypes(engine::Types());
        RegisterRacesDataTypes(engine::Types());
        finish_.ActivateReactiveSystems();
    }

    MapService map_{contexts_, prefs_};
    ActiveRaceFinishSetSystem finish_{contexts_, map_};
};

// The boss closes its chapter: the map moves on to the next, and the chapter last shown stays stored until the map has
// shown the player the new one opening.
TEST_F(ActiveRaceFinishTest, AWonBossLeavesTheNextChapterForTheMapToOpen) {
    const auto races = map_.DataStorage().LoadRaceDatas(1);
    const auto boss =
        std::ranges::find_if(races, [](const RaceData* race) { return race->GameMode() == GameMode::Boss; });
    ASSERT_NE(boss, races.end());
    for (const RaceData* race : races) {
        if (race != *boss) map_.FinishStorage().SetRaceFinished(*race);
    }
    contexts_.map->ReplaceChapterNumber(1);
    GameEntity& active = contexts_.game->CreateEntity();
    active.isActiveRace(true);
    active.AddGameMode(GameMode::Boss);
    active.AddRaceData(*boss);
    GameEntity& record = contexts_.game->CreateEntity();
    record.isPlayer(true);
    record.AddPlace(1);
    finish_.Execute();

    EXPECT_TRUE(map_.IsAllRacesInChapterFinished(1));
    EXPECT_EQ(contexts_.map->chapterNumber().value, 2);
    EXPECT_EQ(map_.ChapterNumber(), 1);
    EXPECT_EQ(map_.ActualChapterNumber(), 2) << "a chapter for the map to open";
}

// A race's prize that counts how often it was handed over.
class CountedReward final : public IRaceReward {
public:
    explicit CountedReward(bool available) : available_(available) {}
    std::int64_t Quantity() const override { return 60; }
    std::string Asset() const override { return {}; }
    std::string MapSidePanelAsset() const override { return {}; }
    bool IsRewardAvailable() const override { return available_; }
    bool IsDoubleRewardAvailable() const override { return false; }
    std::string AnalyticInfoDoubleRewardJson() const override { return {}; }
    void Give() override { ++given; }

    int given = 0;

private:
    bool available_;
};

class ResultStateOnFinishTest : public ActiveRaceFinishTest {
protected:
    // Before the members: the sound service reads its table when it is made.
    static void SetUpTestSuite() {
        testsupport::RegisterRaceContentTypes();
        RegisterSoundDataTypes(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterLeagueDataTypes(engine::Types());
    }

    ResultStateOnFinishTest() {
        contexts_.game->SetGameState(GameState::Game);
        contexts_.meta->isRank(true);
        contexts_.meta->rankEntity()->AddLong(0);
        // The race's music, which the result fades out.
        sound_.PlayMusic(AudioKeys::BackgroundMusic::INGAME);
        result_.ActivateReactiveSystems();
    }

    // The race's first race of a mode on the map, made the active race with a prize.
    GameEntity& Race(GameMode mode, bool rewardAvailable) {
        const auto races = map_.DataStorage().LoadRaceDatas(1);
        const auto found = std::ranges::find_if(races, [&](const RaceData* race) { return race->GameMode() == mode; });
        GameEntity& race = contexts_.game->CreateEntity();
        race.isActiveRace(true);
        race.AddGameMode(mode);
        if (found != races.end()) race.AddRaceData(*found);
        reward_ = std::make_shared<CountedReward>(rewardAvailable);
        race.AddRaceReward(reward_);
        return race;
    }
    GameEntity& Finish(int place) {
        GameEntity& record = contexts_.game->CreateEntity();
        record.isPlayer(true);
        record.AddPlace(place);
        result_.Execute();
        return record;
    }
    // The clips of the sounds that were started, the music aside.
    std::vector<std::string> Played() {
        std::vector<std::string> clips;
        std::vector<Ref<SoundEntity>> sounds;
        for (const auto& sound : contexts_.sound->GetEntities(sounds)) {
            if (sound->isSound() && sound->hasAsset()) clips.push_back(sound->asset().name);
        }
        return clips;
    }
    // Sounds of a race already over go, the music stays.
    void ClearSounds() {
        std::vector<Ref<SoundEntity>> sounds;
        for (const auto& sound : contexts_.sound->GetEntities(sounds)) {
            if (sound->isSound()) sound->Destroy();
        }
    }

    SoundService sound_{contexts_, prefs_};
    EngineViewService views_{contexts_};
    TutorialService tutorial_{contexts_, prefs_, views_};
    ResultStateOnFinishSystem result_{contexts_, sound_, prefs_, tutorial_};
    std::shared_ptr<CountedReward> reward_;
};

// The player's record ends the race for the player in every mode: the prize is handed over once when it was earned,
// the result sounds a win or a loss (a pursuit's by whether its waves were outlasted, whatever its one place), and the
// state becomes Result.
TEST_F(ResultStateOnFinishTest, TheRecordGivesAnEarnedPrizeOnceAndSoundsTheOutcome) {
    struct Case {
        GameMode mode;
        int place;
        bool rewardAvailable;
        bool wavesOutlasted;
        const char* clip;
    };
    for (const Case& test :
         {Case{GameMode::Default, 1, true, false, "Race/Win"}, Case{GameMode::Duel, 2, false, false, "Race/Lose"},
          Case{GameMode::Pursuit, 1, true, true, "Race/Win"}, Case{GameMode::Pursuit, 1, false, false, "Race/Lose"}}) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(test.mode) << ", place " << test.place);
        contexts_.game->isActiveRace(false);
        ClearSounds();
        contexts_.game->ReplaceGameState(GameState::Game);
        Race(test.mode, test.rewardAvailable);
        if (test.mode == GameMode::Pursuit) {
            contexts_.pursuit->isWave(true);
            PursuitEntity& wave = *contexts_.pursuit->waveEntity();
            wave.isFinished(test.wavesOutlasted);
            wave.isFailed(!test.wavesOutlasted);
        }
        Finish(test.place);
        EXPECT_EQ(reward_->given, test.rewardAvailable ? 1 : 0);
        EXPECT_EQ(Played(), std::vector<std::string>{test.clip});
        EXPECT_EQ(contexts_.game->gameState().state, GameState::Result);
        contexts_.pursuit->isWave(false);
    }
}

// A boss beaten in first place gives the player its car; an online race moves the rank by the place and the league
// the player raced in, which its record keeps.
TEST_F(ResultStateOnFinishTest, ABeatenBossGivesItsCarAndAnOnlineRaceMovesTheRank) {
    const GameEntity& boss = Race(GameMode::Boss, true);
    ASSERT_TRUE(boss.hasRaceData());
    const CarType bossCar = boss.raceData().value->raceBossData.ShellData().carType;
    EXPECT_FALSE(CarsProgress::GetPrefsStorage(bossCar, prefs_).IsUnlocked());
    Finish(1);
    EXPECT_TRUE(CarsProgress::GetPrefsStorage(bossCar, prefs_).IsUnlocked());

    contexts_.game->isActiveRace(false);
    Race(GameMode::Online, false);
    const GameEntity& record = Finish(2);
    ASSERT_TRUE(record.hasLeague());
    EXPECT_EQ(record.league().value, 1);
    EXPECT_EQ(contexts_.meta->rankEntity()->longValue().value, RankService::GetOnlineRankDeltaForPlaceByLeague(1, 2));
    EXPECT_GT(contexts_.meta->rankEntity()->longValue().value, 0);
}

}  // namespace
}  // namespace game
