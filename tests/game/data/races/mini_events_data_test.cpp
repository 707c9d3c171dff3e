/*
 * Loads the shipped mini events and walks their rotation by position, looking up each event's
 * description by its type. The data is reached through the current Resources, which the test
 * installs for its own duration.
 */
#include "game/data/races/mini_events_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/base/scoped_install.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/races/races_data_types.h"
#include "game/model/enumerations.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

// The shipped rotation: every event described, the car-bringing ones with a generator name, and none below the
// league where the button first shows.
TEST(MiniEventsDataTest, ShippedRotationIsComplete) {
    engine::RegisterResourceTypes(engine::Types());  // the wind's curve
    RegisterModelEnumerations(engine::Types());
    RegisterDataTypes(engine::Types());
    RegisterRacesDataTypes(engine::Types());
    const auto root = testsupport::SourceFolder() / "content";
    engine::Resources resources(root);
    // Declared after resources, so it is destroyed first and the current pointer is reset while
    // the object still exists.
    const engine::ScopedInstall resourcesInstalled(&engine::Resources::SetCurrent, &resources);
    const MiniEventsData* data = Data::MiniEventsData();
    ASSERT_NE(data, nullptr);
    ASSERT_GT(data->GetLength(), 0);
    EXPECT_GT(data->reloadTime, 0);
    for (int i = 0; i < data->GetLength(); ++i) {
        const auto found = data->miniEventsDescription.find(data->GetType(i));
        ASSERT_NE(found, data->miniEventsDescription.end()) << i;
        EXPECT_FALSE(found->second.name.empty());
        for (const std::string& icon : {found->second.activeIcon, found->second.claimIcon}) {
            EXPECT_TRUE(std::filesystem::exists(root / (icon + ".svg"))) << icon;
        }
        EXPECT_GE(found->second.minLeague, data->startLeague);
        // Holds both ways: an event that brings cars must name a generator, and one that brings
        // none must leave the name empty.
        EXPECT_EQ(data->IsGeneratedBotShell(data->GetType(i)), !found->second.leagueGeneratorName.empty());
    }
    // Positions run from 0 to the length minus one, so the length itself is the first one refused.
    EXPECT_THROW(data->GetType(data->GetLength()), std::out_of_range);
    // Unlike a position out of range, an event that is not in the rotation is answered with false.
    EXPECT_FALSE(data->IsGeneratedBotShell(MiniEventType::None));
}

}  // namespace
}  // namespace game
