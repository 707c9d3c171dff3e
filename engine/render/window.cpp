/*
 * Opens an SDL window, keeps it placed on screen and turns SDL's events into WindowEvents. The
 * constructor settles the place and makes the window for the chosen renderer; each PumpEvents then
 * tries to fit the framed window to the screen, hands on the queued events and notes the pixel
 * size, against which ResizedSinceEvents compares. Places and SDL's window sizes are in window
 * coordinates, while width(), height() and pointer positions are in pixels.
 */
#include "engine/render/window.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/internal/sdl.h"
#include "engine/render/video.h"

namespace engine {

namespace {

// About a second of frames: a window manager frames a new window well within it.
constexpr int kPumpsToFrame = 60;

}  // namespace

// Takes the window without its frame and returns it moved, and shrunk if need be, so that the
// frame fits too. On a usable area of 1920 by 1040 at 0, 0 with a title bar of 30, a 1920 by 1080
// window at 0, 0 becomes 1920 by 1010 at 0, 30.
ScreenRect FitOnScreen(ScreenRect window, WindowFrame frame, ScreenRect usable) {
    const int width = std::min(window.width, usable.width - frame.left - frame.right);
    const int height = std::min(window.height, usable.height - frame.top - frame.bottom);
    const bool inside = window.x - frame.left >= usable.x && window.y - frame.top >= usable.y &&
                        window.x + window.width + frame.right <= usable.x + usable.width &&
                        window.y + window.height + frame.bottom <= usable.y + usable.height;
    if (inside) return window;
    // The size was cut to what the frame leaves, so the lower bound cannot pass the upper one, as
    // clamp requires.
    return {std::clamp(window.x, usable.x + frame.left, usable.x + usable.width - frame.right - width),
            std::clamp(window.y, usable.y + frame.top, usable.y + usable.height - frame.bottom - height), width,
            height};
}

// The window has to lie within a single display: one across two side by side does not count, and
// neither does any window when the list is empty.
bool ShownWhole(ScreenRect window, const std::vector<ScreenRect>& displays) {
    return std::ranges::any_of(displays, [&](const ScreenRect& display) {
        return window.x >= display.x && window.y >= display.y && window.x + window.width <= display.x + display.width &&
               window.y + window.height <= display.y + display.height;
    });
}

namespace sdl {
std::string LastError() {
    const char* error = SDL_GetError();
    return error && *error ? error : "unknown error";
}
}  // namespace sdl

namespace {

std::vector<ScreenRect> Displays() {
    std::vector<ScreenRect> displays;
    for (int index = 0; index < SDL_GetNumVideoDisplays(); ++index) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(index, &bounds) == 0) displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return displays;
}

// These are SDL's marks for centring, not coordinates; the constructor compares against them to
// tell whether a kept place was used.
constexpr ScreenPoint kCentred{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};

// A place kept from an earlier start may lie on a display that is no longer there, or beyond a smaller one.
ScreenPoint Opening(const WindowOptions& options) {
    if (!options.place) return kCentred;
    const ScreenRect window{options.place->x, options.place->y, options.width, options.height};
    // The frame is not known before the window exists, so this checks the bare window;
    // KeepFramedOnScreen sees to the frame later.
    return ShownWhole(window, Displays()) ? *options.place : kCentred;
}

// The window, made for the renderer that will draw in it; for the software renderer where OpenGL cannot be had.
SDL_Window* CreateFor(const WindowOptions& options, ScreenPoint place) {
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    const auto create = [&](Uint32 drawnWith) {
        return SDL_CreateWindow(options.title.c_str(), place.x, place.y, options.width, options.height,
                                flags | drawnWith);
    };
    if (options.renderer == RendererKind::OpenGl) {
        sdl::AskForOpenGl();
        // A failure here is not final: the call below makes a window without OpenGL, and if that
        // is null too the constructor throws.
        if (SDL_Window* window = create(SDL_WINDOW_OPENGL)) return window;
        log::Warning("render",
                     "OpenGL is not available (" + sdl::LastError() + "); drawing with the software renderer");
    }
    return create(0);
}

}  // namespace

Window::Window(const WindowOptions& options) : impl_(std::make_unique<Impl>()) {
    const ScreenPoint place = Opening(options);
    impl_->window = CreateFor(options, place);
    if (place != kCentred) impl_->openedAt = place;
    if (!impl_->window) throw VideoError("the window could not be created: " + sdl::LastError());
    sdl::ShowBlackWhereUndrawn(impl_->window);
    sdl::WatchForDestructionFromOutside(impl_->window);
    SDL_SetWindowMinimumSize(impl_->window, 320, 240);
    if (options.fullscreen) SetFullscreen(true);
    if (!options.hidden) impl_->pumpsToFrame = kPumpsToFrame;
    // Gives ResizedSinceEvents a size to compare with before the first PumpEvents.
    NoteSizeHandedOn();
}

Window::~Window() {
    sdl::OnWatchedWindowGoneAbruptly(nullptr);  // no last words outlive the window they were given for
    sdl::DestroyWindow(impl_->window);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(impl_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(impl_->window, &w, &h);
    return h;
}

ScreenPoint Window::place() const {
    ScreenPoint place;
    SDL_GetWindowPosition(impl_->window, &place.x, &place.y);
    return place;
}

bool Window::fullscreen() const { return impl_->fullscreen; }

void Window::SetFullscreen(bool fullscreen) {
    // The flag follows only a change that SDL accepted, so fullscreen() does not claim a failed
    // switch.
    if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        impl_->fullscreen = fullscreen;
    }
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

bool Window::SetIcon(const std::string& pngPath) {
    SDL_Surface* icon = IMG_Load(pngPath.c_str());
    if (!icon) return false;
    SDL_SetWindowIcon(impl_->window, icon);
    // SDL keeps its own copy of the icon, so the surface is freed here.
    SDL_FreeSurface(icon);
    return true;
}

void Window::Resize(int width, int height) { SDL_SetWindowSize(impl_->window, width, height); }

void Window::OnGoneAbruptly(std::function<void()> lastWords) { sdl::OnWatchedWindowGoneAbruptly(std::move(lastWords)); }

void Window::SetTextInput(bool enabled) {
    if (enabled) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

namespace {

// Mouse positions come in window coordinates; the game works in drawable pixels, which differ on high-density screens.
Vec2 ToPixels(SDL_Window* window, float x, float y) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // A window of 800 by 600 with 1600 by 1200 pixels turns 100, 50 into 200, 100; a size of zero
    // would divide by zero, so the position stays as it is.
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * pw / ww, y * ph / wh};
}

}  // namespace

void Window::WaitForEvent(double seconds) {
    // Rounded up, so that 0.0004 seconds waits 1 millisecond instead of none; zero or less returns
    // at once. The null event leaves what arrives in the queue for PumpEvents.
    const int milliseconds = int(std::ceil(seconds * 1000));
    if (milliseconds > 0) SDL_WaitEventTimeout(nullptr, milliseconds);
}

// A window opened as large as the screen, or larger, runs under its title bar past the screen's foot, where the
// player cannot see it: once the desktop has framed it, it is made to show whole with its frame. One opened at a
// place goes to it then, with its frame round it.
void Window::KeepFramedOnScreen() {
    if (impl_->pumpsToFrame == 0) return;
    --impl_->pumpsToFrame;
    WindowFrame frame;
    // A frame of all zeros is taken as not framed yet. Returning here leaves the countdown
    // running, so the next pump tries again until it is used up.
    if (impl_->fullscreen ||
        SDL_GetWindowBordersSize(impl_->window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0 ||
        frame.top + frame.left + frame.bottom + frame.right == 0) {
        return;
    }
    // The frame is known, so this is the single attempt, even if a call below fails; the player's
    // later moves are left alone.
    impl_->pumpsToFrame = 0;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(impl_->window), &usable) != 0) return;
    ScreenRect window;
    SDL_GetWindowPosition(impl_->window, &window.x, &window.y);
    SDL_GetWindowSize(impl_->window, &window.width, &window.height);
    ScreenRect wanted = window;
    if (impl_->openedAt) {
        wanted.x = impl_->openedAt->x;
        wanted.y = impl_->openedAt->y;
    }
    const ScreenRect fitted = FitOnScreen(wanted, frame, {usable.x, usable.y, usable.w, usable.h});
    // Compared with the window as it stands, not as wanted, so one that drifted from openedAt is
    // still moved.
    if (fitted == window) return;
    SDL_SetWindowSize(impl_->window, fitted.width, fitted.height);
    SDL_SetWindowPosition(impl_->window, fitted.x, fitted.y);
}

bool Window::PumpEvents(const std::function<void(const WindowEvent&)>& handle) {
    KeepFramedOnScreen();
    bool open = true;
    SDL_Event event;
    // The queue is emptied even after a quit. A continue in the switch goes to the next event and
    // so skips handle for kinds not listed here.
    while (SDL_PollEvent(&event)) {
        WindowEvent out;
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                out.kind = WindowEvent::Kind::Quit;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        out.kind = WindowEvent::Kind::Resized;
                        // Asked afresh in pixels, since the event carries window coordinates.
                        out.width = width();
                        out.height = height();
                        break;
                    case SDL_WINDOWEVENT_MOVED: out.kind = WindowEvent::Kind::Moved; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = WindowEvent::Kind::FocusGained; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: out.kind = WindowEvent::Kind::FocusLost; break;
                    case SDL_WINDOWEVENT_MINIMIZED: out.kind = WindowEvent::Kind::Minimized; break;
                    case SDL_WINDOWEVENT_RESTORED: out.kind = WindowEvent::Kind::Restored; break;
                    case SDL_WINDOWEVENT_EXPOSED: out.kind = WindowEvent::Kind::Exposed; break;
                    default: continue;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out.kind = event.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp;
                out.key = SDL_GetKeyName(event.key.keysym.sym);
                out.repeat = event.key.repeat != 0;
                break;
            case SDL_TEXTINPUT:
                out.kind = WindowEvent::Kind::TextInput;
                out.text = event.text.text;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                out.kind =
                    event.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::PointerDown : WindowEvent::Kind::PointerUp;
                out.position = ToPixels(impl_->window, float(event.button.x), float(event.button.y));
                out.button = event.button.button;
                break;
            case SDL_MOUSEMOTION:
                out.kind = WindowEvent::Kind::PointerMoved;
                out.position = ToPixels(impl_->window, float(event.motion.x), float(event.motion.y));
                // While moving, button tells whether the left button is held: 1 or 0.
                out.button = (event.motion.state & SDL_BUTTON_LMASK) ? 1 : 0;
                break;
            case SDL_MOUSEWHEEL:
                out.kind = WindowEvent::Kind::Wheel;
                out.position = {event.wheel.preciseX, event.wheel.preciseY};
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                out.kind = event.type == SDL_FINGERDOWN ? WindowEvent::Kind::PointerDown
                           : event.type == SDL_FINGERUP ? WindowEvent::Kind::PointerUp
                                                        : WindowEvent::Kind::PointerMoved;
                // SDL gives touches as shares of the window: 0.5 across 1600 pixels is 800.
                out.position = {event.tfinger.x * float(width()), event.tfinger.y * float(height())};
                // The low 16 bits plus one give 1 to 65536, so no finger is 0.
                out.pointer = 1 + int(event.tfinger.fingerId & 0xffff);
                out.button = 1;
                break;
            }
            default: continue;
        }
        handle(out);
    }
    // No Quit event is handed on for this; only the return value tells the caller.
    if (sdl::DestroyedFromOutside()) {
        log::Info("Window", "the window was destroyed from outside: the game quits as at its close");
        open = false;
    }
    NoteSizeHandedOn();
    return open;
}

void Window::NoteSizeHandedOn() { SDL_GetWindowSizeInPixels(impl_->window, &impl_->handedWidth, &impl_->handedHeight); }

bool Window::ResizedSinceEvents() {
    // This gathers events without taking them out of the queue, so the resize still reaches handle
    // in the next PumpEvents, which also ends the difference noted here.
    SDL_PumpEvents();
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(impl_->window, &width, &height);
    return width != impl_->handedWidth || height != impl_->handedHeight;
}

}  // namespace engine
