#include "engine/render/camera_view.h"

#include "engine/render/graphics.h"
#include "engine/scene/node.h"

namespace engine {

CameraView::CameraView(Graphics& graphics) : graphics_(graphics) {}

void CameraView::OnEnabled() { graphics_.Add(*this); }
void CameraView::OnDisabled() { graphics_.Remove(*this); }

float CameraView::aspect() const {
    const Vec2 view = graphics_.viewSize();
    return view.y > 0 ? view.x / view.y : 1;
}

Camera CameraView::camera() const {
    Camera camera = settings_;
    camera.position = node().position();
    camera.rotation = node().rotation();
    return camera;
}

}  // namespace engine
