#pragma once

#include "engine/render/camera.h"
#include "engine/scene/script.h"

namespace engine {

class Graphics;

// A camera in the scene: the node's world position and rotation place it, and its settings say what it sees. The
// main one is the camera the world is drawn through.
class CameraView final : public Script {
public:
    explicit CameraView(Graphics& graphics);

    bool isMain() const { return main_; }
    void SetMain(bool main) { main_ = main; }
    float fieldOfView() const { return settings_.fieldOfView; }
    void SetFieldOfView(float degrees) { settings_.fieldOfView = degrees; }
    float nearPlane() const { return settings_.nearPlane; }
    void SetNearPlane(float distance) { settings_.nearPlane = distance; }
    float farPlane() const { return settings_.farPlane; }
    void SetFarPlane(float distance) { settings_.farPlane = distance; }
    Color background() const { return settings_.background; }
    void SetBackground(Color color) { settings_.background = color; }
    // The aspect of the picture it is drawn into, width over height.
    float aspect() const;

    // The camera where its node stands now.
    Camera camera() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Graphics& graphics_;
    Camera settings_;
    bool main_ = true;
};

}  // namespace engine
