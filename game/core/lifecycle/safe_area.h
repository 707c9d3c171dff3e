#pragma once

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"

namespace engine {
class Graphics;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}

namespace game {

// The part of the screen that the interface may fill, kept on the root of the screens. The game's window has no
// notch or rounded corners, so the whole picture is safe and the screens keep the layout they were designed with;
// the flags say which sides a screen would give up to a cut-out.
class SafeArea final : public engine::Script {
public:
    explicit SafeArea(engine::Graphics& graphics) : graphics_(graphics) {}
    static void Describe(engine::TypeBuilder<SafeArea>& type);

    // The safe part of the screen in pixels from its lower-left corner.
    engine::Rect GetSafeArea() const;

    bool isResizeLeft = true;
    bool isResizeRight = true;
    // The rectangle of the screens' root that a cut-out would shrink.
    engine::Handle<engine::ui::RectTransform> rect;
    // The safe area the layout last answered to; none yet.
    engine::Rect cachedSafeArea;

protected:
    void OnCreated() override;

private:
    engine::Graphics& graphics_;
};

}  // namespace game
