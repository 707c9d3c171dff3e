/*
 * Resizes a nested canvas and checks the match that the setter script gives it after a couple of
 * frames.
 */
#include <gtest/gtest.h>

#include "engine/render/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/race/views/main_camera_state_behaviour.h"
#include "tests/game/race/views/car_view_fixture.h"

namespace game {
namespace {

TEST_F(CarViewTest, ACanvasMatchesItsWidthWhenNarrowerThanSevenToTenAndItsHeightOtherwise) {
    ui_.Attach(loop_);
    engine::Node& root = world_.CreateNode("Ui");
    root.AddScript<engine::ui::RectTransform>(ui_);
    root.AddScript<engine::Canvas>(graphics_);
    engine::Node& node = world_.CreateNode("Screen", &root);
    auto& rect = node.AddScript<engine::ui::RectTransform>(ui_);
    auto& canvas = node.AddScript<engine::Canvas>(graphics_);
    canvas.SetOverrideSorting(true);
    node.AddScript<CanvasScalerMatchSetter>();
    // Width over height is about 1.78, 1.5, 1.7 and 1.33, giving 1, 0, 1 and 0. The results
    // alternate, so a match left over from the previous case would fail.
    struct Case {
        engine::Vec2 size;
        float match;
    } const cases[] = {{{1920, 1080}, 1}, {{1500, 1000}, 0}, {{1700, 1000}, 1}, {{1440, 1080}, 0}};
    for (const Case& c : cases) {
        rect.SetSizeDelta(c.size);
        Run(2.0f / 60);
        EXPECT_FLOAT_EQ(canvas.match(), c.match) << c.size.x << " x " << c.size.y;
    }
    // Set by hand while the size stays, the match is left alone.
    canvas.SetMatch(0.5f);
    // The last size, 1440 x 1080, had given 0, so a setter that wrote on every frame would undo
    // the 0.5.
    Run(2.0f / 60);
    EXPECT_FLOAT_EQ(canvas.match(), 0.5f);
}

}  // namespace
}  // namespace game
