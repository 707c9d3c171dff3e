/*
 * Keeps a camera's settings on a scene node and builds a Camera from them on request. The view is
 * registered with Graphics from OnEnabled to OnDisabled. The node's placement is read anew at each
 * camera() call, so a Camera already returned does not follow later moves.
 */
#include "engine/render/camera_view.h"

#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"

namespace engine {

CameraView::CameraView(Graphics& graphics) : graphics_(graphics) {}

void CameraView::Describe(TypeBuilder<CameraView>& type) {
    type.Name("CameraView").Base<Script>();
    type.Field("main", &CameraView::main_)
        .Field("fieldOfView", &CameraView::fieldOfView_)
        .Field("orthographic", &CameraView::orthographic_)
        .Field("orthographicSize", &CameraView::orthographicSize_)
        .Field("nearPlane", &CameraView::nearPlane_)
        .Field("farPlane", &CameraView::farPlane_)
        .Field("background", &CameraView::background_)
        .Field("aspect", &CameraView::aspect_);
}

void CameraView::OnEnabled() { graphics_.Add(*this); }
void CameraView::OnDisabled() { graphics_.Remove(*this); }

float CameraView::aspect() const {
    // An aspect set above 0 wins; otherwise a 1920x1080 view gives about 1.78, and one without
    // height gives 1.
    if (aspect_ > 0) return aspect_;
    const Vec2 view = graphics_.viewSize();
    return view.y > 0 ? view.x / view.y : 1;
}

Camera CameraView::camera() const {
    // The aspect is not copied: Camera works it out from the view size passed to its methods.
    Camera camera;
    camera.fieldOfView = fieldOfView_;
    camera.orthographic = orthographic_;
    camera.orthographicSize = orthographicSize_;
    camera.nearPlane = nearPlane_;
    camera.farPlane = farPlane_;
    camera.background = background_;
    camera.approach = approach_;
    camera.position = node().position();
    camera.rotation = node().rotation();
    return camera;
}

}  // namespace engine
