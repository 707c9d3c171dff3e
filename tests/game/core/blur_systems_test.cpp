/*
 * Checks which blurred element is drawn above the blur and when the camera blurs at all. One
 * system hands out blur orders and switches the camera, the other picks each element's parent
 * node, and both work on flags and components in the shared contexts.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/core/blur/blur_systems.h"
#include "game/model/camera.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"

namespace game {
namespace {

class Blur : public ::testing::Test {
protected:
    // The switch runs first, so that the parents are chosen from the orders and marks of the same
    // frame.
    void Frame() {
        blurSwitch.Execute();
        parents.Execute();
    }
    engine::Node* ParentOf(UiEntity& entity) { return entity.parent().value.get(); }

    engine::World world;
    engine::Node& uiRoot = world.CreateNode("UiRoot");
    engine::Node& lateUiRoot = world.CreateNode("LateUiRoot");
    Contexts contexts;
    BlurSwitchSystem blurSwitch{contexts};
    // The roots are fetched through callbacks that read this fixture's members, so both nodes must
    // be declared before the system.
    PostEffectParentSystem parents{contexts, [this] { return &uiRoot; }, [this] { return &lateUiRoot; }};
    CameraEntity& camera = contexts.camera->CreateEntity();
};

TEST_F(Blur, TheNewestBlurredElementDrawsAboveTheBlurAndTheNextMovesUpWhenItGoes) {
    camera.isPostEffect(true);
    auto& first = contexts.ui->CreateEntity();
    first.isBlur(true);
    Frame();
    EXPECT_EQ(first.blurOrder().value, 0);
    EXPECT_EQ(ParentOf(first), &lateUiRoot);
    EXPECT_TRUE(camera.isBlur());

    auto& second = contexts.ui->CreateEntity();
    second.isBlur(true);
    // The second element gets order 1 against the first one's 0, so it takes the late root and the
    // first goes back to the normal one.
    Frame();
    EXPECT_EQ(second.blurOrder().value, 1);
    EXPECT_EQ(ParentOf(second), &lateUiRoot);
    EXPECT_EQ(ParentOf(first), &uiRoot);

    // Its blur flag is still raised; the destroyed mark alone must take it out of the running.
    second.isDestroyed(true);
    Frame();
    EXPECT_EQ(ParentOf(first), &lateUiRoot) << "the older one moves up in the same frame";
    first.isBlur(false);
    Frame();
    EXPECT_FALSE(camera.isBlur()) << "nothing living asks for the blur";
}

TEST_F(Blur, ElementsThatStartToBlurTogetherShareAnOrder) {
    auto& a = contexts.ui->CreateEntity();
    // Lives in another context than the first, yet both get 0: the order counts the frames in
    // which blurring starts, not the elements.
    auto& b = contexts.game->CreateEntity();
    a.isBlur(true);
    b.isBlur(true);
    Frame();
    EXPECT_EQ(a.blurOrder().value, 0);
    EXPECT_EQ(b.blurOrder().value, 0);
}

}  // namespace
}  // namespace game
