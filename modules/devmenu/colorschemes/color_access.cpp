/*
 * Reads and writes colours on images, texts, lines and materials through one common interface.
 * Each accessor first tests whether the target holds its kind of object, then copies colours
 * between the caller's list and that object. Position in the list is what ties a colour to a
 * field, so reading and writing use the same order. The adapters also describe themselves to the
 * engine's type system under fixed names.
 */
#include "modules/devmenu/colorschemes/color_access.h"

#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/types/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace modules::devmenu::legacy {

template <class Kind>
void SingleColorAccess<Kind>::SetColor(ColorTarget target, std::span<const engine::Color> colors) const {
    // The cast gives null both for an absent component and for one of another kind, so a single
    // test covers the two cases.
    if (auto* shown = dynamic_cast<Kind*>(target.component)) {
        shown->SetColor(colors.empty() ? engine::Color{0, 0, 0, 0} : colors.front());
    }
}

template <class Kind>
std::optional<std::vector<engine::Color>> SingleColorAccess<Kind>::GetColor(ColorTarget target) const {
    const auto* shown = dynamic_cast<const Kind*>(target.component);
    if (!shown) return std::nullopt;
    return std::vector<engine::Color>{shown->color()};
}

// The member templates are defined in this file only, and the header declares these instantiations
// extern. Another Kind needs a line here and one there, or its users fail to link.
template class SingleColorAccess<engine::ui::Image>;
template class SingleColorAccess<engine::ui::Text>;

void LineRendererColorAccess::SetColor(ColorTarget target, std::span<const engine::Color> colors) const {
    auto* line = dynamic_cast<engine::LineRenderer*>(target.component);
    // An empty list leaves the line as it was, unlike the single-colour accessor, which writes
    // transparent black.
    if (!line || colors.empty()) return;
    // One colour changes the start and keeps the current end; from three colours, the third is
    // ignored.
    line->SetColors(colors[0], colors.size() >= 2 ? colors[1] : line->endColor());
}

std::optional<std::vector<engine::Color>> LineRendererColorAccess::GetColor(ColorTarget target) const {
    const auto* line = dynamic_cast<const engine::LineRenderer*>(target.component);
    if (!line) return std::nullopt;
    return std::vector<engine::Color>{line->startColor(), line->endColor()};
}

void LineRendererColorAccess::SetGradient(ColorTarget target, const engine::ColorGradient& gradient) const {
    if (auto* line = dynamic_cast<engine::LineRenderer*>(target.component)) {
        // Only the values at 0 and 1 survive: a red-green-blue gradient becomes red to blue, and
        // reading it back gives two keys.
        line->SetColors(gradient.Evaluate(0), gradient.Evaluate(1));
    }
}

std::optional<engine::ColorGradient> LineRendererColorAccess::GetGradient(ColorTarget target) const {
    const auto* line = dynamic_cast<const engine::LineRenderer*>(target.component);
    if (!line) return std::nullopt;
    engine::ColorGradient gradient;
    gradient.keys = {{0, line->startColor()}, {1, line->endColor()}};
    return gradient;
}

void SchemeAdapter::Describe(engine::TypeBuilder<SchemeAdapter>& type) {
    type.Name("DevMenu.Legacy.SchemeAdapter").Constructor<>();
}

void MaterialSchemeAdapter::Describe(engine::TypeBuilder<MaterialSchemeAdapter>& type) {
    // Naming the base ties this type to SchemeAdapter in the type system, beside the C++
    // inheritance.
    type.Name("DevMenu.Legacy.MaterialSchemeAdapter").Base<SchemeAdapter>().Constructor<>();
    type.Field("shaderProperties", &MaterialSchemeAdapter::shaderProperties);
}

void MaterialSchemeAdapter::SetColor(ColorTarget target, std::span<const engine::Color> colors) const {
    if (!target.material) return;
    // Stops at the shorter list: with three parameters and two colours, the third parameter keeps
    // its value.
    for (std::size_t i = 0; i < shaderProperties.size() && i < colors.size(); ++i) {
        target.material->SetColor(shaderProperties[i], colors[i]);
    }
}

std::optional<std::vector<engine::Color>> MaterialSchemeAdapter::GetColor(ColorTarget target) const {
    if (!target.material) return std::nullopt;
    std::vector<engine::Color> colors;
    // One entry is added per parameter, even for one the material lacks, so index i here matches
    // the name that GetColorFieldNameByIndex gives for i.
    for (const std::string& property : shaderProperties) {
        colors.push_back(target.material->color(property).value_or(engine::Color{1, 1, 1, 1}));
    }
    return colors;
}

std::string MaterialSchemeAdapter::GetColorFieldNameByIndex(int index) const {
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index. With two parameters, 0 and 1 give names and other indices give an empty string.
    if (index < 0 || index >= int(shaderProperties.size())) return {};
    return shaderProperties[std::size_t(index)];
}

}  // namespace modules::devmenu::legacy
