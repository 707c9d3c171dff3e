#pragma once

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"

#include <memory>

namespace engine {
class Material;
class TweenHandle;
class WorldRenderer;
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

// The tint of one world renderer on its own, without touching the material that it shares with others: the first
// tint gives the renderer a material of its own with the shared one's look. It starts white.
class PerRendererTint final : public engine::Script, public ITintTarget {
public:
    static void Describe(engine::TypeBuilder<PerRendererTint>& type);

    engine::Color Tint() const override;
    void SetTint(engine::Color tint) override;
    // For the content editor: logs an error when no renderer is set.
    void SetEditorTint(engine::Color value);
    engine::Color editorTint() const { return editorTint_; }

    engine::Handle<engine::WorldRenderer> meshRenderer;

protected:
    void OnCreated() override;

private:
    engine::Material* PropertyBlock() const;

    engine::Color editorTint_{1, 1, 1, 1};
    mutable std::shared_ptr<engine::Material> propertyBlock_;
};

class ITintTargetTweenExtensions {
public:
    // Fades the tint's alpha to endValue, leaving its other channels alone. The tween's target is the object that
    // carries the tint, so that killing its tweens by target stops it; it ends with its owner.
    static engine::TweenHandle TweenFade(engine::TweenRunner& tweens, engine::Owner owner, ITintTarget& tintTarget,
                                         float endValue, float duration);
};

}  // namespace game
