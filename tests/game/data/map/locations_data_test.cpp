/*
 * Checks how a scenery layer chooses its chunks on a hand-built LocationLayerDef, then checks the
 * shipped locations and the opening of an act's cards. The layer test needs no content, while the
 * others use a fixture that registers the enumerations and data types before Data reads the
 * shipped assets. The card test builds its act by hand and follows the effect through the player's
 * prefs.
 */
#include "game/data/map/locations_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/types/type_registry.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/map/chapter_data.h"
#include "game/data/map/map_data.h"
#include "game/model/enumerations.h"
#include "game/storage/card_storage.h"
#include "game/types/location_type_extension.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

// Only the path is set; the other fields keep their defaults.
LocationChunkData Chunk(std::string path) {
    LocationChunkData chunk;
    chunk.path = std::move(path);
    return chunk;
}

TEST(LocationLayerDefTest, StartAndFinishFallBackOnTheFirstChunk) {
    LocationLayerDef layer;
    // The first number of each pair is the chunk's weight. Path() drops the ".prefab" ending, so
    // both spellings give a plain asset path.
    layer.chunkDefs = {{0, Chunk("Locations/Suburb/Houses.prefab")}, {3, Chunk("Locations/Suburb/Trees")}};
    EXPECT_EQ(layer.GetStartChunkData().Path(), "Locations/Suburb/Houses");
    EXPECT_EQ(layer.GetFinishChunkData().Path(), "Locations/Suburb/Houses");
    EXPECT_EQ(layer.GetAllChunkAssetPaths(),
              (std::vector<std::string>{"Locations/Suburb/Houses", "Locations/Suburb/Trees"}));

    // The flag is what brings the start chunk into use, and its path is then added at the end of
    // the asset list. The finish chunk is filled in without being switched on, so the finish still
    // falls back on the first chunk, Houses.
    layer.containsStartChunk = true;
    layer.startChunk = Chunk("Locations/Suburb/Start");
    layer.finishChunk = Chunk("Locations/Suburb/Unused");
    EXPECT_EQ(layer.GetStartChunkData().Path(), "Locations/Suburb/Start");
    EXPECT_EQ(layer.GetFinishChunkData().Path(), "Locations/Suburb/Houses");
    EXPECT_EQ(layer.GetAllChunkAssetPaths().back(), "Locations/Suburb/Start");

    // A chunk of weight 0 is never drawn.
    engine::Random random(7);
    for (int draw = 0; draw < 50; ++draw) EXPECT_EQ(layer.YieldChunkData(random).Path(), "Locations/Suburb/Trees");
}

class ShippedMapTest : public testsupport::ShippedContentTest {
protected:
    ShippedMapTest() {
        RegisterModelEnumerations(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterMapDataTypes(engine::Types());
    }
};

TEST_F(ShippedMapTest, EveryRaceLocationIsDescribed) {
    const LocationsData* data = Data::Locations();
    ASSERT_NE(data, nullptr);
    for (const LocationType location : LocationTypeExtension::InGameLocations) {
        const LocationInfo* info = data->GetLocationInfo(location);
        ASSERT_NE(info, nullptr) << static_cast<int>(location);
        // The layers are set up in the order they are written: the sky at the back, the road in front.
        std::vector<std::string> layers;
        // layerDefs has to keep the written order: sorted by name, Far would come before Sky and
        // the comparison below would fail.
        for (const auto& [name, layer] : info->layerDefs) layers.push_back(name);
        EXPECT_EQ(layers, (std::vector<std::string>{"Sky", "Far", "Middle", "Near", "Road"}));
    }
    // The garage's scenery hangs on the camera, so that it fills the view wherever the garage puts its camera.
    const LocationInfo* hangar = data->GetLocationInfo(LocationType::Hangar);
    ASSERT_NE(hangar, nullptr);
    // Both flags are needed on every layer of the garage; one without the other fails.
    for (const auto& [name, layer] : hangar->layerDefs) EXPECT_TRUE(layer.isScreenSpace && layer.isOnFarPlane) << name;
    EXPECT_LE(data->sessionTime.x, data->sessionTime.y);
}

// Reaching an act opens its cards: a locked card gets its first copy, one already held is left as it is.
TEST_F(ShippedMapTest, AnActOpensItsCardsOnce) {
    const CardsData* cards = Data::Cards();
    ASSERT_NE(cards, nullptr);
    ActData act;
    act.unlockAbilities = {CardType::Mine, CardType::Harpoon};
    // This reference is taken before UnlockCards and read again after it, so a card's storage has
    // to stay in place while other cards are looked up.
    CardPrefsStorage& held = CardsProgress::GetPrefsStorage(CardType::Harpoon, prefs_);
    held.UnlockCard();
    // Four copies, so that a reset to the first copy or one copy too many would both show.
    held.SetQuantity(4);
    const int heldLevel = held.Level();

    CardsProgress::UnlockCards(act.UnlockAbilities(), prefs_);
    const CardPrefsStorage& opened = CardsProgress::GetPrefsStorage(CardType::Mine, prefs_);
    EXPECT_TRUE(opened.IsUnlocked());
    EXPECT_EQ(opened.Quantity(), 1);
    EXPECT_EQ(held.Quantity(), 4);
    EXPECT_EQ(held.Level(), heldLevel);
}

}  // namespace
}  // namespace game
