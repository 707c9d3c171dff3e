/*
 * Gives the graphic on the same node a private copy of its material and writes the two gradient
 * colours into it. Creation and both setters end in Apply, which makes the copy when needed.
 */
#include "game/core/utilities/gradient_mesh_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/graphic.h"

namespace game {

void GradientMeshEffect::Describe(engine::TypeBuilder<GradientMeshEffect>& type) {
    type.Name("GradientMeshEffect")
        .Base<engine::Script>()
        .Field("topColor", &GradientMeshEffect::topColor_)
        .Field("bottomColor", &GradientMeshEffect::bottomColor_);
}

engine::Color GradientMeshEffect::ToWholeChannels(engine::Color color) {
    // For example 0.5 becomes 127.5, rounds to the even 128 and gives 128/255, about 0.502; 1.2 is
    // clamped to 1.
    const auto channel = [](float value) { return std::nearbyint(std::clamp(value, 0.0f, 1.0f) * 255.0f) / 255.0f; };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void GradientMeshEffect::OnCreated() {
    graphic_ = node().GetScript<engine::ui::Graphic>();
    Apply();
}

void GradientMeshEffect::SetTopColor(engine::Color color) {
    topColor_ = color;
    Apply();
}

void GradientMeshEffect::SetBottomColor(engine::Color color) {
    bottomColor_ = color;
    Apply();
}

void GradientMeshEffect::Apply() {
    // Before OnCreated finds the graphic, the setters only store their colours.
    if (!graphic_) return;
    // Also true when the graphic was given another material since: that one is then copied afresh,
    // keeping its other parameters.
    if (!material_ || graphic_->material() != material_) {
        const auto& shared = graphic_->material();
        material_ = shared ? std::make_shared<engine::Material>(*shared) : std::make_shared<engine::Material>();
        graphic_->SetMaterial(material_);
    }
    material_->SetColor(engine::material_param::kGradientTop, ToWholeChannels(topColor_));
    material_->SetColor(engine::material_param::kGradientBottom, ToWholeChannels(bottomColor_));
}

}  // namespace game
