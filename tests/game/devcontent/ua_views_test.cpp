// The interface's capture views over the running game: a capture switch set before a race hides the cars' name
// plates and the race's interface as soon as they are made, and clearing it shows them again.
#include "game/devcontent/ua_views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "game/model/contexts.h"
#include "game/model/ua.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "tests/tools/drive/driven_game.h"

namespace game {
namespace {

class UaViewsTest : public testing::Test {
protected:
    drive::DrivenGame game;

    UaViewsTest() {
        drive::PlayCases(game, {{"pref subscription_buy_popup_closed 1 int"},
                                {"pref is_complete_main_chain_tutorial 1 int"},
                                {"until state HangarMain 10"}});
    }
    // The views of a kind in every loaded scene.
    template <class View>
    static std::vector<View*> Views() {
        const engine::World& world = *modules::general::SingletonWorld::Get();
        std::vector<View*> views;
        for (const std::string& name : world.sceneNames()) {
            for (View* view : world.scene(name)->GetScriptsInChildren<View>(true)) views.push_back(view);
        }
        return views;
    }
    static bool AnyPlateShown() {
        for (auto* plate : Views<UaCarUiDisableBehaviour>()) {
            if (plate->root->activeSelf()) return true;
        }
        return false;
    }
    static std::vector<float> HudAlphas() {
        std::vector<float> alphas;
        for (auto* hud : Views<UaIngameUiDisableBehaviour>()) {
            for (const auto& group : hud->canvasGroups) alphas.push_back(group->alpha());
        }
        return alphas;
    }
};

TEST_F(UaViewsTest, SwitchesSetBeforeARaceHideItsPlatesAndInterfaceUntilTheyAreCleared) {
    UaContext& ua = *Contexts::sharedInstance().ua;
    ASSERT_NE(ua.uaSettingsEntity(), nullptr);  // the capture panel made it
    ua.uaSettingsEntity()->isCarUiDisabled(true);
    ua.uaSettingsEntity()->isIngameUiDisabled(true);
    drive::PlayCases(game, {{"race Default"}, {"run 1"}});
    ASSERT_FALSE(Views<UaCarUiDisableBehaviour>().empty());
    EXPECT_FALSE(AnyPlateShown());
    EXPECT_EQ(HudAlphas(), std::vector<float>(3, 0.0f));

    ua.uaSettingsEntity()->isCarUiDisabled(false);
    ua.uaSettingsEntity()->isIngameUiDisabled(false);
    drive::PlayCases(game, {{"run 0.2"}});
    EXPECT_TRUE(AnyPlateShown());
    EXPECT_EQ(HudAlphas(), std::vector<float>(3, 1.0f));
}

}  // namespace
}  // namespace game
