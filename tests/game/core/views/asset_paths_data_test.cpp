#include "game/core/views/asset_paths_data.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/views/view_types.h"
#include "game/data/data.h"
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

}  // namespace
}  // namespace game
