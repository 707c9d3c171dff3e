#pragma once

#include "engine/render/canvas.h"
#include "engine/scene/script.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

// Fades a whole part of the interface and decides whether it takes touches: a panel sliding in fades from 0 to 1,
// and a panel that is only shown, not used, lets touches through. Groups above multiply in, unless this one ignores
// them.
class CanvasGroup final : public Script, public CanvasElement {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    // Whether its buttons and other controls respond.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Whether its pictures catch touches at all; when not, touches reach what lies under them.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    float canvasAlpha() const override { return alpha_; }

    static void Describe(TypeBuilder<CanvasGroup>& type);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// Whether the controls of a node respond, by the canvas groups above it.
bool GroupsAllowInteraction(const Node& node);

}  // namespace engine::ui
