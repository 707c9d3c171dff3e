#include "game/core/lifecycle/scene_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/routine.h"
#include "engine/base/thread_pool.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "modules/framework/utilities/async_operation_extension.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

// A loader over a black sheet, its frames driven on a virtual clock, beside a scene source that notes when each
// scene is asked for.
class SceneLoaderTest : public testing::Test {
protected:
    SceneLoaderTest() {
        modules::general::AsyncOperationExtension::UseRoutineRunner(&routines);
        world.SetSceneSource([this](std::string_view name) -> std::optional<engine::SceneBuilder> {
            asked.push_back({std::string(name), loop.time().unscaledTime});
            if (name != "GameScene") return std::nullopt;
            return [](engine::Node& root) {
                root.AddChild("Game");
                return true;
            };
        });
    }
    ~SceneLoaderTest() override { modules::general::AsyncOperationExtension::UseRoutineRunner(nullptr); }

    // Starts a loader of the scene over a sheet that the scene left hidden and half clear.
    engine::ui::Image& StartLoader(const std::string& scene) {
        engine::Node& loader = world.CreateNode("LoadingScene");
        auto& sheet = loader.AddChild("Fade").AddScript<engine::ui::Image>(ui);
        sheet.node().SetActive(false);
        sheet.SetAlpha(0.5f);
        auto& script = loader.AddScript<SceneLoader>(tweens, graphics);
        script.sceneName = scene;
        script.fadeImage = &sheet;
        return sheet;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.StepFrame();
    }

    struct Asked {
        std::string scene;
        double at;
    };

    testsupport::TemporaryFolder art;
    engine::Renderer renderer{320, 180};
    engine::ThreadPool pool{0};
    engine::RasterCache rasters{renderer, pool, art.path()};
    engine::Graphics graphics{renderer, rasters};
    engine::Input input;
    engine::TweenRunner tweens{1};
    engine::ui::UiSystem ui{graphics, input, tweens};
    engine::RoutineRunner routines;
    engine::World world;
    engine::VirtualClock clock;
    engine::FrameLoop loop{world, clock};
    engine::Connection running = loop.Add(engine::FramePhase::Routines, [this](const engine::GameTime& time) {
        routines.Update(time.deltaTime, time.unscaledDeltaTime);
    });
    engine::Connection tweening = loop.Add(engine::FramePhase::Tweens, [this](const engine::GameTime& time) {
        tweens.Update(time.deltaTime, time.unscaledDeltaTime);
    });
    std::vector<Asked> asked;
};

// The loader comes in from black over half a second, and the game's scene is asked for only once the loader has been
// on screen for a frame and half a second more, then loads beside it.
TEST_F(SceneLoaderTest, FadesInFromBlackBeforeTheGameSceneLoads) {
    engine::ui::Image& sheet = StartLoader("GameScene");
    Frames(1);
    EXPECT_TRUE(sheet.node().activeSelf());
    EXPECT_GT(sheet.alpha(), 0.9f);
    const double shownAt = loop.time().unscaledTime;

    Frames(14);  // a quarter of a second: half way, evenly
    EXPECT_NEAR(sheet.alpha(), 0.5f, 0.05f);
    Frames(20);
    EXPECT_FALSE(sheet.node().activeSelf());
    EXPECT_FLOAT_EQ(sheet.alpha(), 0);

    Frames(10);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].scene, "GameScene");
    EXPECT_GE(asked[0].at - shownAt, SceneLoader::ShownSeconds);
    EXPECT_NE(world.Find("Game"), nullptr);
}

// The loader's fade and wait keep their frames' pace; the start behind it, from the frame that asks for the game's
// scene on, is hurried: a frame in real time no longer waits for its time, for a bounded while.
TEST_F(SceneLoaderTest, HurriesTheStartOnceTheGameSceneIsAskedFor) {
    SceneLoader::UseFrameLoop(&loop);
    StartLoader("GameScene");
    const auto realFrameWaits = [this] {
        const double before = clock.Monotonic();
        loop.RunFrame();
        return clock.Monotonic() > before;
    };
    bool waited = realFrameWaits();
    while (asked.empty()) {
        EXPECT_TRUE(waited);
        waited = realFrameWaits();
    }
    EXPECT_FALSE(waited) << "the frame that asks for the game's scene follows at once";
    EXPECT_FALSE(realFrameWaits());
    clock.Advance(SceneLoader::HurriedSeconds);
    EXPECT_TRUE(realFrameWaits());
    SceneLoader::UseFrameLoop(nullptr);
}

// The loader's pictures, which the screen after it does not draw, go from their pages with the first frame drawn once
// the game has unloaded it, not once they have stood idle for seconds.
TEST_F(SceneLoaderTest, ItsPicturesGoWithTheFirstFrameDrawnOnceItIsGone) {
    std::ofstream(art.path() / "curtain.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"><rect width="64" height="32"/></svg>)";
    engine::Node& loader = *StartLoader("GameScene").node().parent();
    ASSERT_TRUE(rasters.Preload(rasters.Intern("curtain"), {64, 32}));
    Frames(1);
    graphics.DrawFrame();
    EXPECT_EQ(rasters.livePages(), 1) << "a frame that draws none of its art keeps it a while";

    loader.Destroy();
    Frames(1);
    EXPECT_EQ(rasters.livePages(), 1) << "undrawn until a frame is drawn";
    graphics.DrawFrame();
    EXPECT_EQ(rasters.livePages(), 0);
}

// A loader of a scene that does not exist asks for it once and ends its routine.
TEST_F(SceneLoaderTest, AsksForAMissingSceneOnce) {
    StartLoader("Nowhere");
    Frames(60);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].scene, "Nowhere");
    EXPECT_EQ(routines.size(), 0u);
}

}  // namespace
}  // namespace game
