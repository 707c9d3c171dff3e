/*
 * Times three stretches of a UI frame over the same kind of screen: layout alone, layout followed
 * by gathering the draw list, and layout followed by a drawn and presented frame. Each benchmark
 * builds its own Screen, whose constructor assembles the node tree and runs one layout and one
 * gathering before timing begins. Nothing alters the tree between iterations, so the figures
 * describe a screen that stands still.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/thread_pool.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;
using namespace engine::ui;

// A shop-like screen of 200 controls: a column of 29 rows, each a panel holding an icon, a price label, a button
// with its label, and a badge, laid out by groups.
struct Screen {
    // Declaration order matters here: rasters, glyphs, graphics and ui hold on to members declared
    // above them, so those must be built first and destroyed last. A renderer made from a size
    // alone needs no window.
    Renderer renderer{1280, 720};
    // Zero workers makes the pool run its work inline, which keeps thread scheduling out of the
    // timings.
    ThreadPool pool{0};
    RasterCache rasters{renderer, pool, "."};
    // value() throws when the font is not found, so no benchmark here runs without it.
    GlyphAtlas glyphs{renderer, GlyphAtlas::FindFont("Play-Bold.ttf").value()};
    Graphics graphics{renderer, rasters, &glyphs};
    World world;
    Input input;
    TweenRunner tweens;
    UiSystem ui{graphics, input, tweens};
    int controls = 0;

    // Every node below the root is made here, which keeps the count right: one column plus 29 rows
    // of seven makes 204, the figure reported as "controls".
    RectTransform& Add(Node& parent, const std::string& name, Vec2 size) {
        auto& rect = parent.AddChild(name).AddScript<RectTransform>(ui);
        rect.SetSizeDelta(size);
        ++controls;
        return rect;
    }

    Screen() {
        Node& root = world.CreateNode("UiRoot");
        root.AddScript<Canvas>(graphics).SetMatch(1);
        root.AddScript<RectTransform>(ui);
        RectTransform& column = Add(root, "Column", {1200, 1060});
        auto& group = column.node().AddScript<VerticalLayoutGroup>();
        group.SetSpacing(8);
        group.SetChildControlSize(true, false);
        for (int row = 0; row < 29; ++row) {
            RectTransform& panel = Add(column.node(), "Row" + std::to_string(row), {1200, 32});
            panel.node().AddScript<Image>(ui).SetColor({0.2f, 0.25f, 0.4f, 1});
            auto& line = panel.node().AddScript<HorizontalLayoutGroup>();
            line.SetSpacing(10);
            line.SetChildControlSize(false, false);
            Add(panel.node(), "Icon", {32, 32}).node().AddScript<Image>(ui);
            Text& price = Add(panel.node(), "Price", {300, 32}).node().AddScript<Text>(ui);
            price.SetText("1,250 coins");
            price.SetFontSize(24);
            RectTransform& buy = Add(panel.node(), "Buy", {200, 32});
            buy.node().AddScript<Image>(ui);
            buy.node().AddScript<Button>(ui);
            // The label hangs under the button, so the row itself has five direct children: 32 +
            // 300 + 200 + 32 + 32 wide, and 636 of the panel's 1200 with four gaps of 10.
            Text& label = Add(buy.node(), "Label", {200, 32}).node().AddScript<Text>(ui);
            label.SetText("BUY");
            label.SetOutline({0, 0, 0, 1}, 2);
            Add(panel.node(), "Badge", {32, 32}).node().AddScript<Image>(ui).SetType(ImageType::Filled);
            Add(panel.node(), "Spacer", {32, 32});
        }
        // Layout comes before gathering, since the draw list is made from the places that layout
        // gives. Doing both once here keeps first-time work out of the timed loops.
        ui.Rebuild();
        graphics.BuildDrawList();
    }
};

void LayOutAScreenOf200Controls(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.ui.Rebuild();
    state.counters["controls"] = screen.controls;
}
BENCHMARK(LayOutAScreenOf200Controls);

void LayOutAndGatherTheDrawingOfAScreenOf200Controls(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.ui.Rebuild();
        screen.graphics.BuildDrawList();
    }
    state.counters["controls"] = screen.controls;
    // Read after the loop, so it is the size of the list that the last iteration gathered.
    state.counters["items"] = double(screen.graphics.drawList().items().size());
}
BENCHMARK(LayOutAndGatherTheDrawingOfAScreenOf200Controls);

void LayOutAndDrawAScreenOf200Controls(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.ui.Rebuild();
        screen.graphics.DrawFrame();
        screen.renderer.Present();
    }
    state.counters["controls"] = screen.controls;
}
BENCHMARK(LayOutAndDrawAScreenOf200Controls);

}  // namespace
