#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "game/core/views/event_listener.h"
#include "game/model/camera.h"

namespace engine {
class Graphics;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The blur over the interface behind a popup or an announcer: while its camera entity is blurred, the drawing scales
// the interface below the late canvases down by `downsample`, blurs it in two passes and shows it under them.
class BlurPostEffect final : public engine::Script,
                             public IEventListener,
                             public ICameraBlurListener,
                             public ICameraBlurRemovedListener {
public:
    explicit BlurPostEffect(engine::Graphics& graphics) : graphics_(graphics) {}
    static void Describe(engine::TypeBuilder<BlurPostEffect>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnBlur(CameraEntity& entity) override;
    void OnBlurRemoved(CameraEntity& entity) override;

    float downsample = 4;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Graphics& graphics_;
    engine::ecs::Ref<CameraEntity> thisCameraEntity_;
};

}  // namespace game
