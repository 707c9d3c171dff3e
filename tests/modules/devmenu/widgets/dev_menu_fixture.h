#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/scoped_install.h"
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
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_registry.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_system.h"
#include "modules/devmenu/colorschemes/register_types.h"
#include "modules/devmenu/legacy/register_types.h"
#include "modules/devmenu/widgets/dev_content.h"
#include "modules/devmenu/widgets/register_types.h"
#include "modules/devmenu/widgets/tabs_widget.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "tests/support/source_folder.h"
#include "tests/support/temporary_folder.h"

namespace modules::devmenu {

// The developer menu made from the game's real templates on a 1920 × 1080 offscreen picture, with frames on a
// virtual clock and its save file in a fresh folder: enough to open it, tap and type into its widgets as a developer
// would.
class DevMenuTest : public testing::Test {
protected:
    static constexpr const char* kVersion = "1.4.0";

    testsupport::TemporaryFolder dataFolder;
    engine::Renderer renderer{1920, 1080};
    engine::ThreadPool pool{0};
    engine::RasterCache rasters{renderer, pool, testsupport::SourceFolder() / "content"};
    engine::GlyphAtlas glyphs{renderer, engine::GlyphAtlas::FindFont("Play-Bold.ttf").value()};
    engine::Graphics graphics{renderer, rasters, &glyphs};
    engine::World world;
    engine::VirtualClock clock;
    engine::FrameLoop loop{world, clock};
    engine::Input input;
    engine::TweenRunner tweens;
    engine::ui::UiSystem ui{graphics, input, tweens};
    engine::Resources resources{testsupport::SourceFolder() / "content"};
    engine::Connection beginInput =
        loop.Add(engine::FramePhase::Input, [this](const engine::GameTime&) { input.BeginFrame(); });
    // Window events of fingers, fed in the next frame's input phase as the window feeds them.
    std::vector<engine::WindowEvent> fingers;
    engine::Connection feeding = loop.Add(engine::FramePhase::Input, [this](const engine::GameTime&) {
        for (const engine::WindowEvent& event : fingers) input.Feed(event);
        fingers.clear();
    });
    engine::Connection tweening = loop.Add(engine::FramePhase::Tweens, [this](const engine::GameTime& time) {
        tweens.Update(time.deltaTime, time.unscaledDeltaTime);
    });

    DevMenuTest() {
        ui.Attach(loop);
        input.SetMultiTouch(true);
        engine::TypeRegistry& types = engine::Types();
        engine::RegisterResourceTypes(types);
        engine::RegisterRenderTypes(types, graphics);
        engine::ui::RegisterUiTypes(types, ui);
        RegisterColorSchemeTypes(types, graphics);
        RegisterDevMenuTypes(types, ui);
        legacy::RegisterLegacyDevMenuTypes(types, ui);
        engine::AddArtFileKinds(resources);
        engine::Resources::SetCurrent(&resources);
        general::SingletonWorld::Set(&world);
        DevContent::UseApplication(kVersion, dataFolder.path());
    }
    ~DevMenuTest() override {
        DevContent::IsSerializationEnabled(false);
        world.Clear();
        general::SingletonWorld::Set(nullptr);
        engine::Resources::SetCurrent(nullptr);
    }

    DevContent& Menu() { return DevContent::Instance(); }
    std::filesystem::path UaDataPath() const { return dataFolder.path() / std::string(DevContent::UaDataFilename); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.StepFrame();
    }
    // Plays what was injected, then one frame more.
    void Settle() {
        while (input.pendingFrames() > 0) Frames(1);
        Frames(1);
    }
    // Taps the only visible control whose path ends so; fails the test when there is none or it is covered.
    void Tap(const std::string& path) {
        Frames(1);
        auto problem = ui.TapPath(path);
        ASSERT_FALSE(problem) << *problem;
        Settle();
    }
    // Taps a field, types into it and ends the edit with Return.
    void Type(const std::string& path, const std::string& text) {
        Tap(path);
        input.InjectText(text);
        input.InjectKey("Return");
        Settle();
    }
    // Fingers that go down together, in one frame, and stay until Lift.
    void PutDown(int count) {
        for (int i = 1; i <= count; ++i) {
            fingers.push_back(
                {.kind = engine::WindowEvent::Kind::PointerDown, .position = {200.0f * i, 300}, .pointer = i});
        }
        Frames(1);
    }
    // The fingers PutDown put down leave the screen together, in one frame.
    void Lift(int count) {
        for (int i = 1; i <= count; ++i) {
            fingers.push_back(
                {.kind = engine::WindowEvent::Kind::PointerUp, .position = {200.0f * i, 300}, .pointer = i});
        }
        Frames(1);
    }
    // Opens the menu on a tab's page.
    void Show(int tab = 0) {
        Menu().SetActive(true);
        Menu().tabs->SelectedTab(tab);
        Frames(2);
    }
};

}  // namespace modules::devmenu
