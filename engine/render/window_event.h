#pragma once

#include <cstdint>
#include <string>

#include "engine/math/math.h"

namespace engine {

// One thing that happened to the window or came from the player's devices, in the window's own terms, handed on to
// whoever reads input. Positions are in window pixels from the top-left corner.
struct WindowEvent {
    enum class Kind {
        Quit,     // the player closed the window
        Resized,  // size holds the new pixel size
        Moved,    // the window stands elsewhere on the desktop: Window::place() says where
        FocusGained,
        FocusLost,
        Minimized,
        Restored,
        Exposed,  // the desktop lost the window's picture (it was uncovered) and wants it drawn again
        KeyDown,  // key holds the key's name ("F1", "Return", "A"), repeat whether it is held down
        KeyUp,
        TextInput,    // text holds UTF-8
        PointerDown,  // pointer is 0 for the mouse, another number for each finger of a touch
        PointerUp,
        PointerMoved,
        Wheel,  // position holds the scroll amount
    };

    Kind kind = Kind::Quit;
    Vec2 position{0, 0};
    int pointer = 0;
    int button = 0;  // 1 left, 2 middle, 3 right for the mouse
    bool repeat = false;
    std::string key;
    std::string text;
    int width = 0, height = 0;
};

}  // namespace engine
