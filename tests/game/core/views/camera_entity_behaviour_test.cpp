/*
 * Builds a scene with a main camera and a rules camera from a written template and checks which
 * lens the second ends up with. The behaviours reach the contexts and services through the
 * installed running game, so that is set up before the scene is instantiated. One update then
 * runs, after which the lens, the shape and the entry in the camera context are read.
 */
#include "game/core/views/camera_entity_behaviour.h"

#include <gtest/gtest.h>

#include "engine/base/scoped_install.h"
#include "engine/render/camera_view.h"
#include "engine/render/register_types.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "game/core/game_controller.h"
#include "game/core/services.h"
#include "game/core/views/view_types.h"
#include "game/core/window_shapes.h"
#include "game/model/camera.h"
#include "game/model/contexts.h"
#include "tests/engine/render/offscreen_graphics.h"
#include "tests/engine/resources/content_fixture.h"

namespace game {
namespace {

// The rules' camera takes the lens that the main camera has when the rules' camera is made, whatever its own template
// gives it, and sees at the widest window's shape; it is never the main camera.
TEST(RulesCameraEntityBehaviourTest, TakesTheMainCamerasLensAsItIsMade) {
    testsupport::ContentFolder content;
    testsupport::OffscreenGraphics drawing;
    engine::RegisterResourceTypes(engine::Types());
    engine::RegisterRenderTypes(engine::Types(), drawing.graphics);
    RegisterViewTypes(engine::Types());
    // The two lenses differ on purpose: 35 against 50 degrees and a far plane of 200 against 120,
    // with a near plane given to the main camera alone. The reference "@main/CameraView" points at
    // the node whose id is main, not at its name.
    content.Write("Scene.json", R"({"$type": "Template", "name": "Scene", "children": [
        {"id": "main", "name": "Main", "scripts": [
            {"$type": "CameraView", "main": true, "fieldOfView": 35, "nearPlane": 0.5, "farPlane": 200},
            {"$type": "CameraEntityBehaviour"}]},
        {"name": "Rules", "scripts": [
            {"$type": "CameraView", "main": false, "fieldOfView": 50, "farPlane": 120},
            {"$type": "RulesCameraEntityBehaviour", "lensOf": "@main/CameraView"}]}]})");
    const auto resources = content.Open();
    engine::World world;
    // These contexts are shared by the whole process, unlike the world and the services, which end
    // with this test.
    Contexts& contexts = Contexts::sharedInstance();
    Services services;
    const ViewServices game{contexts, services};
    const engine::ScopedInstall running(&GameController::UseRunningGame, &game);

    engine::Node* scene = resources->Load<engine::Template>("Scene")->Instantiate(world);
    ASSERT_NE(scene, nullptr) << testing::PrintToString(content.problems);
    world.RunUpdate();

    const auto& rules = *scene->Find("Rules")->GetScript<engine::CameraView>();
    EXPECT_EQ(rules.fieldOfView(), 35);
    EXPECT_EQ(rules.nearPlane(), 0.5f);
    EXPECT_EQ(rules.farPlane(), 200);
    EXPECT_EQ(rules.aspect(), WidestWindowAspect);
    EXPECT_FALSE(rules.isMain());
    ASSERT_NE(contexts.camera->rulesCameraEntity(), nullptr);
    // The entity has to hold this very camera, so the addresses are compared and not the lens
    // values.
    EXPECT_EQ(contexts.camera->rulesCameraEntity()->camera().value.get(), &rules);

    // The scene is taken down and the frame finished while the services and the installed game
    // still exist for its scripts.
    scene->Destroy();
    world.RunEndOfFrame();
}

}  // namespace
}  // namespace game
