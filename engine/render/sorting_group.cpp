/*
 * Keeps a group listed with Graphics while it is enabled, and hands the draw list its layer, order
 * and node position anew in each BeginFrame.
 */
#include "engine/render/sorting_group.h"

#include "engine/render/graphics.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"

namespace engine {

SortingGroup::SortingGroup(Graphics& graphics) : graphics_(graphics) {}

void SortingGroup::OnEnabled() {
    if (!layerName_.empty()) SetSortingLayer(std::string_view(layerName_));
    graphics_.Add(*this);
}

void SortingGroup::SetSortingLayer(std::string_view name) {
    // The view may point into layerName_, as it does from OnEnabled, so the lookup must come
    // before the clear.
    layer_ = graphics_.sortingLayers().Index(name);
    layerName_.clear();
}

void SortingGroup::Describe(TypeBuilder<SortingGroup>& type) {
    type.Name("SortingGroup").Base<Script>();
    type.Field("sortingLayer", &SortingGroup::layerName_).Field("sortingOrder", &SortingGroup::order_);
}

void SortingGroup::OnDisabled() {
    graphics_.Remove(*this);
    frameGroup_ = -1;
}

void SortingGroup::BeginFrame(DrawList& list) {
    frameGroup_ = list.AddSortingGroup({layer_, order_}, node().position());
}

SortingGroup* SortingGroup::Above(const Node& node) {
    // A disabled group is passed over, so its nodes fall to the next enabled one further up.
    for (const Node* at = &node; at; at = at->parent()) {
        auto* group = at->GetScript<SortingGroup>();
        if (group && group->isActiveAndEnabled()) return group;
    }
    return nullptr;
}

}  // namespace engine
