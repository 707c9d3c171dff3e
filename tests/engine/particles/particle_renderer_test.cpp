/*
 * Runs a particle system and its renderer without a window loop: the test advances the runner by
 * hand, submits into its own draw list and inspects the items. The fixture writes small SVG
 * pictures to a temporary folder, from which the raster cache serves them by name. One submission
 * uses the renderer's own image, a second one a material whose texture takes precedence.
 */
#include "engine/particles/particle_renderer.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/base/thread_pool.h"
#include "engine/particles/particle_runner.h"
#include "engine/particles/particle_system.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

class ParticleRendererTest : public testing::Test {
protected:
    void SetUp() override {
        // Both pictures are 20 by 10, and this 2:1 shape decides how wide a particle is drawn.
        for (const char* name : {"Spark", "Wheel"}) {
            std::ofstream(art.path() / (std::string(name) + ".svg"))
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10"/></svg>)";
        }
    }
    // The runner is declared after the world and so destroyed before it; clearing here lets the
    // systems leave a runner that still exists.
    void TearDown() override { world.Clear(); }

    testsupport::TemporaryFolder art;
    Renderer renderer{64, 64};
    ThreadPool pool{0};
    // Built from the renderer, pool and folder declared above it, so these members have to keep
    // their order.
    RasterCache rasters{renderer, pool, art.path()};
    Graphics graphics{renderer, rasters};
    World world;
    ParticleRunner runner;
};

TEST_F(ParticleRendererTest, DrawsEachLiveParticleAsASpriteOfItsLookWithTheMaterialsTextureFirst) {
    Node& node = world.CreateNode("Debris");
    node.SetActive(false);
    auto& system = node.AddScript<ParticleSystem>(runner);
    system.main().startSize = {2, 2};
    system.main().startSpeed = {0, 0};
    system.main().startColor = {1, 0, 0, 1};
    system.emission().rateOverTime = {0, 0};
    system.shape().kind = ParticleShapeKind::Point;
    system.overLifetime().color = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    auto& look = node.AddScript<ParticleRenderer>(graphics);
    look.SetImage("Spark");
    look.SetOrderInLayer(3);
    node.SetActive(true);
    system.Emit(3);
    // One step to half the lifetime, where the fade from alpha 1 to 0 stands at 0.5; the start
    // colour's alpha of 1 leaves that unchanged.
    runner.Update(system.main().startLifetime.min / 2);

    DrawList list;
    look.Submit(list, -1);
    ASSERT_EQ(list.items().size(), 3u);
    const DrawList::Item& first = list.items().front();
    EXPECT_EQ(first.texture, TextureRef::Image(rasters.Intern("Spark")));
    EXPECT_EQ(first.sort.order, 3);
    const DrawList::Vertex& corner = list.vertices()[static_cast<std::size_t>(first.firstVertex)];
    EXPECT_NEAR(corner.color.a, 0.5f, 1e-3f);
    // Height 2 at a ratio of 20 / 10 gives width 4, so a corner lies 2 to the side of the centre
    // at x = 0.
    EXPECT_FLOAT_EQ(std::abs(corner.position.x), 2) << "2 units tall, as wide as the picture is for its height";

    auto wheels = graphics.materials().Get("WheelDebris");
    wheels->SetTexture(material_param::kMainTexture, rasters.Intern("Wheel"));
    look.SetMaterial(wheels);
    // Without this, front() would still be an item of the first submission, with the Spark
    // texture.
    list.Clear();
    look.Submit(list, -1);
    EXPECT_EQ(list.items().front().texture, TextureRef::Image(rasters.Intern("Wheel")));
}

}  // namespace
}  // namespace engine
