#pragma once

#include <stdexcept>
#include <string>

#include "engine/render/screen_sleep.h"

namespace engine {

// How frames reach the screen. OpenGL draws rotated and plain quads alike and is the default; the software renderer
// starts fast and small and is the fallback and the renderer of screenshots.
enum class RendererKind { OpenGl, Software };

const char* ToString(RendererKind kind);
// Reads "opengl" or "software"; returns false for anything else and leaves kind alone.
bool ParseRendererKind(const std::string& text, RendererKind& kind);

// Starts SDL itself, before the program starts any thread of its own. SDL's start connects to the desktop session's
// message bus, and where a display is set but no bus is named, the bus library forks a helper to launch one and waits
// for its answer. A helper forked while another thread holds a lock that it takes before it runs its program (the
// allocator's, in the sanitized builds) waits for good, and so does the start. From then on the video system may
// start beside other threads: it connects no more.
void StartSdl();

// The video system for the life of the program. It picks SDL's driver (the display's, or an offscreen one when there
// is no display) and sets the hints the renderers need before any window exists. Only one may live at a time. The
// desktop's screen saver keeps its own setting until the game asks to keep the screen awake.
class Video final : public ScreenSleep {
public:
    explicit Video(RendererKind renderer);
    ~Video() override;
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    RendererKind renderer() const { return renderer_; }
    // The video driver in use ("x11", "wayland", "offscreen", "dummy").
    std::string driver() const;
    bool headless() const;

    void KeepScreenAwake(bool awake) override;

private:
    RendererKind renderer_;
};

// Tells the player why the game cannot go on, in a small window of its own with one button, when there is a display to
// show it on; it returns once the player has closed it. False when there is no display or the window cannot open.
bool ShowMessageWindow(const std::string& title, const std::string& message);

// Thrown when the window, the renderer or the video system cannot be created.
class VideoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
