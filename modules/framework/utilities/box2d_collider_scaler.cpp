/*
 * Copies a rectangle's size and centre to a box collider at creation and again whenever the
 * rectangle differs from the last one applied.
 */
#include "modules/framework/utilities/box2d_collider_scaler.h"

#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace modules::general {

void Box2dColliderScaler::Describe(engine::TypeBuilder<Box2dColliderScaler>& type) {
    type.Name("Box2dColliderScaler").Base<engine::Script>();
    type.Field("rootTransform", &Box2dColliderScaler::rootTransform_)
        .Field("rootCollider", &Box2dColliderScaler::rootCollider_);
}

void Box2dColliderScaler::OnCreated() {
    // References already set through the described fields win; the node is searched only for those
    // left empty.
    if (!rootTransform_) rootTransform_ = node().GetScript<engine::ui::RectTransform>();
    if (!rootCollider_) rootCollider_ = node().GetScript<engine::BoxCollider>();
    Fit();
}

void Box2dColliderScaler::OnFixedStep() {
    // fitted_ stays empty until a fit succeeds, so a missing collider makes each step try again.
    if (rootTransform_ && fitted_ != rootTransform_->rect()) Fit();
}

void Box2dColliderScaler::Fit() {
    if (!rootTransform_ || !rootCollider_) return;
    const engine::Rect rect = rootTransform_->rect();
    rootCollider_->SetSize({rect.width, rect.height});
    rootCollider_->SetOffset(rect.center());
    fitted_ = rect;
}

}  // namespace modules::general
