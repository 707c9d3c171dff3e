/*
 * Builds the colour-scheme test content as the script starts and mounts it on the menu panel.
 */
#include "modules/devmenu/legacy/color_scheme_test_main.h"

#include "engine/types/type_builder.h"
#include "modules/devmenu/legacy/dev_canvas.h"

namespace modules::devmenu::legacy {

TestCanvas::TestCanvas() { AddColorSchemeWidget(); }

void ColorSchemeTestMain::Describe(engine::TypeBuilder<ColorSchemeTestMain>& type) {
    type.Name("DevMenu.Legacy.ColorSchemeTestMain").Base<engine::Script>();
}

void ColorSchemeTestMain::OnStarted() {
    // Kept in a member because the mounted controls hold their widgets only weakly.
    content_ = std::make_unique<TestCanvas>();
    DevMenuManager::Initialize(*content_);
}

}  // namespace modules::devmenu::legacy
