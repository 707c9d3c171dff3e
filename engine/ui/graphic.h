#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/math.h"
#include "engine/render/canvas.h"
#include "engine/scene/script.h"

namespace engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace engine::ui {

class RectTransform;
class UiSystem;

// What images and texts share: a colour, an optional shared material, and whether a touch on them counts (a
// picture can lie over a button without taking its taps). They draw in their node's rectangle.
class Graphic : public Script, public CanvasElement {
public:
    explicit Graphic(UiSystem& ui) : ui_(ui) {}

    UiSystem& ui() const { return ui_; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // The shared material of that name; an empty name takes it away.
    void SetMaterial(std::string_view name);
    // A colour that a button multiplies in to show it is pressed or disabled.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    // The node's rectangle, or null when it has none.
    const RectTransform* rectTransform() const;

    static void Describe(TypeBuilder<Graphic>& type);

protected:
    void OnEnabled() override;

    // The colour to draw with: the own colour times the state tint.
    Color drawColor() const;
    // Adds a mesh whose vertices are in the node's own units; they are carried into canvas units.
    void AddLocalMesh(CanvasDrawContext& context, CanvasMesh mesh, std::span<CanvasVertex> vertices,
                      std::span<const int> indices) const;
    // A quad in the node's own units, corners coloured top-left, top-right, bottom-right, bottom-left.
    void AddLocalQuad(CanvasDrawContext& context, const CanvasMesh& mesh, Rect rect, Rect uv, Color color) const;
    CanvasMesh BaseMesh() const;

private:
    UiSystem& ui_;
    Color color_;
    Color stateTint_;
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
    std::string materialName_;  // as content names it; taken up when enabled
};

}  // namespace engine::ui
