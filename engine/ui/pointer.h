#pragma once

#include "engine/math/math.h"

namespace engine::ui {

// The usual double-click interval, in unscaled seconds: two taps closer than this are one double click.
inline constexpr float kDoubleClickSeconds = 0.4f;

// One touch (or the mouse) as the controls see it. Pixels are the window's, from its top-left corner; canvas units
// are the interface's own, y up.
struct PointerEvent {
    int pointerId = 0;
    Vec2 pixel{0, 0};
    Vec2 pressPixel{0, 0};
    // Moved since the last event of this touch, in canvas units (y up).
    Vec2 delta{0, 0};
    // Where the touch is, in canvas units from the canvas's lower-left corner.
    Vec2 canvasPosition{0, 0};
    // The wheel's turn, for scroll events.
    Vec2 scroll{0, 0};
};

// A script that hears the touches of its node: a button, a scroll view, or a game script that reacts to presses
// itself. A touch goes to the nearest node, from the one under it upwards, that has a script asking for that kind of
// event, and there to every such script.
class PointerHandler {
public:
    enum Event : unsigned {
        kDown = 1,
        kUp = 2,
        kClick = 4,
        kEnter = 8,
        kExit = 16,
        kBeginDrag = 32,
        kDrag = 64,
        kEndDrag = 128,
        kScroll = 256,
    };

    virtual ~PointerHandler() = default;
    // The events this script wants, a combination of the above.
    virtual unsigned pointerEvents() const = 0;

    virtual void OnPointerDown(const PointerEvent& event) { (void)event; }
    virtual void OnPointerUp(const PointerEvent& event) { (void)event; }
    virtual void OnPointerClick(const PointerEvent& event) { (void)event; }
    virtual void OnPointerEnter(const PointerEvent& event) { (void)event; }
    virtual void OnPointerExit(const PointerEvent& event) { (void)event; }
    virtual void OnBeginDrag(const PointerEvent& event) { (void)event; }
    virtual void OnDrag(const PointerEvent& event) { (void)event; }
    virtual void OnEndDrag(const PointerEvent& event) { (void)event; }
    virtual void OnScroll(const PointerEvent& event) { (void)event; }
    // Another control took the keyboard (a text input that loses it ends its edit).
    virtual void OnDeselected() {}
};

}  // namespace engine::ui
