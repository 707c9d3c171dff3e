#pragma once

#include "engine/math/math.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace game {

// What words wear besides their colour, as one state of a label or another gives them: the outline round each glyph,
// its colour and its width in canvas units. A width of 0 draws none. The text keeps a face for each outline width, so
// switching between states' outlines costs no glyphs drawn again.
struct FontMaterial {
    engine::Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;

    static void Describe(engine::TypeBuilder<FontMaterial>& type);
    void ApplyTo(engine::ui::Text& text) const;
};

}  // namespace game
