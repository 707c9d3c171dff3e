#pragma once

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"

namespace engine {
class TweenHandle;
class TweenRunner;
template <class T>
class TypeBuilder;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

// Anything whose colour can be tinted and faded the same way, an interface image or a renderer, so that effects
// such as the counters' flying particles fade whatever they are drawn with.
class ITintTarget {
public:
    virtual ~ITintTarget() = default;
    virtual engine::Color Tint() const = 0;
    virtual void SetTint(engine::Color tint) = 0;
};

// The tint of the interface image on the same object.
class ImageTintTarget final : public engine::Script, public ITintTarget {
public:
    static void Describe(engine::TypeBuilder<ImageTintTarget>& type);

    engine::Color Tint() const override;
    void SetTint(engine::Color tint) override;

protected:
    void OnCreated() override;

private:
    engine::Handle<engine::ui::Image> image_;
};

class ITintTargetTweenExtensions {
public:
    // Fades the tint's alpha to endValue, leaving its other channels alone. The tween's target is the object that
    // carries the tint, so that killing its tweens by target stops it; it ends with its owner.
    static engine::TweenHandle TweenFade(engine::TweenRunner& tweens, engine::Owner owner, ITintTarget& tintTarget,
                                         float endValue, float duration);
};

}  // namespace game
