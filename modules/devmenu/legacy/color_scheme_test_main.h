#pragma once

#include <memory>

#include "engine/scene/script.h"
#include "modules/devmenu/legacy/base_dev_content.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace modules::devmenu::legacy {

// The content of the colour-scheme test scene: the transparency slider and the colour-scheme editor, whose edits
// only recolour the scene.
class TestCanvas final : public BaseDevContent {
public:
    TestCanvas();
};

// Starts the colour-scheme test scene: it builds the older menu over the scene for a test canvas.
class ColorSchemeTestMain final : public engine::Script {
public:
    TestCanvas* content() const { return content_.get(); }

    static void Describe(engine::TypeBuilder<ColorSchemeTestMain>& type);

protected:
    void OnStarted() override;

private:
    std::unique_ptr<TestCanvas> content_;
};

}  // namespace modules::devmenu::legacy
