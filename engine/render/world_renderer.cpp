/*
 * Keeps the layer, order and material that content names until the renderer is enabled, then
 * resolves the names through the graphics and registers itself there; disabling withdraws it.
 */
#include "engine/render/world_renderer.h"

#include <utility>

#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/sorting_layers.h"
#include "engine/types/type_builder.h"

namespace engine {

WorldRenderer::WorldRenderer(Graphics& graphics) : graphics_(graphics) {}

void WorldRenderer::OnEnabled() {
    // Each pending value is used up here, so enabling again keeps what code has set since. A
    // pending order of 0 leaves sort_.order as it is.
    if (!layerName_.empty()) SetSortingLayer(std::string_view(layerName_));
    if (order_ != 0) sort_.order = std::exchange(order_, 0);
    if (!materialName_.empty()) SetMaterial(std::string_view(materialName_));
    graphics_.Add(*this);
}

void WorldRenderer::SetSortingLayer(std::string_view name) {
    sort_.layer = graphics_.sortingLayers().Index(name);
    // Cleared only after the lookup, since name may be a view of layerName_ itself.
    layerName_.clear();
}

void WorldRenderer::SetMaterial(std::string_view name) {
    material_ = name.empty() ? nullptr : graphics_.materials().Get(name);
    materialName_.clear();
}

void WorldRenderer::Describe(TypeBuilder<WorldRenderer>& type) {
    type.Name("WorldRenderer").Base<Script>();
    type.Field("sortingLayer", &WorldRenderer::layerName_)
        .Field("orderInLayer", &WorldRenderer::order_)
        .Field("material", &WorldRenderer::materialName_);
}

void WorldRenderer::OnDisabled() { graphics_.Remove(*this); }

}  // namespace engine
