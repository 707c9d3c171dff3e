/*
 * Steps input, tweens, the UI and the draw list frame by frame, so that tests can act on an
 * interface as a player would and then read its state. Tests build controls under the root, inject
 * input in window pixels and step frames, in which the callbacks registered here and by the UI
 * system do the work.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/clock.h"
#include "engine/base/thread_pool.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

// An interface on a 1920 × 1080 offscreen picture, its frames driven on a virtual clock, with a root canvas that
// keeps the reference height.
class UiTest : public testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so one that takes a reference,
    // such as graphics or ui, must stay below what it refers to.
    Renderer renderer{1920, 1080};
    ThreadPool pool{0};
    RasterCache rasters{renderer, pool, BRAKKON_FIXTURES};
    GlyphAtlas glyphs{renderer, GlyphAtlas::FindFont("Play-Bold.ttf").value()};
    Graphics graphics{renderer, rasters, &glyphs};
    World world;
    VirtualClock clock;
    FrameLoop loop{world, clock};
    Input input;
    TweenRunner tweens;
    UiSystem ui{graphics, input, tweens};
    Connection beginInput = loop.Add(FramePhase::Input, [this](const GameTime&) { input.BeginFrame(); });
    Connection tweening = loop.Add(
        FramePhase::Tweens, [this](const GameTime& time) { tweens.Update(time.deltaTime, time.unscaledDeltaTime); });
    Connection drawing = loop.Add(FramePhase::Drawing, [this](const GameTime&) { graphics.BuildDrawList(); });
    // Stays last: its initializer runs MakeRoot, which uses world, graphics, loop and ui.
    Node& root = MakeRoot();

    Node& MakeRoot() {
        ui.Attach(loop);
        Node& node = world.CreateNode("UiRoot");
        // A match of 1 ties the scale to the height: a 1280 × 720 window still measures 1920 ×
        // 1080 units.
        node.AddScript<Canvas>(graphics).SetMatch(1);
        node.AddScript<RectTransform>(ui);
        return node;
    }

    // A node with a rectangle: anchors, pivot, anchored position and size.
    RectTransform& Box(Node& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                       Vec2 size) {
        Node& node = parent.AddChild(std::move(name));
        auto& rect = node.AddScript<RectTransform>(ui);
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition(position);
        // This is added to the span between the anchors: {-40, -40} stretched over a 1920 × 1080
        // parent gives 1880 × 1040, while equal anchors make it the size itself.
        rect.SetSizeDelta(size);
        return rect;
    }
    // A centred box with a flat picture.
    Image& Panel(Node& parent, std::string name, Vec2 position, Vec2 size) {
        // With both anchors at the parent's centre, the position is an offset from there: {-600,
        // 0} under the root centres the box on canvas point (360, 540).
        RectTransform& rect = Box(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return rect.node().AddScript<Image>(ui);
    }
    Button& MakeButton(Node& parent, std::string name, Vec2 position, Vec2 size) {
        Image& image = Panel(parent, std::move(name), position, size);
        return image.node().AddScript<Button>(ui);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.StepFrame();
    }
    // A window pixel (top-left origin) for a point in canvas units of the root canvas.
    Vec2 Pixel(Vec2 canvas) { return ui.CanvasToPixel(root, canvas); }
    void Tap(Vec2 canvas) {
        input.InjectTap(Pixel(canvas));
        // The injected tap takes effect only as frames are stepped.
        Frames(3);
    }
    void Resize(int width, int height) {
        renderer.ResizeOffscreen(width, height);
        Frames(1);
    }
};

}  // namespace engine::ui
