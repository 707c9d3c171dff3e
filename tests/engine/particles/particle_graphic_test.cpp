/*
 * Follows particles from a system into the canvas part of the draw list. The system holds the
 * particles, the graphic on the same node draws them, and one frame of the UI fixture fills the
 * list. Size, place and alpha are then read back from the raw vertices.
 */
#include "engine/particles/particle_graphic.h"

#include <gtest/gtest.h>

#include "engine/particles/particle_runner.h"
#include "engine/particles/particle_system.h"
#include "engine/render/draw_list.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

class ParticleGraphicTest : public UiTest {
protected:
    // The systems leave the runner as they are destroyed, so the world goes first.
    void TearDown() override { world.Clear(); }

    // Belongs to the derived fixture, so it is destroyed before the inherited world; TearDown has
    // to empty the world while this still exists.
    ParticleRunner particles;
};

TEST_F(ParticleGraphicTest, DrawsEachParticleOnTheCanvasAtItsPlaceInTheNodesUnits) {
    RectTransform& box = Box(root, "Shine", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Node& node = box.node();
    node.SetActive(false);
    auto& system = node.AddScript<ParticleSystem>(particles);
    system.main().startSize = {100, 100};
    system.main().startSpeed = {0, 0};
    system.shape().kind = ParticleShapeKind::Point;
    // With no rate, Emit(2) is the sole source of particles, which makes the count of two items
    // exact.
    system.emission().rateOverTime = {0, 0};
    auto& look = node.AddScript<ParticleGraphic>(ui);
    look.SetImage("panel");
    look.SetColor({1, 1, 1, 0.5f});
    node.SetActive(true);
    system.Emit(2);
    Frames(1);

    const DrawList& list = graphics.drawList();
    ASSERT_EQ(list.canvases().size(), 1u);
    ASSERT_EQ(list.canvases()[0].items.size(), 2u);
    const DrawList::Item& first = list.items()[static_cast<std::size_t>(list.canvases()[0].items[0])];
    const DrawList::Vertex& topLeft = list.vertices()[static_cast<std::size_t>(first.firstVertex)];
    // Two vertices on lies the opposite corner, so the pair spans the full height, 100 from
    // startSize, and its midpoint is the particle's centre.
    const DrawList::Vertex& bottomRight = list.vertices()[static_cast<std::size_t>(first.firstVertex + 2)];
    EXPECT_NEAR(std::abs(bottomRight.position.y - topLeft.position.y), 100, 0.01f);
    EXPECT_NEAR((topLeft.position.x + bottomRight.position.x) / 2, 960, 0.01f) << "centred where the node is";
    EXPECT_FLOAT_EQ(topLeft.color.a, 0.5f);
}

}  // namespace
}  // namespace engine::ui
