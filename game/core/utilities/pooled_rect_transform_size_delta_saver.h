#pragma once

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "modules/framework/utilities/object_pool.h"

namespace engine {
template <class T>
class TypeBuilder;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

// Keeps a pooled interface element's size across its stays in the pool, since whoever used it last may have
// stretched it.
class PooledRectTransformSizeDeltaSaver final : public engine::Script,
                                                public modules::general::obsolete::IPoolCallback {
public:
    static void Describe(engine::TypeBuilder<PooledRectTransformSizeDeltaSaver>& type);

    void OnCreateFromPool() override;
    void OnReturnToPool() override;
    void OnPop() override {}
    void OnPush() override {}

    engine::Vec2 sizeDelta() const { return sizeDelta_; }

protected:
    void OnCreated() override;

private:
    void SaveSize();

    engine::Handle<engine::ui::RectTransform> rectTransform_;
    engine::Vec2 sizeDelta_{};
};

}  // namespace game
