#pragma once

#include <string>

#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/scene/script.h"

namespace engine {
class FrameLoop;
class Graphics;
class TweenRunner;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class Image;
}

namespace game {

// Brings the loader scene in from black and loads the game's scene beside it, once the loader is on screen. From
// then on the start's steps, each of which waits for the next frame, are hurried (see FrameLoop::HurryFor) until the
// first screen takes input, for at most a few seconds. When the game unloads it, the loader's pictures go from the
// pages with it.
class SceneLoader final : public engine::Script {
public:
    // How long the black sheet takes to fade away.
    static constexpr float FadeSeconds = 0.5f;
    // How long the loader is shown, a frame after it comes up, before the game's scene starts loading.
    static constexpr float ShownSeconds = 0.5f;
    // The longest that the start behind the loader is hurried, should it never take input.
    static constexpr double HurriedSeconds = 3;

    // The loop that the start runs on; none leaves its frames as they are.
    static void UseFrameLoop(engine::FrameLoop* loop);

    SceneLoader(engine::TweenRunner& tweens, engine::Graphics& graphics) : tweens_(tweens), graphics_(graphics) {}
    static void Describe(engine::TypeBuilder<SceneLoader>& type);

    std::string sceneName;
    // The black sheet over the whole loader that fades away.
    engine::Handle<engine::ui::Image> fadeImage;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Routine Load();

    engine::TweenRunner& tweens_;
    engine::Graphics& graphics_;
};

}  // namespace game
