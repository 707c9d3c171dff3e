/*
 * Checks the container of all contexts: their order, names and component totals, the numbering of
 * components, the shared instance, the chunk index and the reset. Totals and camera names are
 * compared only when the matching schema exists in the source folder, which the Written helper
 * looks up on disk. Most tests build a local Contexts, while one works on the shared instance and
 * clears it at the end.
 */
#include "game/model/contexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ecs/context.h"
#include "engine/ecs/entity_index.h"
#include "game/model/camera.h"
#include "game/model/game.h"
#include "game/model/location.h"
#include "game/model/pursuit.h"
#include "game/model/scenario.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

// The contexts of the game in their order, with the number of components each holds.
struct ContextTotal {
    const char* name;
    int totalComponents;
    const char* schema;  // where its components are written, below game/model
};

// Rows are matched to allContexts() by position, so a new context needs its row at the same place,
// which here is alphabetical.
constexpr ContextTotal kTotals[] = {
    {"Ability", 168, "ability/ability.model"},
    {"Analytics", 15, "ui/analytics.model"},
    {"Bot", 6, "race/bot.model"},
    {"Camera", 25, "race/camera.model"},
    {"Car", 127, "car/car.model"},
    {"Card", 110, "garage/card.model"},
    {"Chest", 33, "progression/chest.model"},
    {"DailyGift", 18, "progression/daily_gift.model"},
    {"Emitter", 15, "race/emitter.model"},
    {"Game", 107, "race/game.model"},
    {"League", 23, "progression/league.model"},
    {"Location", 31, "race/location.model"},
    {"Map", 64, "progression/map.model"},
    {"Meta", 62, "economy/meta.model"},
    {"Mission", 36, "progression/mission.model"},
    {"Motion", 23, "car/motion.model"},
    {"Perk", 24, "garage/perk.model"},
    {"Proposal", 29, "economy/proposal.model"},
    {"Pursuit", 19, "race/pursuit.model"},
    {"Scenario", 26, "race/scenario.model"},
    {"Shell", 56, "garage/shell.model"},
    {"Shop", 59, "economy/shop.model"},
    {"Slot", 29, "garage/slot.model"},
    {"Sound", 47, "ui/sound.model"},
    {"Stats", 24, "progression/stats.model"},
    {"Subscription", 33, "economy/subscription.model"},
    {"Trophy", 56, "progression/trophy.model"},
    {"Ua", 21, "ui/ua.model"},
    {"Ui", 160, "ui/ui.model"},
    {"Vibration", 4, "ui/vibration.model"},
};

// Gives false for a missing schema, and the callers then skip their comparison instead of failing.
bool Written(const char* schema) {
    return std::filesystem::exists(testsupport::SourceFolder() / "game/model" / schema);
}

TEST(Contexts, HoldEveryContextInOrderWithTheTotalsOfItsSchema) {
    Contexts contexts;
    const auto all = contexts.allContexts();
    // Has to stop the test on a mismatch, since the loop reads kTotals with the same index.
    ASSERT_EQ(all.size(), std::size(kTotals));
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Adds the context's name to any failure in this round of the loop.
        SCOPED_TRACE(kTotals[i].name);
        EXPECT_EQ(all[i]->ToString(), kTotals[i].name);
        // The name is checked for every context, the total only where the schema exists.
        if (Written(kTotals[i].schema)) {
            EXPECT_EQ(all[i]->totalComponents(), kTotals[i].totalComponents);
        }
    }
}

// Indices follow the class names, "Component" included, compared without regard to case.
TEST(Contexts, NumberComponentsByTheirClassNames) {
    // CarsCount precedes CarType because s sorts before t. Tutorial comes after TutorialAnnouncer
    // because its full name continues with Component, and a sorts before c.
    EXPECT_EQ(GameComponentsLookup::CarsCount, 25);
    EXPECT_EQ(GameComponentsLookup::CarType, 26);
    EXPECT_EQ(GameComponentsLookup::TutorialAnnouncer, 99);
    EXPECT_EQ(GameComponentsLookup::TutorialAnnouncerListener, 100);
    EXPECT_EQ(GameComponentsLookup::Tutorial, 101);
    EXPECT_EQ(GameComponentsLookup::componentNames[26], "CarType");
    EXPECT_EQ(GameComponentsLookup::componentTypes[101], &typeid(TutorialComponent));
    if (Written("race/camera.model")) {
        Contexts contexts;
        EXPECT_EQ(contexts.camera->ComponentName(3), "CameraBlurListener");
        EXPECT_EQ(contexts.camera->ComponentName(4), "CameraBlurRemovedListener");
        EXPECT_EQ(contexts.camera->ComponentName(5), "Camera");
    }
}

TEST(Contexts, TheSharedInstanceIsMadeOnceAndCanBeReplaced) {
    Contexts& shared = Contexts::sharedInstance();
    EXPECT_EQ(&Contexts::sharedInstance(), &shared);
    Contexts::SetSharedInstance(nullptr);
    // After the instance was set to null, the next request builds a fresh one with its contexts in
    // place.
    EXPECT_NE(Contexts::sharedInstance().game, nullptr);
    // Leaves no instance behind for tests that run later.
    Contexts::SetSharedInstance(nullptr);
}

TEST(Contexts, TheChunkIndexFilesChunksUnderTheirLayer) {
    Contexts contexts;
    auto& location = *contexts.location;
    Ref<LocationEntity> layer(location.CreateEntity());
    Ref<LocationEntity> other(location.CreateEntity());
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithChunk(location, layer).empty());
    auto& chunk = location.CreateEntity();
    chunk.AddChunk(layer, nullptr);
    ASSERT_EQ(ContextsExtensions::GetEntitiesWithChunk(location, layer).size(), 1u);
    // Replacing the component must refile the chunk: it leaves the old layer's list and appears
    // under the new one.
    chunk.ReplaceChunk(other, nullptr);
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithChunk(location, layer).empty());
    EXPECT_EQ(ContextsExtensions::GetEntitiesWithChunk(location, other)[0], &chunk);
    EXPECT_EQ(location.GetEntityIndex(Contexts::Chunk).name(), "Chunk");
}

TEST(Contexts, ResetDestroysTheEntitiesOfEveryContext) {
    Contexts contexts;
    contexts.game->isActiveRace(true);
    contexts.pursuit->CreateEntity();
    // Sampled on two contexts, one filled through a flag on the context and one through
    // CreateEntity.
    contexts.Reset();
    EXPECT_EQ(contexts.game->entityCount(), 0u);
    EXPECT_EQ(contexts.pursuit->entityCount(), 0u);
}

}  // namespace
}  // namespace game
