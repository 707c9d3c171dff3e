#include "game/core/lifecycle/scene_loader.h"

#include <fmt/format.h>

#include <memory>

#include "engine/base/log.h"
#include "engine/render/graphics.h"
#include "engine/resources/holds_content_path.h"
#include "engine/resources/scene_source.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_builder.h"
#include "engine/ui/image.h"
#include "modules/framework/utilities/async_operation_extension.h"

namespace game {
namespace {

engine::FrameLoop* startLoop = nullptr;

}  // namespace

void SceneLoader::UseFrameLoop(engine::FrameLoop* loop) { startLoop = loop; }

void SceneLoader::Describe(engine::TypeBuilder<SceneLoader>& type) {
    type.Name("SceneLoader").Base<engine::Script>();
    type.Field("sceneName", &SceneLoader::sceneName)
        .Attribute(engine::HoldsContentPath{.folder = engine::kScenesFolder})
        .Field("fadeImage", &SceneLoader::fadeImage);
}

void SceneLoader::OnStarted() {
    if (engine::ui::Image* image = fadeImage.get()) {
        image->node().SetActive(true);
        image->SetAlpha(1);
        engine::Handle<engine::ui::Image> fading = fadeImage;
        tweens_
            .To<float>(
                *image, [fading] { return fading ? fading->alpha() : 0.0f; },
                [fading](float alpha) {
                    if (fading) fading->SetAlpha(alpha);
                },
                0.0f, FadeSeconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete([fading] {
                if (fading) fading->node().SetActive(false);
            });
    }
    modules::general::AsyncOperationExtension::StartCoroutine(Load());
}

// The screen under the loader draws none of its pictures (its landscape stays clear under the garage and the race),
// which would otherwise hold their pages until they had stood idle for a while.
void SceneLoader::OnDestroyed() { graphics_.LetGoOfArtLeftBehind(); }

// The game's scene starts loading only once the loader has been seen: a frame after it shows, and half a second
// later, when it has come in from black.
engine::Routine SceneLoader::Load() {
    engine::World& scenes = world();
    const std::string scene = sceneName;
    const double shownAt = scenes.time().unscaledTime;
    co_await engine::NextFrame{};
    co_await engine::WaitSeconds{ShownSeconds};
    // The start's own figures (first frame, first screen taking input) include this wait; the log tells it apart.
    engine::log::Info("SceneLoader", fmt::format("{} starts loading after the loader's {:.0f} ms on screen", scene,
                                                 (scenes.time().unscaledTime - shownAt) * 1000));
    const std::shared_ptr<engine::SceneLoad> load = scenes.LoadSceneAsync(scene);
    if (!load) co_return;
    if (startLoop) startLoop->HurryFor(HurriedSeconds);
    while (!load->done()) co_await engine::NextFrame{};
}

}  // namespace game
