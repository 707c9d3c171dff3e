/*
 * Describes the canvas group's fields for content and works out whether a node's controls respond,
 * by walking from the node up through its parents.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/node.h"
#include "engine/scene/script_as.h"
#include "engine/types/type_builder.h"

namespace engine::ui {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
    type.Name("CanvasGroup").Base<Script>();
    type.Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

bool GroupsAllowInteraction(const Node& node) {
    for (const Node* at = &node; at; at = at->parent()) {
        for (std::size_t i = 0; i < at->scriptCount(); ++i) {
            Script& script = at->script(i);
            // Groups that are being destroyed, inactive or disabled have no say.
            const CanvasGroup* group = script.destroying() ? nullptr : ScriptAs<CanvasGroup>(script);
            if (!group || !group->isActiveAndEnabled()) continue;
            // Tested before ignoreParentGroups, so a group that is not interactable refuses even
            // when it ignores its parents.
            if (!group->interactable()) return false;
            if (group->ignoreParentGroups()) return true;
        }
    }
    return true;
}

}  // namespace engine::ui
