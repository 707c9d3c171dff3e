#pragma once

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UiSystem;
}

namespace modules::devmenu {

// Keeps the menu inside the part of the screen that nothing covers, as fractions of the screen. A desktop window has
// no notch or rounded corners, so there its safe area is the whole frame.
class SafeAreaFitter final : public engine::Script {
public:
    explicit SafeAreaFitter(engine::ui::UiSystem& ui) : ui_(&ui) {}

    // The safe area in pixels of the frame, from its lower-left corner.
    engine::Rect SafeArea() const;

    static void Describe(engine::TypeBuilder<SafeAreaFitter>& type);

protected:
    void OnCreated() override { Fit(); }
    void OnUpdate() override { Fit(); }

private:
    void Fit();

    engine::Handle<engine::ui::UiSystem> ui_;
    engine::Rect applied_{-1, -1, -1, -1};
};

}  // namespace modules::devmenu
