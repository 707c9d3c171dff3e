/*
 * Steps the pursuit rules at sixty steps a second and checks the waves, cops, places and energy
 * they leave in the entity contexts. Wave lengths, car counts and delays are read from a pursuit
 * found in the map's data, so most expectations follow that content. The base fixture sets up the
 * race and the player, and each test raises the session flag before it steps. A derived fixture
 * executes four more systems after the main group in each step, and the last test drives three
 * others by hand. Tests mimic a cop's arrival by adding a Car component to it.
 */
#include "game/race/location/pursuit_systems.h"

#include "game/race/location/pursuit_car_systems.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/race_data.h"
#include "game/data/races/race_storages.h"
#include "game/data/rewards/race_reward.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/pursuit.h"
#include "game/types/game_mode.h"
#include "game/types/race_result_type.h"
#include "game/types/slot.h"
#include "tests/game/support/chest_services.h"
#include "tests/game/support/race_content_types.h"

namespace game {
namespace {

class PursuitSystemsTest : public testsupport::ChestServicesTest {
protected:
    PursuitSystemsTest() {
        // Data() below loads race content, so its types are registered ahead of that call.
        testsupport::RegisterRaceContentTypes();
        time_.delta = 1.0f / 60.0f;
        // Activated before the race and the player get their components, so that reactive systems
        // can collect those changes too.
        pursuit_.ActivateReactiveSystems();
        contexts_.game->isActiveRace(true);
        GameEntity& race = *contexts_.game->activeRaceEntity();
        race.AddGameMode(GameMode::Pursuit);
        race.AddPursuitData(&Data());
        player_.AddName("player");
        player_.isPlayer(true);
        player_.AddCar(CarType::MonsterTruck, &carData_, std::make_shared<Slot>());
    }

    // The pursuit of the shipped map.
    static const RacePursuitData& Data() {
        // Chapters count from 1, and the first pursuit found wins. Data::Map() still names the
        // class although this method is called Data too, because a name before :: is looked up
        // among types and namespaces only.
        for (int chapter = 1; chapter <= Data::Map()->ChaptersCount(); ++chapter) {
            for (const RaceData* race : RaceDataStorage().LoadRaceDatas(chapter)) {
                if (race && race->GameMode() == GameMode::Pursuit) return race->racePursuitData;
            }
        }
        // The method returns a reference, so there is no empty value to hand back when no chapter
        // holds a pursuit.
        throw std::logic_error("the map has no pursuit");
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) pursuit_.Execute();
    }
    std::vector<CarEntity*> CopsOfWave(int wave) {
        // The result holds plain pointers: the references in cars end with this call, so only the
        // context keeps the cops alive afterwards.
        std::vector<CarEntity*> cops;
        std::vector<Ref<CarEntity>> cars;
        for (const auto& car : contexts_.car->GetEntities(cars)) {
            // The player and cops that lost their wave number are passed over before the value is
            // read. A cop merely flagged as destroyed is still returned.
            if (car->hasWaveNumber() && car->waveNumber().value == wave) cops.push_back(car.get());
        }
        return cops;
    }
    // The cast drops a part step, and summed float sixtieths may fall short of the whole, so two
    // steps are added: 2.5 s gives 150 + 2 = 152.
    int StepsOf(float seconds) const { return static_cast<int>(seconds * 60) + 2; }

    CarData carData_;
    CarEntity& player_ = contexts_.car->CreateEntity();
    PursuitSystems pursuit_{contexts_, time_, analytics_, RaceRewardServices{contexts_, chests_, prefs_, time_, rank_}};
};

TEST_F(PursuitSystemsTest, TheFirstWaveComesWithTheSessionAndSendsItsFirstCopAfterTheBreak) {
    contexts_.game->isSession(true);
    Steps(1);
    const PursuitEntity& wave = *contexts_.pursuit->waveEntity();
    EXPECT_EQ(wave.waveNumber().value, 1);
    // The step that starts the wave takes nothing off its clock yet, so the full duration is
    // expected.
    EXPECT_FLOAT_EQ(wave.timeRemaining().value, Data().GetWaveDuration(1));
    const auto cops = CopsOfWave(1);
    ASSERT_EQ(cops.size(), 1u);
    EXPECT_EQ(cops.front()->name().value, "COP 1*");
    EXPECT_EQ(cops.front()->group().value, GroupComponent::Type::Cops);
    EXPECT_FLOAT_EQ(cops.front()->timeRemaining().value, Data().DelayBetweenWaves());
    // One cop of the wave exists already, so a wave of three leaves two. With none left the
    // component may be absent, which counts as 0.
    const int queued = Data().GetWaveCarsCount(1) - 1;
    EXPECT_EQ(wave.hasCarsRemaining() ? wave.carsRemaining().value : 0, queued);
    EXPECT_TRUE(contexts_.game->activeRaceEntity()->hasBotShellProvider());
}

TEST_F(PursuitSystemsTest, EachWaveGivesWayToTheNextAndOutlastingTheLastWinsThePursuit) {
    contexts_.game->isSession(true);
    Steps(1);
    CarEntity& builtCop = *CopsOfWave(1).front();
    // With a car this cop counts as being on the road, so the end of its wave has to send it away.
    builtCop.AddCar(CarType::Hummer, &carData_, std::make_shared<Slot>());
    for (int wave = 1; wave < Data().WavesCount(); ++wave) {
        Steps(StepsOf(Data().GetWaveDuration(wave)));
        ASSERT_EQ(contexts_.pursuit->waveEntity()->waveNumber().value, wave + 1);
    }
    EXPECT_TRUE(builtCop.isDisappearing()) << "a cop of a past wave drives off";
    EXPECT_FALSE(builtCop.hasWaveNumber());
    Steps(StepsOf(Data().GetWaveDuration(Data().WavesCount())));
    EXPECT_TRUE(contexts_.pursuit->waveEntity()->isFinished());
    EXPECT_TRUE(player_.isFinished());
    std::vector<Ref<GameEntity>> records;
    // The context holds the race as well, so finish records are picked out by their place. The
    // record has no name even though the player's car has one.
    for (const auto& record : contexts_.game->GetEntities(records)) {
        if (!record->hasPlace()) continue;
        EXPECT_EQ(record->place().value, 1);
        EXPECT_EQ(record->raceResult().type, RaceResultType::AllBotsDestroyed);
        EXPECT_FALSE(record->hasName());
    }
}

// The rules that follow the cops: a wave cleared early moves on, and the player's destruction fails the wave and stops
// every car on the road while calling off the cops still to come.
class PursuitCarSystemsTest : public PursuitSystemsTest {
protected:
    // The base constructor has already run, so the race and the player are complete before these
    // four systems start to listen.
    PursuitCarSystemsTest() {
        for (engine::ecs::System* system :
             std::initializer_list<engine::ecs::System*>{&nextCop_, &cleared_, &failed_, &stopped_}) {
            system->ActivateReactiveSystems();
        }
    }
    void CarSteps(int count) {
        for (int i = 0; i < count; ++i) {
            // The main group goes first, so the four systems see its changes in the same step,
            // while it meets theirs only in the next.
            Steps(1);
            for (engine::ecs::System* system :
                 std::initializer_list<engine::ecs::System*>{&nextCop_, &cleared_, &failed_, &stopped_}) {
                system->Execute();
            }
        }
    }

    PursuitNextCopCreateSystem nextCop_{contexts_};
    PursuitWaveCarsRemainingSystem cleared_{contexts_};
    PursuitWaveStopOnPlayerDestroySystem failed_{contexts_, analytics_};
    PursuitWaveStopSystem stopped_{contexts_};
};

TEST_F(PursuitCarSystemsTest, ThePlayersDestructionFailsTheWaveAndStopsTheRoad) {
    contexts_.game->isSession(true);
    CarSteps(1);
    CarEntity& cop = *CopsOfWave(1).front();
    cop.AddCar(CarType::Hummer, &carData_, std::make_shared<Slot>());
    CarSteps(1);
    const std::size_t queued = CopsOfWave(1).size();
    // In a wave of three, the arrived cop and the one it called make two; the third is still only
    // a count.
    EXPECT_EQ(queued, Data().GetWaveCarsCount(1) > 1 ? 2u : 1u) << "an arrived cop queues the next";
    player_.isDestroyed(true);
    CarSteps(1);
    const PursuitEntity& wave = *contexts_.pursuit->waveEntity();
    EXPECT_TRUE(wave.isFailed());
    EXPECT_TRUE(cop.isFinished());
    // Nothing here removes flagged entities, so a cop that was called off can still be found by
    // its wave.
    for (CarEntity* waiting : CopsOfWave(1)) {
        if (!waiting->hasCar()) {
            EXPECT_TRUE(waiting->isDestroyed()) << "a cop still to come is called off";
        }
    }
}

// Each cop that arrives calls the next, wave after wave, and every cop's plate names the wave that sent it, so a plate
// reads as the wave the pursuit's display shows.
TEST_F(PursuitCarSystemsTest, EveryCopOfAPursuitWearsItsWavesNumber) {
    contexts_.game->isSession(true);
    std::size_t cops = 0;
    for (int wave = 1; wave <= Data().WavesCount(); ++wave) {
        for (int step = 0; step < StepsOf(Data().GetWaveDuration(wave)); ++step) {
            CarSteps(1);
            // Only the current wave is looked up, so a cop of the next wave that turns up in the
            // spare steps waits for the next round of the outer loop.
            for (CarEntity* cop : CopsOfWave(wave)) {
                // A cop gets its car, and is counted, only the first time it is seen.
                if (cop->hasCar()) continue;
                cop->AddCar(CarType::Hummer, &carData_, std::make_shared<Slot>());
                EXPECT_EQ(cop->name().value, "COP " + std::to_string(wave) + "*");
                ++cops;
            }
        }
    }
    EXPECT_GT(cops, static_cast<std::size_t>(Data().WavesCount())) << "a wave sends more than one cop";
}

TEST_F(PursuitCarSystemsTest, AWaveWhoseCopsAreAllGoneGivesWayAtOnce) {
    contexts_.game->isSession(true);
    CarSteps(1);
    PursuitEntity& wave = *contexts_.pursuit->waveEntity();
    // With no cops left to come, the single cop on the road is the whole wave.
    if (wave.hasCarsRemaining()) wave.RemoveCarsRemaining();
    CarEntity& cop = *CopsOfWave(1).front();
    cop.AddCar(CarType::Hummer, &carData_, std::make_shared<Slot>());
    cop.isDestroyed(true);
    CarSteps(1);
    // The same entity carries on from wave to wave, so the reference taken in wave 1 reads the new
    // number. A pursuit of one wave has nothing to move on to and stays at 1.
    EXPECT_EQ(wave.waveNumber().value, Data().WavesCount() > 1 ? 2 : 1);
}

// The rules that run with the motion model: a cop drives in from behind, a cop of a wave that is over goes once out of
// sight, and the player's energy follows its place.
TEST_F(PursuitSystemsTest, CopsDriveInAndLeaveOutOfSightAndThePlayersEnergyFollowsItsPlace) {
    PursuitCopAppearingSetSystem appearing{contexts_};
    PursuitCopDisappearingDestroySystem leaving{contexts_};
    PursuitEnergyBoostSystem boost{contexts_};
    const std::initializer_list<engine::ecs::System*> systems{&appearing, &leaving, &boost};
    for (engine::ecs::System* system : systems) system->ActivateReactiveSystems();
    const auto motionStep = [&] {
        for (engine::ecs::System* system : systems) system->Execute();
    };
    // This step runs before there is any wave, cop or place, and has to cope without them.
    motionStep();
    contexts_.game->isSession(true);
    Steps(1);
    CarEntity& cop = *CopsOfWave(1).front();
    cop.AddCar(CarType::Hummer, &carData_, std::make_shared<Slot>());
    player_.AddPlace(2);
    motionStep();
    EXPECT_TRUE(cop.isAppearing());
    EXPECT_FALSE(player_.isAppearing());
    EXPECT_FLOAT_EQ(player_.energyBoost().value, Data().GetEnergyBoostByPlace(2));
    player_.ReplacePlace(1);
    motionStep();
    EXPECT_FLOAT_EQ(player_.energyBoost().value, Data().GetEnergyBoostByPlace(1));

    // A cop is removed once it is leaving, has no wave number and is culled. The conditions are
    // met one at a time, with a step after each.
    cop.isDisappearing(true);
    motionStep();
    EXPECT_FALSE(cop.isDestroyed()) << "a cop of the running wave stays";
    cop.RemoveWaveNumber();
    motionStep();
    EXPECT_FALSE(cop.isDestroyed()) << "a leaving cop still in sight stays";
    cop.isCulled(true);
    motionStep();
    EXPECT_TRUE(cop.isDestroyed());
}

}  // namespace
}  // namespace game
