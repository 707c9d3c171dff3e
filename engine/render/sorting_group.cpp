#include "engine/render/sorting_group.h"

#include "engine/render/graphics.h"
#include "engine/scene/node.h"

namespace engine {

SortingGroup::SortingGroup(Graphics& graphics) : graphics_(graphics) {}

void SortingGroup::OnEnabled() { graphics_.Add(*this); }

void SortingGroup::OnDisabled() {
    graphics_.Remove(*this);
    frameGroup_ = -1;
}

void SortingGroup::BeginFrame(DrawList& list) { frameGroup_ = list.AddSortingGroup(sort_, node().position()); }

SortingGroup* SortingGroup::Above(const Node& node) {
    for (const Node* at = &node; at; at = at->parent()) {
        auto* group = at->GetScript<SortingGroup>();
        if (group && group->isActiveAndEnabled()) return group;
    }
    return nullptr;
}

}  // namespace engine
