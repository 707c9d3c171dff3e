// The racers' name plates in a real race, played on the game's content as brakkon-drive plays it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/render/camera.h"
#include "engine/render/camera_view.h"
#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "game/model/camera.h"
#include "game/model/contexts.h"
#include "game/race/views/car_status_views.h"
#include "modules/framework/utilities/registered_component.h"
#include "tests/tools/drive/driven_game.h"

namespace game {
namespace {

// Pixels of the window, y down, over which a box of the world shows: x, y, width, height.
struct PixelBox {
    float x = 0, y = 0, width = 0, height = 0;
};

// The box that a picture plates keep clear of covers in the main camera's picture.
PixelBox Shown(const PlateClearanceBehaviour& clearance, engine::Vec2 window) {
    const engine::Camera lens = Contexts::sharedInstance().camera->mainEntity()->camera().value->camera();
    const engine::Node& foot = clearance.node();
    const engine::Vec2 size = clearance.size * glm::length(engine::Vec3(foot.localToWorld()[0]));
    const auto low = lens.Project(foot.position() - engine::Vec3{size.x / 2, 0, 0}, window);
    const auto high = lens.Project(foot.position() + engine::Vec3{size.x / 2, size.y, 0}, window);
    if (!low || !high) return {};
    return {low->x, high->y, high->x - low->x, low->y - high->y};
}

// At the start of a boss race the start gantry passes behind the boss's plate just as the mechanic stops the race to
// speak of the boss, and the boss's plate, which hangs as high as the gantry's lamps, stood on them for all his words.
// It rises over them instead: its name, which stands over the lamps, and its level stand wholly above their board.
TEST(PlatesInARace, ABossPlateStandsOverTheStartLampsItPasses) {
    drive::DrivenGame game;
    for (const char* line : {"pref subscription_buy_popup_closed 1 int", "pref is_complete_main_chain_tutorial 1 int",
                             "until state HangarMain 3", "race Boss", "until text \"Tap to go on\" 10"}) {
        const auto answer = game.Execute(line);
        ASSERT_EQ(answer["ok"], true) << line << ": " << answer;
    }
    const auto clearances = modules::general::RegisteredComponentController::GetAllOfType<PlateClearanceBehaviour>();
    ASSERT_EQ(clearances.size(), 1u) << "the start gantry's lamps";
    const PixelBox lamps = Shown(*clearances.front(), game.host().graphics().viewSize());
    const auto shown = game.Execute("ui")["items"];
    std::string plate;  // the path of the boss's plate's words
    for (const auto& item : shown) {
        const std::string path = item["path"];
        if (item.value("text", "") == "BOSS 1") plate = path.substr(0, path.rfind('/'));
    }
    ASSERT_FALSE(plate.empty());
    int words = 0;
    for (const auto& item : shown) {
        const std::string path = item["path"];
        if (path != plate + "/Name" && path != plate + "/Level") continue;
        ++words;
        const auto& rect = item["rect"];
        const float left = rect[0], top = rect[1];
        const float right = left + rect[2].get<float>(), bottom = top + rect[3].get<float>();
        if (path.ends_with("/Name")) {
            EXPECT_TRUE(right > lamps.x && left < lamps.x + lamps.width) << "the name stands over the lamps";
        }
        EXPECT_LT(bottom, lamps.y) << path << " stands above the lamps' board";
    }
    EXPECT_EQ(words, 2);
}

}  // namespace
}  // namespace game
