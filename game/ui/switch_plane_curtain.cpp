#include "game/ui/switch_plane_curtain.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"

namespace game {

void SwitchPlaneCurtain::Describe(engine::TypeBuilder<SwitchPlaneCurtain>& type) {
    type.Name("SwitchPlaneCurtain").Base<engine::Script>();
    type.Field("root", &SwitchPlaneCurtain::root)
        .Field("left", &SwitchPlaneCurtain::left)
        .Field("right", &SwitchPlaneCurtain::right);
}

void SwitchPlaneCurtain::Apply() {
    engine::Node* scaled = root.get();
    if (!scaled) return;
    // Each half is half the screen wide; open, it has moved its own width outwards.
    const float open = std::clamp(scaled->localScale().x, 0.0f, 1.0f) * 0.5f;
    if (auto* half = left.get()) half->SetAnchors({-open, 0}, {0.5f - open, 1});
    if (auto* half = right.get()) half->SetAnchors({0.5f + open, 0}, {1 + open, 1});
}

}  // namespace game
