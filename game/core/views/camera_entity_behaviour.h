#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "game/model/camera.h"

namespace engine {
class CameraView;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A camera of the scene stands for itself in the entity model: before its first frame it makes its Camera entity
// and binds the view on its object to it, so that the view's listeners can follow the entity; the entity goes with
// the object.
class CameraEntityBehaviour : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<CameraEntityBehaviour>& type);

    CameraEntity* cameraEntity() const { return cameraEntity_.get(); }

protected:
    void OnStarted() override;
    void OnDestroyed() override;
    virtual CameraEntity& CreateCameraEntity();

private:
    engine::ecs::Ref<CameraEntity> cameraEntity_;
};

// The camera that draws the interface, marked as such.
class UiCameraEntityBehaviour final : public CameraEntityBehaviour {
public:
    static void Describe(engine::TypeBuilder<UiCameraEntityBehaviour>& type);

protected:
    CameraEntity& CreateCameraEntity() override;
};

// The camera that the race's rules see through, marked as such: framed as the main camera is, through the main
// camera's lens, at the widest shape a window takes whatever the window's, and never drawn, so that what the window
// shows never changes the race. A narrower window shows no more of the road than it: its camera stands at least as far
// back to hold the same field, and sees less of the road's width from there. So whatever a window shows counts as on
// screen.
class RulesCameraEntityBehaviour final : public CameraEntityBehaviour {
public:
    static void Describe(engine::TypeBuilder<RulesCameraEntityBehaviour>& type);

protected:
    CameraEntity& CreateCameraEntity() override;

private:
    engine::Handle<engine::CameraView> lensOf_;  // the main camera, whose field of view and planes it takes
};

}  // namespace game
