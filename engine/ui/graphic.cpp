/*
 * Gives drawing scripts their colour, their material and the step that carries local vertices into
 * canvas units. A material named by content waits as text until the script is enabled, when it is
 * looked up by name. For drawing, BaseMesh and drawColor supply the material and the tinted
 * colour, and AddLocalQuad goes through AddLocalMesh, which applies the matrix.
 */
#include "engine/ui/graphic.h"

#include <vector>

#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Name("Graphic").Base<Script>();
    type.Field("color", &Graphic::color_)
        .Field("raycastTarget", &Graphic::raycastTarget_)
        .Field("material", &Graphic::materialName_);
}

void Graphic::OnEnabled() {
    if (!materialName_.empty()) {
        SetMaterial(std::string_view(materialName_));
        // Cleared so that enabling again does not put the content's material back over one set
        // since.
        materialName_.clear();
    }
}

void Graphic::SetMaterial(std::string_view name) {
    material_ = name.empty() ? nullptr : ui_.graphics().materials().Get(name);
}

const RectTransform* Graphic::rectTransform() const { return node().GetScript<RectTransform>(); }

Color Graphic::drawColor() const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b, color_.a * stateTint_.a};
}

CanvasMesh Graphic::BaseMesh() const {
    CanvasMesh mesh;
    mesh.material = material_.get();
    return mesh;
}

void Graphic::AddLocalMesh(CanvasDrawContext& context, CanvasMesh mesh, std::span<CanvasVertex> vertices,
                           std::span<const int> indices) const {
    const RectTransform* rect = rectTransform();
    const glm::mat4& toCanvas = rect ? rect->toCanvas() : ui_.CanvasMatrixOf(node());
    // The caller's vertices are rewritten in place, so the same array must not be passed twice.
    // The final 1 lets the matrix's translation take effect.
    for (CanvasVertex& vertex : vertices) vertex.position = Vec2(toCanvas * glm::vec4(vertex.position, 0, 1));
    context.AddMesh(std::move(mesh), vertices, indices);
}

void Graphic::AddLocalQuad(CanvasDrawContext& context, const CanvasMesh& mesh, Rect rect, Rect uv, Color color) const {
    // The y axis points up while v runs down, so the top corners, at y + height, take uv.y.
    CanvasVertex vertices[4] = {
        {{rect.x, rect.y + rect.height}, {uv.x, uv.y}, color},
        {{rect.x + rect.width, rect.y + rect.height}, {uv.x + uv.width, uv.y}, color},
        {{rect.x + rect.width, rect.y}, {uv.x + uv.width, uv.y + uv.height}, color},
        {{rect.x, rect.y}, {uv.x, uv.y + uv.height}, color},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    AddLocalMesh(context, mesh, vertices, kIndices);
}

}  // namespace engine::ui
