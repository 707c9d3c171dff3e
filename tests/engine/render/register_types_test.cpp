/*
 * Takes a prefab from JSON to pixels: it writes the prefab and its SVG into a content folder,
 * registers the resource and render types, loads and preloads the template, makes its nodes and
 * draws one frame. The render types are registered with the test's own Graphics, so the layers,
 * materials and draw list checked afterwards belong to the object that the scripts draw through.
 * The checks follow the same path, from script values through the draw list to a pixel.
 */
#include "engine/render/register_types.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/thread_pool.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/register_types.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "tests/engine/resources/content_fixture.h"

namespace engine {
namespace {

// A car made in content: its sorting group, its body sprite, and the image, which preloading rasterises.
TEST(RenderTypes, TemplatesMakeDrawingScriptsThatDraw) {
    testsupport::ContentFolder content;
    std::ifstream box(std::string(BRAKKON_FIXTURES) + "/box.svg");
    std::stringstream svg;
    svg << box.rdbuf();
    content.Write("Art/box.svg", svg.str());
    content.Write("Prefabs/Car.json", R"({
        "$type": "Template", "name": "Car",
        "scripts": [{"$type": "SortingGroup", "sortingLayer": "Cars", "sortingOrder": 2}],
        "children": [{"name": "Body", "scripts": [
            {"$type": "SpriteRenderer", "image": "Art/box", "pixelsPerUnit": 32, "orderInLayer": 1,
             "sortingLayer": "Cars", "material": "Shared"}]}]
    })");

    Renderer renderer(160, 90);
    ThreadPool pool(0);
    RasterCache rasters(renderer, pool, content.root());
    Graphics graphics(renderer, rasters);
    // A layer's number is its place in this list counted from zero, so "Cars" is the 2 expected
    // below.
    graphics.sortingLayers().SetNames({"Background", "Default", "Cars"});
    auto& types = Types();
    RegisterResourceTypes(types);
    RegisterRenderTypes(types, graphics);

    World world;
    Node& eye = world.CreateNode("Camera");
    eye.SetPosition({0, 0, -10});
    eye.AddScript<CameraView>(graphics);

    auto resources = content.Open();
    AddArtFileKinds(*resources);
    const Template* car = resources->Load<Template>("Prefabs/Car");
    ASSERT_NE(car, nullptr);
    car->Preload();
    // Counted before any node exists, so this raster can only come from the preload.
    EXPECT_EQ(rasters.rastersMade(), 1);
    Node* root = car->Instantiate(world);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(content.problems.empty()) << content.problems.front();

    auto* body = root->child(0).GetScript<SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    // 2 units at 32 to the unit: the image is 64 reference units a side.
    EXPECT_EQ(body->size(), (Vec2{2, 2}));
    EXPECT_EQ(body->sortingLayer(), 2);
    EXPECT_EQ(body->orderInLayer(), 1);
    EXPECT_EQ(body->material(), graphics.materials().Get("Shared"));

    graphics.DrawFrame();
    ASSERT_EQ(graphics.drawList().groups().size(), 1u);
    EXPECT_EQ(graphics.drawList().groups()[0].sort.layer, 2);
    // The 2 is the root's sortingOrder; the body's own orderInLayer of 1 does not replace it.
    EXPECT_EQ(graphics.drawList().groups()[0].sort.order, 2);
    // The camera and the car both stand at x and y zero, so the body covers the middle of the 160
    // × 90 picture.
    const Color centre = renderer.ReadPixels().At(80, 45);
    EXPECT_GT(centre.g, 0.9f);
    EXPECT_LT(centre.r, 0.1f);
}

}  // namespace
}  // namespace engine
