#pragma once

#include "engine/base/signal.h"
#include "engine/math/math.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace modules::devmenu::legacy {

// How the older developer menu outlines the words of its widgets. The content's asset of this name serves; without
// it the defaults below do.
struct DevMenuSettings {
    // Without an asset the colour stands in whole channel values, not fractions: the renderer takes anything above
    // one as full, so the outline comes out yellow. The content's asset gives the amber meant.
    engine::Color outlineColor{255.0f, 189.0f, 0.0f, 1.0f};
    // The outline's offset; our text outlines all round, as wide as the larger of its two parts.
    engine::Vec2 outlineDistance{2.0f, -3.0f};

    // The one the menu reads: the content's asset, or the defaults.
    static const DevMenuSettings& Instance();
    // Heard by every live content of the menu, which outlines its widgets anew.
    static engine::Signal<>& OnOutlineColorChanged();
    // Tells that the outline settings changed.
    static void UpdateOutlineColor();

    static void Describe(engine::TypeBuilder<DevMenuSettings>& type);
};

}  // namespace modules::devmenu::legacy
