#pragma once

#include "engine/render/camera.h"
#include "engine/scene/script.h"

namespace engine {

class Graphics;
template <class T>
class TypeBuilder;

// A camera in the scene: the node's world position and rotation place it, and its settings say what it sees. The
// main one is the camera the world is drawn through.
class CameraView final : public Script {
public:
    explicit CameraView(Graphics& graphics);

    bool isMain() const { return main_; }
    void SetMain(bool main) { main_ = main; }
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the view's height in world units, when orthographic.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float nearPlane() const { return nearPlane_; }
    void SetNearPlane(float distance) { nearPlane_ = distance; }
    float farPlane() const { return farPlane_; }
    void SetFarPlane(float distance) { farPlane_ = distance; }
    Color background() const { return background_; }
    void SetBackground(Color color) { background_ = color; }
    // How much nearer along its view than it stands now it may come (see Camera).
    float approach() const { return approach_; }
    void SetApproach(float distance) { approach_ = distance; }
    // The aspect it sees at, width over height: the picture's it is drawn into, unless it is given one of its own.
    float aspect() const;
    // A camera that frames the world at one shape whatever the window's; 0 for the picture's.
    void SetAspect(float aspect) { aspect_ = aspect; }

    // The camera where its node stands now.
    Camera camera() const;

    static void Describe(TypeBuilder<CameraView>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Graphics& graphics_;
    bool main_ = true;
    float fieldOfView_ = 60;
    bool orthographic_ = false;
    float orthographicSize_ = 5;
    float nearPlane_ = 0.3f;
    float farPlane_ = 1000;
    Color background_{0, 0, 0, 1};
    float approach_ = 0;
    float aspect_ = 0;
};

}  // namespace engine
