#include "game/core/views/asset_paths_data.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/types/type_info.h"
#include "game/core/views/view_types.h"
#include "game/data/data.h"
#include "game/data/league/league_link.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

class ShippedAssetPathsTest : public testsupport::ShippedContentTest {
protected:
    ShippedAssetPathsTest() { RegisterViewTypes(engine::Types()); }
};

// What the running game makes from these paths must be there: the sound source, the loading view, the input
// blocker and the tutorial's hand and announcer.
TEST_F(ShippedAssetPathsTest, EveryTemplateTheGameMakesFromThemIsShipped) {
    const AssetPaths* paths = Data::Assets();
    ASSERT_NE(paths, nullptr);
    std::vector<std::string> templates = {paths->soundPrefabPath, paths->loadingView, paths->blockInputView,
                                          paths->tutorialHand};
    for (const auto& [type, path] : paths->tutorialAnnouncers) templates.push_back(path);
    ASSERT_EQ(templates.size(), 5u);
    for (const std::string& path : templates) {
        EXPECT_FALSE(path.empty());
        EXPECT_TRUE(resources_.Exists(std::string(AssetPaths::ResourcesPath) + path)) << path;
    }
}

// The content check refuses paths that leave a kind of league reward without a view: the ladder would skip it.
TEST_F(ShippedAssetPathsTest, TheCheckRefusesALeagueRewardKindWithoutAView) {
    struct Collect final : engine::RuleSink {
        std::vector<std::string> fields;
        void Fail(std::string_view field, std::string_view) override { fields.emplace_back(field); }
    };
    AssetPaths paths = *Data::Assets();
    Collect shipped;
    engine::TypeOf<AssetPaths>().CheckRules(&paths, shipped);
    EXPECT_TRUE(shipped.fields.empty());
    paths.leagueRewards.erase(LeagueRewardType::Chest);
    Collect missing;
    engine::TypeOf<AssetPaths>().CheckRules(&paths, missing);
    EXPECT_EQ(missing.fields, std::vector<std::string>{"leagueRewards"});
}

}  // namespace
}  // namespace game
