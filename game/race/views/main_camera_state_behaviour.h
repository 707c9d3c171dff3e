#pragma once

#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "game/core/views/event_listener.h"
#include "game/model/camera.h"
#include "game/model/game.h"

namespace engine {
class Canvas;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}

namespace game {

class IViewService;

// Puts the main camera at its resting point when the game enters the garage's screens or a race's start; in every
// other state it leaves the camera where the race's framing put it and only takes that as the framing's start.
class MainCameraStateBehaviour final : public engine::Script, public IEventListener, public IAnyGameStateListener {
public:
    static constexpr engine::Vec3 HangarPosition{0, 0, -68};
    static constexpr engine::Vec3 StartPosition{0, 0, -45};

    static void Describe(engine::TypeBuilder<MainCameraStateBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyGameState(GameEntity& entity, GameState state) override;

private:
    engine::ecs::Ref<CameraEntity> cameraEntity_;
    engine::ecs::ListenerHolder<GameEntity> gameListener_;
    IViewService* viewService_ = nullptr;
};

// Keeps a canvas laid out by its width on narrow screens and by its height on wide ones, so that its reference
// picture always fits: narrower than 1.7 to 1, the width holds.
class CanvasScalerMatchSetter final : public engine::Script {
public:
    static constexpr float MinAspectToWidthScale = 1.7f;

    static void Describe(engine::TypeBuilder<CanvasScalerMatchSetter>& type);

protected:
    void OnCreated() override;
    void OnEnabled() override { Refresh(); }
    void OnUpdate() override { Refresh(); }

private:
    void Refresh();

    engine::Canvas* canvasScaler_ = nullptr;
    engine::ui::RectTransform* canvasTransform_ = nullptr;
    engine::Vec2 previousCanvasSize_{0, 0};
};

}  // namespace game
