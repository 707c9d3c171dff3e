#pragma once

#include <string>

#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/scene/script.h"

namespace engine {
class TweenRunner;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class Image;
}

namespace game {

// Brings the loader scene in from black and loads the game's scene beside it, once the loader is on screen.
class SceneLoader final : public engine::Script {
public:
    // How long the black sheet takes to fade away.
    static constexpr float FadeSeconds = 0.5f;
    // How long the loader is shown, a frame after it comes up, before the game's scene starts loading.
    static constexpr float ShownSeconds = 0.5f;

    explicit SceneLoader(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<SceneLoader>& type);

    std::string sceneName;
    // The black sheet over the whole loader that fades away.
    engine::Handle<engine::ui::Image> fadeImage;

protected:
    void OnStarted() override;

private:
    engine::Routine Load();

    engine::TweenRunner& tweens_;
};

}  // namespace game
