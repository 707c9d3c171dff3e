/*
 * Builds a whole offscreen engine for tests that open dialogs: renderer, scene, input, tweens and
 * interface, driven by hand through one frame loop. Tests step time with Frames(), press controls
 * with Tap() and look for text with Visible(). The last two step frames themselves, so they move
 * timers and tweens on as well.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/clock.h"
#include "engine/base/thread_pool.h"
#include "engine/input/input.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/render/register_types.h"
#include "engine/render/renderer.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_registry.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_system.h"
#include "tests/support/source_folder.h"

namespace modules::platform {

inline std::filesystem::path GameContentFolder() { return testsupport::SourceFolder() / "content"; }

// The game's real content on a 1920 × 1080 offscreen picture, with frames on a virtual clock: enough to open the
// device's dialogs and tap their buttons as a player would.
class DialogTest : public testing::Test {
protected:
    // The order of these members matters: later ones hold references to earlier ones, as the loop
    // does to the world and clock. Destruction runs backwards, so the two connections go before
    // the loop and before the input and tweens their callbacks use.
    engine::Renderer renderer{1920, 1080};
    engine::ThreadPool pool{0};
    engine::RasterCache rasters{renderer, pool, GameContentFolder()};
    engine::GlyphAtlas glyphs{renderer, engine::GlyphAtlas::FindFont("Play-Bold.ttf").value()};
    engine::Graphics graphics{renderer, rasters, &glyphs};
    engine::World world;
    engine::VirtualClock clock;
    engine::FrameLoop loop{world, clock};
    engine::Input input;
    engine::TweenRunner tweens;
    engine::ui::UiSystem ui{graphics, input, tweens};
    engine::Resources resources{GameContentFolder()};
    engine::Connection beginInput =
        loop.Add(engine::FramePhase::Input, [this](const engine::GameTime&) { input.BeginFrame(); });
    engine::Connection tweening = loop.Add(engine::FramePhase::Tweens, [this](const engine::GameTime& time) {
        tweens.Update(time.deltaTime, time.unscaledDeltaTime);
    });

    DialogTest() {
        ui.Attach(loop);
        engine::TypeRegistry& types = engine::Types();
        engine::RegisterResourceTypes(types);
        engine::RegisterRenderTypes(types, graphics);
        engine::ui::RegisterUiTypes(types, ui);
        engine::Resources::SetCurrent(&resources);
    }
    // The current resources are a static pointer to a member of this object, so it is cleared
    // here, before that member is destroyed.
    ~DialogTest() override { engine::Resources::SetCurrent(nullptr); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.StepFrame();
    }
    // Taps the only visible control whose path ends so; fails the test when there is none or it is covered.
    void Tap(const std::string& path) {
        Frames(1);
        auto problem = ui.TapPath(path);
        // TapPath() gives a text only when the tap was not possible. ASSERT leaves Tap() alone,
        // not the test that called it, which runs on.
        ASSERT_FALSE(problem) << *problem;
        while (input.pendingFrames() > 0) Frames(1);
        Frames(1);
    }
    // Compares the whole text of an item, so a part of a longer message does not count.
    bool Visible(const std::string& text) {
        Frames(1);
        for (const auto& item : ui.Items()) {
            if (item.text == text) return true;
        }
        return false;
    }
};

}  // namespace modules::platform
