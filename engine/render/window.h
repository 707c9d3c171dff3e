#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/video.h"
#include "engine/render/window_event.h"

namespace engine {

// A point of the screen in the desktop's units, from its top left corner.
struct ScreenPoint {
    int x = 0, y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct WindowOptions {
    std::string title = "Brakkon";
    int width = 1280;
    int height = 720;
    // Where its top left corner goes; centred without one, or when no display would show it whole there.
    std::optional<ScreenPoint> place;
    bool resizable = true;
    bool fullscreen = false;
    // A hidden window still draws; tests and benchmarks use it under an offscreen driver.
    bool hidden = false;
    // What will draw in it. A window for OpenGL is made with what OpenGL draws with (its pixels' format, its
    // buffers), which a window made without cannot take: the renderer would make it anew, and the desktop would show
    // it close and open again. Where OpenGL cannot be had, it is made for the software renderer.
    RendererKind renderer = RendererKind::OpenGl;
};

// A rectangle of the screen in the desktop's units, from its top left corner.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// What the desktop's frame (its title bar and borders) adds round a window, in the desktop's units.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// Where a window goes so that it shows whole with its frame inside the screen's usable area: as it is when it fits,
// otherwise no larger than the area leaves beside the frame, and moved onto the area.
ScreenRect FitOnScreen(ScreenRect window, WindowFrame frame, ScreenRect usable);

// Whether one of the displays (their bounds in the desktop's units) shows the whole of a window there.
bool ShownWhole(ScreenRect window, const std::vector<ScreenRect>& displays);

// The game's window on the desktop: its size, full screen and the events it receives. Resizing and full screen are
// handled here before the event is handed on, so that the size read during the same frame is already the new one.
class Window {
public:
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The drawable size in pixels.
    int width() const;
    int height() const;

    // Where its top left corner stands on the desktop.
    ScreenPoint place() const;
    bool fullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    void SetTitle(const std::string& title);
    // The picture the desktop shows for the window (in its title bar and task switcher), from a PNG file. False when
    // the file cannot be read; the window keeps the desktop's default then.
    bool SetIcon(const std::string& pngPath);
    // Asks the desktop for a new size; a Resized event follows when it grants one.
    void Resize(int width, int height);
    // Whether typed text arrives as TextInput events (while a text field has the focus).
    void SetTextInput(bool enabled);
    // The window can go from outside where the game cannot go on: destroyed while a frame is drawn into it (OpenGL
    // drawn in software on X11 asks the window's size and would draw at one never given), or with the game's
    // connection to its X display, which a tool such as xdotool's windowkill cuts. Then `lastWords` runs and the
    // program ends there with status 0.
    void OnGoneAbruptly(std::function<void()> lastWords);

    // Sleeps until an event comes in or the time has passed, leaving the event to PumpEvents.
    void WaitForEvent(double seconds);
    // Takes every waiting event and hands each on; returns false once the player has asked to quit, or the window is
    // gone, destroyed from outside.
    bool PumpEvents(const std::function<void(const WindowEvent&)>& handle);
    // Whether the window has another size than when PumpEvents last handed its events on (or it opened). The desktop
    // may resize it at any moment and tells of it by events: those that have come in since are taken in to know, and
    // left for the next PumpEvents. A frame made for the size then is not to be shown in a window that lost it.
    bool ResizedSinceEvents();

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    void KeepFramedOnScreen();
    void NoteSizeHandedOn();

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
