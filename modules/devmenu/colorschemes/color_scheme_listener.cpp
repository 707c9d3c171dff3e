/*
 * Gives a scene object the colours of one colour scheme target and keeps them current. Starting
 * connects to the manager's two signals and then applies once; the handlers filter by the ids and
 * pass their scheme on, while the first call looks the scheme up. Apply finds the target in the
 * scheme, and the target's type picks the renderer script to colour; a missing scheme, target or
 * script leaves the object as it is. Destruction drops both connections.
 */
#include "modules/devmenu/colorschemes/color_scheme_listener.h"

#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/graphic.h"
#include "modules/devmenu/colorschemes/color_scheme_manager.h"

namespace modules::devmenu {

namespace {

template <class Strip>
void ColorStrip(engine::Node& node, const ColorScheme& scheme, const Target& target) {
    // The callers pass only line and trail targets, whose parameter list holds both names, so
    // neither id is empty when dereferenced.
    if (auto* strip = node.GetScript<Strip>()) {
        strip->SetColors(scheme.GetColor(*target.GetColorId("startColor")),
                         scheme.GetColor(*target.GetColorId("endColor")));
    }
}

}  // namespace

void ColorSchemeListener::Describe(engine::TypeBuilder<ColorSchemeListener>& type) {
    type.Name("ColorSchemes.ColorSchemeListener");
    type.Field("colorSchemeId", &ColorSchemeListener::colorSchemeId)
        .Field("schemeTargetId", &ColorSchemeListener::schemeTargetId);
}

void ColorSchemeListener::OnStarted() {
    colorChanged_ =
        ColorSchemeManager::OnColorChanged().Connect([this](const ColorScheme& scheme, const std::string& targetId) {
            if (scheme.id == colorSchemeId && targetId == schemeTargetId) Apply(&scheme);
        });
    presetChanged_ = ColorSchemeManager::OnPresetChanged().Connect([this](const ColorScheme& scheme) {
        if (scheme.id == colorSchemeId) Apply(&scheme);
    });
    // The signals report later changes only, so this call gives the object its first colours.
    Apply(nullptr);
}

void ColorSchemeListener::OnDestroyed() {
    // Both handlers hold this, so they are cut off before the listener goes.
    colorChanged_.Disconnect();
    presetChanged_.Disconnect();
}

void ColorSchemeListener::Apply(const ColorScheme* scheme) {
    if (!scheme) scheme = ColorSchemeManager::GetScheme(colorSchemeId);
    if (!scheme) return;
    const Target* target = scheme->GetTarget(schemeTargetId);
    if (!target) return;
    switch (target->type) {
        case TargetTypes::LineRenderer: ColorStrip<engine::LineRenderer>(node(), *scheme, *target); break;
        case TargetTypes::TrailRenderer: ColorStrip<engine::TrailRenderer>(node(), *scheme, *target); break;
        case TargetTypes::SpriteRenderer:
            if (auto* sprite = node().GetScript<engine::SpriteRenderer>())
                sprite->SetColor(scheme->GetColor(*target->GetColorId("color")));
            break;
        case TargetTypes::UiGraphic:
            if (auto* graphic = node().GetScript<engine::ui::Graphic>())
                graphic->SetColor(scheme->GetColor(*target->GetColorId("color")));
            break;
        case TargetTypes::MaterialSet: break;  // the manager colours the materials themselves
    }
}

}  // namespace modules::devmenu
