#include "game/race/views/location_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/base/scoped_install.h"
#include "engine/particles/particle_system.h"
#include "game/core/game_controller.h"
#include "game/core/services.h"
#include "game/data/map/locations_data.h"
#include "game/data/map/map_data.h"
#include "game/model/car.h"
#include "game/model/game.h"
#include "game/model/location.h"
#include "game/types/race_result_type.h"
#include "tests/game/race/views/car_view_fixture.h"

namespace game {
namespace {

class LocationViewsTest : public CarViewTest {
protected:
    engine::Node& MakeLocation(const std::string& address, LocationEntity& entity) {
        engine::Node& node = *resources_.Load<engine::Template>(address)->Instantiate(world_);
        ViewEntityOf<LocationEntity> bound(entity);
        node.GetScript<EngineView>()->InitializeView(*Contexts::sharedInstance().location, bound);
        return node;
    }

    LocationContext& locations_ = *Contexts::sharedInstance().location;
    LocationEventSystems events_{Contexts::sharedInstance()};
};

TEST_F(LocationViewsTest, TheFinishStretchStandsForTheFinishLineWhileItIsShown) {
    LocationEntity& chunk = locations_.CreateEntity();
    chunk.AddPosition({320, 0, 30});
    engine::Node& view = MakeLocation("Prefabs/Locations/Suburb/RoadFinish", chunk);
    view.SetPosition({320, 0, 30});
    LocationEntity* flag = locations_.finishFlagEntity();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->relativePosition().value, engine::Vec3(-12, 0, 0));
    EXPECT_EQ(flag->position().value, engine::Vec3(308, 0, 30)) << "the line 4 m into the stretch";
    events_.Execute();

    chunk.ReplacePosition({340, 0, 30});
    events_.Execute();
    EXPECT_EQ(view.Find("FinishFlag")->position(), engine::Vec3(328, 0, 30)) << "the flag goes with its stretch";
    flag->ReplacePosition({300, 0, 30});
    events_.Execute();
    EXPECT_EQ(view.Find("FinishFlag")->position(), engine::Vec3(300, 0, 30)) << "and with a finish pulled closer";

    view.GetScript<EngineView>()->DestroyView();
    EXPECT_EQ(locations_.finishFlagEntity(), nullptr);
}

TEST_F(LocationViewsTest, TheSkyTakesTheScaleThatFillsTheView) {
    LocationEntity& sky = locations_.CreateEntity();
    sky.AddScale({10, 10, 10});
    engine::Node& view = MakeLocation("Prefabs/Locations/Suburb/Sky", sky);
    EXPECT_EQ(view.localScale(), engine::Vec3(10, 10, 10));
    sky.ReplaceScale({4, 4, 4});
    events_.Execute();
    EXPECT_EQ(view.localScale(), engine::Vec3(4, 4, 4));
}

// In every location a car that drives over the hump of the bumpy stretch is marked bumped, once, as its body passes
// above it.
TEST_F(LocationViewsTest, ACarDrivingOverTheBumpIsMarkedBumpedOnce) {
    for (const char* location : {"Suburb", "Canyon", "China", "Graveyard", "Island"}) {
        SCOPED_TRACE(location);
        LocationEntity& chunk = locations_.CreateEntity();
        engine::Node& stretch = MakeLocation(std::string("Prefabs/Locations/") + location + "/RoadBump", chunk);
        stretch.SetPosition({0, 0, 30});
        engine::Node& car = MakeCar(CarType::SuperA, {-14, 0, 0});
        CarEntity& entity = *cars_.back();
        Run(2);
        int bumps = 0;
        // 9 m a second, as the race moves its cars, until the car is well past the hump 6 m before the middle.
        for (int step = 0; step < 100; ++step) {
            car.SetPosition(car.position() + engine::Vec3(0.15f, 0, 0));
            Run(1.0f / 60);
            if (entity.isOnBump()) {
                ++bumps;
                entity.isOnBump(false);  // as the step's clean-up does
            }
        }
        EXPECT_EQ(bumps, 1);
        car.Destroy();
        stretch.Destroy();
        Run(0.1f);
    }
}

// Each chunk that a location can lay takes the room that its template's size marker holds, so the data and the
// template never disagree on where the next chunk goes.
TEST_F(LocationViewsTest, EveryChunkTakesTheSizeItsTemplateMarks) {
    RegisterMapDataTypes(engine::Types());
    const LocationsData& locations = *Data::Locations();
    // The copies lie under an inactive node, where none of their scripts wakes up.
    engine::Node& holder = world_.CreateNode("Chunks");
    holder.SetActive(false);
    int checked = 0;
    for (const auto& [type, location] : locations.locations) {
        for (const auto& [name, layer] : location.layerDefs) {
            std::vector<const LocationChunkData*> chunks;
            for (const auto& chunk : layer.chunkDefs) chunks.push_back(&chunk.data);
            if (layer.containsStartChunk) chunks.push_back(&layer.startChunk);
            if (layer.containsFinishChunk) chunks.push_back(&layer.finishChunk);
            for (const LocationChunkData* chunk : chunks) {
                SCOPED_TRACE(chunk->Path());
                const engine::Node& view =
                    *resources_.Load<engine::Template>("Prefabs/" + chunk->Path())->Instantiate(world_, &holder);
                const auto* marker = view.GetScript<SizeViewBehaviour>();
                ASSERT_NE(marker, nullptr);
                EXPECT_EQ(marker->Size(), chunk->Size());
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 30);
}

// The finish gate fires its fireworks for a first place won at the line: not for one won by wrecking every rival while
// the gate stands, though a gate shown only after such a win fires for it; a lower place fires nothing, and the
// fireworks go back to their pool when the gate goes.
TEST_F(LocationViewsTest, TheFinishGateFiresForAFirstPlace) {
    const ViewServices game{Contexts::sharedInstance(), Services::sharedInstance()};
    const engine::ScopedInstall<const ViewServices*> running{&GameController::UseRunningGame, &game};
    const auto fires = [](const engine::Node& gate) {
        return gate.Find("LeftFire")->childCount() + gate.Find("RightFire")->childCount();
    };
    const auto finish = [](int place, RaceResultType result) {
        GameEntity& record = Contexts::sharedInstance().game->CreateEntity();
        record.isPlayer(true);
        record.AddPlace(place);
        record.AddRaceResult(result);
        return engine::ecs::Ref<GameEntity>(record);
    };
    struct Case {
        int place;
        RaceResultType result;
        bool gateFirst;
        std::size_t fires;
    };
    for (const Case& c :
         {Case{1, RaceResultType::FirstPlace, true, 2}, Case{1, RaceResultType::AllBotsDestroyed, true, 0},
          Case{1, RaceResultType::AllBotsDestroyed, false, 2}, Case{2, RaceResultType::SecondPlace, true, 0},
          Case{2, RaceResultType::SecondPlace, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "place " << c.place << ", gate first " << c.gateFirst);
        engine::ecs::Ref<GameEntity> record;
        if (!c.gateFirst) record = finish(c.place, c.result);
        engine::Node& gate = *resources_.Load<engine::Template>("Prefabs/Locations/FinishGate")->Instantiate(world_);
        if (c.gateFirst) record = finish(c.place, c.result);
        EXPECT_EQ(fires(gate), c.fires);
        gate.SetActive(false);
        EXPECT_EQ(fires(gate), 0u);
        gate.Destroy();
        record->Destroy();
    }
}

// Passed, the trigger's flags rise, and their confetti bursts a second before the rise ends, on the game's clock.
TEST_F(LocationViewsTest, TheFlagsThrowConfettiASecondBeforeTheyHaveRisen) {
    LocationEntity& trigger = locations_.CreateEntity();
    engine::Node& flags = MakeLocation("Prefabs/Locations/FlagTrigger", trigger);
    const auto bursting = [&flags] {
        return flags.Find("FirstConfetti")->GetScript<engine::ParticleSystem>()->isPlaying() &&
               flags.Find("SecondConfetti")->GetScript<engine::ParticleSystem>()->isPlaying();
    };
    const float rise = flags.Find("FirstFlag")->GetScript<engine::SkeletonAnimation>()->FindClip("rise")->length();
    ASSERT_GT(rise, 1.2f);
    Run(3);
    EXPECT_FALSE(bursting()) << "not passed yet";
    trigger.isTrigger(true);
    events_.Execute();
    Run(rise - 1 - 0.1f);
    EXPECT_FALSE(bursting());
    Run(0.2f);
    EXPECT_TRUE(bursting());
}

}  // namespace
}  // namespace game
