#pragma once

#include <memory>

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"

namespace engine {
class Material;
template <class T>
class TypeBuilder;
namespace ui {
class Graphic;
}
}  // namespace engine

namespace game {

// A top-to-bottom colour gradient over an interface graphic, as card, shell and reward borders wear. The colours are
// taken to whole 8-bit channels and given to the graphic in a material of its own, whose gradient replaces the
// vertex colours when it is drawn, so the graphic's shared material is left alone.
class GradientMeshEffect final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<GradientMeshEffect>& type);

    engine::Color TopColor() const { return topColor_; }
    void SetTopColor(engine::Color color);
    engine::Color BottomColor() const { return bottomColor_; }
    void SetBottomColor(engine::Color color);

    // Each channel clamped to [0, 1] and rounded to the nearest 1/255, halves to even.
    static engine::Color ToWholeChannels(engine::Color color);

protected:
    void OnCreated() override;

private:
    void Apply();

    engine::Color topColor_{1, 1, 1, 1};
    engine::Color bottomColor_{1, 1, 1, 1};
    engine::Handle<engine::ui::Graphic> graphic_;
    std::shared_ptr<engine::Material> material_;
};

}  // namespace game
