#include "game/race/location/location_systems.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/view_service.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/map/locations_data.h"
#include "game/data/map/map_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/sound/sounds_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/location.h"
#include "game/model/motion.h"
#include "game/race/location/location_service.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/slot.h"
#include "tests/game/support/race_cameras.h"
#include "tests/game/support/race_content_types.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

// Keeps the templates it was asked to load.
class RecordingPreloader final : public IViewPreloader {
public:
    void Preload(const std::string& assetPath) override { paths.insert(assetPath); }
    void Clear() override { paths.clear(); }

    std::set<std::string> paths;
};

class LocationSystemsTest : public testsupport::ShippedContentTest {
protected:
    // Before the members: the sound service reads its table when it is made.
    static void SetUpTestSuite() {
        testsupport::RegisterRaceContentTypes();
        RegisterGarageDataTypes(engine::Types());
        RegisterSoundDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
    }

    LocationSystemsTest() {
        time_.delta = 1.0f / 60.0f;
        location_.ActivateReactiveSystems();
    }

    GameEntity& Race(bool withLength) {
        contexts_.game->isActiveRace(true);
        GameEntity& race = *contexts_.game->activeRaceEntity();
        race.AddLocation(LocationType::Canyon);
        if (withLength) race.AddRaceLength(engine::Vec2{40, 50}, engine::Vec2{100, 120});
        return race;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            location_.Execute();
            location_.Cleanup();
        }
    }
    CarEntity& CarAt(float x) {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddName("rival");
        car.AddPosition({x, 0, 30});
        return car;
    }
    // The live chunks of each world layer, left to right.
    std::map<const LocationLayerDef*, std::vector<LocationEntity*>> WorldRows() {
        std::map<const LocationLayerDef*, std::vector<LocationEntity*>> rows;
        std::vector<Ref<LocationEntity>> chunks;
        for (const auto& chunk : contexts_.location->GetEntities(chunks)) {
            if (!chunk->hasChunk() || chunk->isDestroyed() || chunk->hasRelativePosition()) continue;
            rows[chunk->chunk().layerEntity->layer().definition].push_back(chunk.get());
        }
        for (auto& [layer, row] : rows) {
            std::ranges::sort(row, {}, [](const LocationEntity* chunk) { return chunk->position().value.x; });
        }
        return rows;
    }
    // What the common destroy systems do at the end of a step.
    void DestroyFlagged() {
        std::vector<Ref<LocationEntity>> entities;
        for (const auto& entity : contexts_.location->GetEntities(entities)) {
            if (entity->isDestroyed()) entity->Destroy();
        }
    }
    static float Begin(const LocationEntity* chunk) { return chunk->position().value.x - chunk->size().value.x / 2; }
    static float End(const LocationEntity* chunk) { return chunk->position().value.x + chunk->size().value.x / 2; }

    testsupport::StepTime time_;
    engine::Random random_{9};
    RecordingPreloader preloader_;
    LocationService service_{contexts_, time_, random_};
    SoundService sound_{contexts_, prefs_};
    GameLocationSystems location_{contexts_, service_, time_, preloader_, sound_};
};

TEST_F(LocationSystemsTest, ARaceDrawsItsLengthAndAPursuitHasNone) {
    GameEntity& race = Race(true);
    location_.Initialize();
    const LocationEntity& location = *contexts_.location->locationEntity();
    EXPECT_EQ(location.location().type, LocationType::Canyon);
    const float session = location.initSessionTime().value;
    const float straight = location.initStraightToFinishDistance().value;
    EXPECT_GE(session, 40);
    EXPECT_LE(session, 50);
    EXPECT_GE(straight, 100);
    EXPECT_LE(straight, 120);
    EXPECT_FLOAT_EQ(location.calculatedDistanceRace().value, straight + session * Data::CarsMotion()->WorldSpeed);
    EXPECT_TRUE(location.hasTimeStartRace());

    location_.TearDown();
    DestroyFlagged();
    race.RemoveRaceLength();
    location_.Initialize();
    const LocationEntity& pursuit = *contexts_.location->locationEntity();
    EXPECT_TRUE(pursuit.hasTimeStartRace());
    EXPECT_FALSE(pursuit.hasInitSessionTime());
    EXPECT_FALSE(pursuit.hasCalculatedDistanceRace());
}

// Every world layer reaches 80 m past the cars on both sides, abutting chunks, pictures only within reach.
TEST_F(LocationSystemsTest, TheLayersCoverTheCarsAndShowOnlyWhatIsWithinReach) {
    Race(true);
    location_.Initialize();
    CarAt(-10);
    CarAt(150);
    Steps(30);
    const auto rows = WorldRows();
    ASSERT_EQ(rows.size(), 4u) << "far, middle, near and road";
    for (const auto& [layer, row] : rows) {
        EXPECT_LE(Begin(row.front()), -10 - 80 + 1e-3f);
        EXPECT_GE(Begin(row.back()), 150 + 80 - 1e-3f);
        for (std::size_t i = 1; i < row.size(); ++i) EXPECT_NEAR(End(row[i - 1]), Begin(row[i]), 1e-3f);
        for (const LocationEntity* chunk : row) {
            const bool inReach = chunk->position().value.x - chunk->size().value.x <= 150 + 80;
            EXPECT_EQ(chunk->hasAsset() || chunk->isAssetLoaded(), inReach) << chunk->position().value.x;
        }
    }
    const LocationInfo& canyon = *Data::Locations()->GetLocationInfo(LocationType::Canyon);
    EXPECT_TRUE(preloader_.paths.contains(canyon.triggerFlagPath));
    for (const auto& [name, layer] : canyon.layerDefs) {
        for (const std::string& path : layer.GetAllChunkAssetPaths()) EXPECT_TRUE(preloader_.paths.contains(path));
    }
}

TEST_F(LocationSystemsTest, ChunksFarBehindTheRearmostCarAreDroppedAndTheRestGoAtTeardown) {
    Race(true);
    location_.Initialize();
    CarEntity& car = CarAt(0);
    Steps(10);
    car.ReplacePosition({400, 0, 30});
    Steps(30);
    for (const auto& [layer, row] : WorldRows()) EXPECT_GE(End(row.front()), 400 - 100) << "nothing left behind";

    location_.TearDown();
    std::vector<Ref<LocationEntity>> entities;
    for (const auto& entity : contexts_.location->GetEntities(entities)) EXPECT_TRUE(entity->isDestroyed());
}

// The garage shows its scenery's start pieces, each with its picture, and nothing grows or moves while it is open.
TEST_F(LocationSystemsTest, TheGarageHoldsOnlyTheStartPiecesOfItsLocationUntilItCloses) {
    HangarLocationSystems hangar{contexts_, service_};
    hangar.Initialize();
    for (int i = 0; i < 30; ++i) {
        hangar.Execute();
        hangar.Cleanup();
    }
    EXPECT_EQ(contexts_.location->locationEntity()->location().type, LocationType::Hangar);
    const LocationInfo& info = *Data::Locations()->GetLocationInfo(LocationType::Hangar);
    std::vector<Ref<LocationEntity>> entities;
    std::size_t chunks = 0;
    for (const auto& entity : contexts_.location->GetEntities(entities)) {
        if (!entity->hasChunk()) continue;
        ++chunks;
        EXPECT_EQ(entity->asset().name, entity->chunk().data->Path());
        EXPECT_EQ(entity->chunk().data, &entity->chunk().layerEntity->layer().definition->GetStartChunkData());
    }
    EXPECT_EQ(chunks, info.layerDefs.size());

    hangar.TearDown();
    for (const auto& entity : contexts_.location->GetEntities(entities)) EXPECT_TRUE(entity->isDestroyed());
}

// The finish lies at the end of the chunk that holds the target point; chunks laid beyond it are dropped.
TEST_F(LocationSystemsTest, TheFinishIsLaidOnEveryWorldLayerWhereTheChunkHoldingTheTargetEnds) {
    Race(true);
    location_.Initialize();
    CarAt(0);
    Steps(20);
    service_.CreateWorldFinish(10, 50);
    for (const auto& [layer, row] : WorldRows()) {
        const LocationEntity* finish = row.back();
        EXPECT_EQ(finish->chunk().data, &layer->GetFinishChunkData());
        EXPECT_TRUE(finish->hasAsset()) << "the finish is shown at once";
        const LocationEntity* before = row[row.size() - 2];
        EXPECT_LE(Begin(before), 60.0f);
        EXPECT_GE(End(before), 60.0f);
        EXPECT_NEAR(Begin(finish), End(before), 1e-3f);
    }
}

// Racing cars that the finish line sees: a model, a position and, for the analytics of their records, a slot.
class FinishLineTest : public LocationSystemsTest {
protected:
    CarEntity& RacingCar(const char* name, float x, bool player = false) {
        CarEntity& car = CarAt(x);
        car.ReplaceName(name);
        car.isPlayer(player);
        car.AddCar(CarType::MonsterTruck, &carData_, std::make_shared<Slot>());
        return car;
    }
    LocationEntity& FinishFlagAt(float x) {
        LocationEntity& flag = contexts_.location->CreateEntity();
        flag.AddPosition({x, 0, 30});
        flag.isFinishFlag(true);
        return flag;
    }
    // The records made, by the names of their cars.
    std::map<std::string, int> Places() {
        std::map<std::string, int> places;
        std::vector<Ref<GameEntity>> records;
        for (const auto& record : contexts_.game->GetEntities(records)) {
            if (record->hasPlace()) places[record->name().value] = record->place().value;
        }
        return places;
    }

    CarData carData_;
};

// The race's cameras in a 4:3 window, both 40 m before the flags, which stand at z = 30: at that depth the window's
// picture reaches 30.8 m each side of its middle, and 80% of its width lies 18.5 m right of it, where the rules' wider
// picture puts 80% of its own 32.8 m right.
class FlagRaiseTest : public FinishLineTest {
protected:
    FlagRaiseTest() { cameras_.drawing.renderer.ResizeOffscreen(120, 90); }

    LocationEntity& FlagAt(float x) {
        LocationEntity& flag = contexts_.location->CreateEntity();
        flag.isFlagTrigger(true);
        flag.AddPosition({x, 0, 30});
        flag.AddDistance(0.8f);
        flag.AddPlace(0);
        return flag;
    }

    testsupport::RaceCameras cameras_{contexts_};
};

// A flag before the finish rises once it has passed 80% of the window's own picture from its left edge,
// so that it rises where the window shows it at every shape: read from the rules' wider picture, a flag rose while it
// still stood past a 4:3 window's right edge.
TEST_F(FlagRaiseTest, AFlagRisesOnceItHasPassedItsShareOfTheWindowsOwnPicture) {
    Race(true).AddGameMode(GameMode::Default);
    location_.Initialize();
    LocationEntity& flag = FlagAt(31.5f);  // just past the 4:3 picture's right edge, short of the rules' line
    Steps(1);
    EXPECT_FALSE(flag.isTrigger()) << "the window does not show it yet";
    flag.ReplacePosition({19, 0, 30});
    Steps(1);
    EXPECT_FALSE(flag.isTrigger()) << "short of 80% of the window's width";
    flag.ReplacePosition({18, 0, 30});
    Steps(1);
    EXPECT_TRUE(flag.isTrigger());
}

TEST_F(FinishLineTest, CarsPassingTheFlagTakePlacesInTheOrderTheyMoved) {
    GameEntity& race = Race(true);
    race.AddGameMode(GameMode::Online);
    location_.Initialize();
    FinishFlagAt(100);
    CarEntity& far = RacingCar("far", 90);
    CarEntity& near = RacingCar("near", 95);
    CarEntity& onTheLine = RacingCar("line", 90);
    Steps(1);
    near.ReplacePosition({101, 0, 30});
    far.ReplacePosition({150, 0, 30});
    onTheLine.ReplacePosition({100, 0, 30});
    Steps(1);
    EXPECT_EQ(Places(), (std::map<std::string, int>{{"near", 1}, {"far", 2}})) << "on the line is not past it";
    EXPECT_TRUE(far.isFinished());
    far.ReplacePosition({160, 0, 30});
    Steps(1);
    EXPECT_EQ(Places().size(), 2u) << "a finished car finishes once";
}

TEST_F(FinishLineTest, WithThePlayerDestroyedTheFinishComesWithin120MetresOfTheLeader) {
    GameEntity& race = Race(true);
    race.AddGameMode(GameMode::Default);
    location_.Initialize();
    LocationEntity& flag = FinishFlagAt(500);
    RacingCar("leader", 100);
    CarEntity& player = RacingCar("player", 50, true);
    Steps(1);
    player.isDestroyed(true);
    Steps(1);
    EXPECT_FLOAT_EQ(flag.position().value.x, 220);
}

TEST_F(FinishLineTest, TheSessionsEndLaysTheFinishAndBoostsEveryCarsEnergy) {
    GameEntity& race = Race(true);
    race.AddGameMode(GameMode::Default);
    race.AddRaceBoostSpeedEnergy(2);
    contexts_.game->SetGameState(GameState::Game);
    contexts_.game->isSession(true);
    location_.Initialize();
    CarEntity& boosted = RacingCar("boosted", 0);
    boosted.AddCarEnergy(0);
    boosted.AddEnergyBoost(1.5f);
    CarEntity& plain = RacingCar("plain", 10);
    plain.AddCarEnergy(0);
    Steps(5);
    contexts_.game->isSession(false);
    Steps(1);
    EXPECT_FLOAT_EQ(boosted.energyBoost().value, 3);
    EXPECT_FLOAT_EQ(plain.energyBoost().value, 2);
    const auto rows = WorldRows();
    const float target = 10 + contexts_.location->locationEntity()->initStraightToFinishDistance().value;
    for (const auto& [layer, row] : rows) {
        EXPECT_EQ(row.back()->chunk().data, &layer->GetFinishChunkData());
        EXPECT_GE(Begin(row.back()), target - 1e-3f);
    }
}

}  // namespace
}  // namespace game
