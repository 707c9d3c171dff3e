#pragma once

#include <string>

#include "engine/base/signal.h"
#include "engine/scene/script.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace modules::devmenu {

class ColorScheme;

// Recolours the line, trail, sprite or interface picture of its own object from one target of a colour scheme: on
// start, and whenever that target's colour or the scheme's active preset changes. An object without the renderer
// that its target colours keeps the colours it was made with.
class ColorSchemeListener final : public engine::Script {
public:
    std::string colorSchemeId;
    std::string schemeTargetId;

    static void Describe(engine::TypeBuilder<ColorSchemeListener>& type);

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    // From the scheme given, or, with none, the one the ids name.
    void Apply(const ColorScheme* scheme);

    engine::Connection colorChanged_;
    engine::Connection presetChanged_;
};

}  // namespace modules::devmenu
