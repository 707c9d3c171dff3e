/*
 * Follows one camera node from creation to destruction and checks that its entity's blur flag
 * reaches the frame drawer. The scripts on the node produce the entity, the event systems carry a
 * changed flag to the drawing side, and the end of the frame removes the entity.
 */
#include "game/core/blur/blur_post_effect.h"

#include <gtest/gtest.h>

#include "engine/base/scoped_install.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/core/game_controller.h"
#include "game/core/services.h"
#include "game/core/views/camera_entity_behaviour.h"
#include "game/core/views/engine_view.h"
#include "game/model/camera.h"
#include "game/model/contexts.h"
#include "tests/engine/render/offscreen_graphics.h"

namespace game {
namespace {

// The interface camera of the game's scene: its entity is made and bound before its first frame, and the drawing
// blurs exactly while that entity is blurred.
TEST(BlurPostEffectTest, TheInterfaceCameraBlursWhileItsEntityIsBlurredAndItsEntityGoesWithIt) {
    testsupport::OffscreenGraphics drawing;
    engine::Graphics& graphics = drawing.graphics;
    engine::World world;
    // This is the shared instance and not a local one, so an entity left over would outlast the
    // test.
    Contexts& contexts = Contexts::sharedInstance();
    CameraEventSystems events(contexts);
    Services services;
    const ViewServices game{contexts, services};
    // Points at the local view services declared above, and is in place before the scripts are
    // added to the node.
    const engine::ScopedInstall running(&GameController::UseRunningGame, &game);

    engine::Node& node = world.CreateNode("UiCamera");
    node.AddScript<EngineView>();
    node.AddScript<BlurPostEffect>(graphics);
    node.AddScript<UiCameraEntityBehaviour>();
    world.RunUpdate();

    CameraEntity* camera = contexts.camera->postEffectEntity();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->isUiCamera());
    EXPECT_TRUE(camera->hasView());
    EXPECT_FALSE(graphics.drawer().blur());

    camera->isBlur(true);
    // Setting the flag is only half the way: the drawer is checked after the event systems have
    // run.
    events.Execute();
    EXPECT_TRUE(graphics.drawer().blur());
    camera->isBlur(false);
    events.Execute();
    EXPECT_FALSE(graphics.drawer().blur());

    node.Destroy();
    // Destroy alone is not relied on; the entity is expected to be gone once the end of the frame
    // has run.
    world.RunEndOfFrame();
    EXPECT_EQ(contexts.camera->postEffectEntity(), nullptr);
}

}  // namespace
}  // namespace game
