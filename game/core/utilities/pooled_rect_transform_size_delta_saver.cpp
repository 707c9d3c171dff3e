/*
 * Records the size delta of the node's RectTransform when the object is created and at each return
 * to the pool, and applies the last recorded one when the object is taken out again.
 */
#include "game/core/utilities/pooled_rect_transform_size_delta_saver.h"

#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace game {

void PooledRectTransformSizeDeltaSaver::Describe(engine::TypeBuilder<PooledRectTransformSizeDeltaSaver>& type) {
    type.Name("PooledRectTransformSizeDeltaSaver").Base<engine::Script>();
}

void PooledRectTransformSizeDeltaSaver::OnCreated() {
    // On a node without a RectTransform the handle stays empty, and saving and restoring do
    // nothing.
    rectTransform_ = node().GetScript<engine::ui::RectTransform>();
    SaveSize();
}

void PooledRectTransformSizeDeltaSaver::OnReturnToPool() { SaveSize(); }

void PooledRectTransformSizeDeltaSaver::OnCreateFromPool() {
    if (rectTransform_) rectTransform_->SetSizeDelta(sizeDelta_);
}

void PooledRectTransformSizeDeltaSaver::SaveSize() {
    if (rectTransform_) sizeDelta_ = rectTransform_->sizeDelta();
}

}  // namespace game
