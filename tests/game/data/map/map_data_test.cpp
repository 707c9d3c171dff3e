/*
 * Checks the chapter at which locations, cards and cars open, first on a small hand-filled MapData
 * and then on the shipped map, which is read through Data with a Resources installed for the test.
 */
#include "game/data/map/map_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/scoped_install.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/model/enumerations.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

TEST(MapDataTest, UnlocksFollowTheChapters) {
    MapData data;
    data.chaptersCount = 5;
    data.unlockLocationsChapters = {{LocationType::Canyon, 3}};
    data.unlockCardsChapters = {{CardType::Mine, 2}};
    // The unlock chapter itself counts as open: Canyon is closed at 2 and open from 3. Chapter 9
    // lies past chaptersCount, 5, and still counts as later. China has no entry, so no chapter
    // opens it.
    const struct {
        LocationType location;
        int chapter;
        bool unlocked;
    } cases[] = {{LocationType::Canyon, 2, false},
                 {LocationType::Canyon, 3, true},
                 {LocationType::Canyon, 9, true},
                 {LocationType::China, 9, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(data.IsLocationUnlockedAtChapter(c.location, c.chapter), c.unlocked) << c.chapter;
    }
    EXPECT_EQ(data.GetCardUnlockChapter(CardType::Mine), 2);
    // A card or car without an entry gives -1 rather than a chapter.
    EXPECT_EQ(data.GetCardUnlockChapter(CardType::Rocket), -1);
    EXPECT_EQ(data.GetCarUnlockChapter(CarType::Ghost), -1);
}

// An online race draws its location among those open at the current chapter, so the first chapter must open one.
TEST(MapDataTest, ShippedMapOpensALocationInTheFirstChapter) {
    RegisterModelEnumerations(engine::Types());
    RegisterDataTypes(engine::Types());
    RegisterMapDataTypes(engine::Types());
    engine::Resources resources(testsupport::SourceFolder() / "content");
    const engine::ScopedInstall resourcesInstalled(&engine::Resources::SetCurrent, &resources);
    const MapData* data = Data::Map();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->IsLocationUnlockedAtChapter(LocationType::Suburb, 1));
    // The Hangar is the garage's location, not a race's, so even the last chapter must leave it
    // closed.
    EXPECT_FALSE(data->IsLocationUnlockedAtChapter(LocationType::Hangar, data->ChaptersCount()));
    // A card set to a chapter past the last one could not be reached by playing through the map.
    for (const auto& [card, chapter] : data->unlockCardsChapters) EXPECT_LE(chapter, data->ChaptersCount());
    EXPECT_FLOAT_EQ(data->ChapterChangeTweenParams().duration, 0.8f);
}

}  // namespace
}  // namespace game
