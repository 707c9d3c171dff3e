#pragma once

#include <memory>

namespace engine {

// Loads the display's OpenGL driver on a thread of its own, so that the video system and the window start meanwhile and
// the renderer finds the driver loaded: under X11 the loading is about half of making an OpenGL renderer. It does
// nothing where the game's window will not be on an X11 display. It holds a connection of its own to the display
// while it lives, since the driver goes with the last connection that uses it: it is let go of once the renderer is
// made. It is made before anything else of the process calls Xlib (the video system's start is the first to), since
// Xlib is told here that two threads use it.
class OpenGlDriverLoad {
public:
    OpenGlDriverLoad();
    ~OpenGlDriverLoad();
    OpenGlDriverLoad(const OpenGlDriverLoad&) = delete;
    OpenGlDriverLoad& operator=(const OpenGlDriverLoad&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
