/*
 * Holds a text outline's colour and width as one described value, and sets both on a text in a
 * single call that leaves the value unchanged.
 */
#include "game/ui/font_material.h"

#include "engine/types/type_builder.h"
#include "engine/ui/text.h"

namespace game {

void FontMaterial::Describe(engine::TypeBuilder<FontMaterial>& type) {
    type.Name("FontMaterial")
        .Constructor<>()
        .Field("outlineColor", &FontMaterial::outlineColor)
        .Field("outlineWidth", &FontMaterial::outlineWidth);
}

void FontMaterial::ApplyTo(engine::ui::Text& text) const { text.SetOutline(outlineColor, outlineWidth); }

}  // namespace game
