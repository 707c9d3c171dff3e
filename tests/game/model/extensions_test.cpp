/*
 * Exercises the static helpers that turn currencies, locations and mini event types into entities,
 * names and flags, and the ones that hand out the map context's shared groups. The plain lookups
 * are compared with fixed answers, some of them for numbers outside the three currencies. The
 * cases that need entities build a fresh Contexts, change components and then ask the helper, so
 * they share no state with one another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "game/model/contexts.h"
#include "game/model/currency_type_extension.h"
#include "game/model/map.h"
#include "game/model/map_context_extension.h"
#include "game/model/meta.h"
#include "game/types/currency_type.h"
#include "game/types/location_type_extension.h"
#include "game/types/mini_event_type_extension.h"

namespace game {
namespace {

TEST(CurrencyTypeExtension, FindsEachCurrencysEntityAndRefusesTheRest) {
    Contexts contexts;
    MetaContext& meta = *contexts.meta;
    meta.isCoins(true);
    meta.isGems(true);
    meta.isGears(true);
    EXPECT_EQ(CurrencyTypeExtension::GetEntity(CurrencyType::Coin, meta), meta.coinsEntity());
    EXPECT_EQ(CurrencyTypeExtension::GetEntity(CurrencyType::Gem, meta), meta.gemsEntity());
    EXPECT_EQ(CurrencyTypeExtension::GetEntity(CurrencyType::Gear, meta), meta.gearsEntity());
    // The checks above would also pass on null pointers; this one fails if coins and gems have no
    // entity or share one.
    EXPECT_NE(meta.coinsEntity(), meta.gemsEntity());
    // None of 0, 4 and -1 is Coin, Gem or Gear, and the lookup throws for each instead of
    // returning null.
    for (int value : {0, 4, -1}) {
        EXPECT_THROW(CurrencyTypeExtension::GetEntity(static_cast<CurrencyType>(value), meta), std::out_of_range);
    }
}

TEST(CurrencyTypeExtension, NamesCurrenciesInLowerCasePlural) {
    EXPECT_EQ(CurrencyTypeExtension::GetName(CurrencyType::Coin), "coins");
    EXPECT_EQ(CurrencyTypeExtension::GetName(CurrencyType::Gem), "gems");
    EXPECT_EQ(CurrencyTypeExtension::GetName(CurrencyType::Gear), "gears");
    // Naming is lenient where GetEntity throws: a value without a currency gives an empty string.
    EXPECT_EQ(CurrencyTypeExtension::GetName(CurrencyType::None), "");
    EXPECT_EQ(CurrencyTypeExtension::GetName(static_cast<CurrencyType>(7)), "");
}

TEST(LocationTypeExtension, RacesAreHeldEverywhereButTheGarage) {
    const auto& locations = LocationTypeExtension::InGameLocations;
    EXPECT_EQ(std::count(locations.begin(), locations.end(), LocationType::Hangar), 0);
    EXPECT_EQ(locations.front(), LocationType::Suburb);
    EXPECT_EQ(locations.back(), LocationType::Island);
}

TEST(MiniEventTypeExtension, OnlyDoppelgangersMirrorThePlayersCar) {
    for (int value = 0; value <= 7; ++value) {
        const auto type = static_cast<MiniEventType>(value);
        EXPECT_EQ(MiniEventTypeExtension::AreCarsMirrored(type), type == MiniEventType::Doppelgangers) << value;
    }
}

// The map's shared groups follow their components: a marker joins the selected markers while it is selected.
TEST(MapContextExtension, GroupsFollowTheirComponents) {
    Contexts contexts;
    MapContext& map = *contexts.map;
    MapEntity& marker = map.CreateEntity();
    marker.isMarker(true);
    MapEntity& other = map.CreateEntity();
    other.isMarker(true);
    auto& selected = MapContextExtension::GetSelectedMarkers(map);
    // Both calls return the same group object, so this one reference can be counted again after
    // each change to the marker.
    EXPECT_EQ(&selected, &MapContextExtension::GetSelectedMarkers(map));
    EXPECT_EQ(selected.count(), 0u);
    marker.isSelected(true);
    EXPECT_EQ(selected.count(), 1u);
    marker.isSelected(false);
    EXPECT_EQ(selected.count(), 0u);

    MapEntity& area = map.CreateEntity();
    area.isGeographicArea(true);
    area.AddSize({4, 3});
    EXPECT_EQ(MapContextExtension::GetGeographicAreaGroup(map).count(), 0u);
    // The view completes the area: flag and size alone leave the group empty, and a null view
    // still counts, because membership depends on having the component and not on its value.
    area.AddView(nullptr);
    EXPECT_EQ(MapContextExtension::GetGeographicAreaGroup(map).count(), 1u);
    EXPECT_EQ(MapContextExtension::GetChapters(map).count(), 0u);
}

}  // namespace
}  // namespace game
