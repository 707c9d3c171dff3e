// What an X11 desktop shows of the game's window where the game has not drawn, how the game hears that the window was
// destroyed from outside or its display cut off, and its OpenGL driver loaded early.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/render/internal/sdl.h"
#include "engine/render/opengl_driver_load.h"

namespace engine {
namespace {

// The X11 side of a window of SDL's: its display and its window there, or no display where it is not on X11.
struct XWindowOf {
    Display* display = nullptr;
    ::Window window = 0;
};

XWindowOf XWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

// The game's window on X11, and whether an error has told that it is gone.
std::atomic<::Window> watchedWindow{0};
std::atomic<bool> watchedWindowGone{false};
XErrorHandler errorHandlerBefore = nullptr;
XIOErrorHandler connectionLostBefore = nullptr;
std::function<void()> lastWords;

int OnXError(Display* display, XErrorEvent* error) {
    const bool noSuchWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
    // A software OpenGL asks the size of the window it draws into and draws at whatever size a failed answer leaves:
    // the game ends there, after its last words where it has them, else by Xlib's own answer.
    const bool sizeAsked = error->request_code == X_GetGeometry;
    if (noSuchWindow && sizeAsked && error->resourceid == watchedWindow && lastWords) {
        lastWords();
        std::_Exit(0);
    }
    // Once it is gone, SDL may go on to ask about windows that it took from a failed question about it (its frame,
    // none, or what an unanswered question left): the game closes, and needs none of them.
    if (noSuchWindow && !sizeAsked && (error->resourceid == watchedWindow || watchedWindowGone)) {
        watchedWindowGone = true;
        return 0;
    }
    return errorHandlerBefore ? errorHandlerBefore(display, error) : 0;
}

// A connection cut from outside (xdotool's windowkill ends the window's program on the display) takes the window with
// it, and Xlib's own answer ends the program at once with status 1: while a window is watched, the game ends after its
// last words instead, as at the window's end.
int OnXConnectionLost(Display* display) {
    if (lastWords) {
        lastWords();
        std::_Exit(0);
    }
    return connectionLostBefore ? connectionLostBefore(display) : 0;
}

}  // namespace

namespace sdl {

void ShowBlackWhereUndrawn(SDL_Window* window) {
    const XWindowOf x = XWindow(window);
    if (!x.display) return;
    XSetWindowAttributes attributes{};
    attributes.bit_gravity = NorthWestGravity;
    attributes.background_pixel = BlackPixel(x.display, DefaultScreen(x.display));
    XChangeWindowAttributes(x.display, x.window, CWBitGravity | CWBackPixel, &attributes);
}

void InstallXErrorHandler() {
    const XErrorHandler before = XSetErrorHandler(OnXError);
    if (!errorHandlerBefore && before != OnXError) errorHandlerBefore = before;
    const XIOErrorHandler lostBefore = XSetIOErrorHandler(OnXConnectionLost);
    if (!connectionLostBefore && lostBefore != OnXConnectionLost) connectionLostBefore = lostBefore;
}

void WatchForDestructionFromOutside(SDL_Window* window) {
    const XWindowOf x = XWindow(window);
    if (!x.display) return;
    watchedWindow = x.window;
    watchedWindowGone = false;
}

bool DestroyedFromOutside() { return watchedWindowGone; }

void OnWatchedWindowGoneAbruptly(std::function<void()> words) { lastWords = std::move(words); }

void DestroyWindow(SDL_Window* window) {
    const XWindowOf x = XWindow(window);
    if (x.display && watchedWindowGone && x.window == watchedWindow) {
        // SDL hides a window before it destroys it: it asks whether the window is mapped, which for a window that is
        // gone answers nothing it can read, and may then wait for the window's unmapping. A window destroyed from
        // outside went unmapped with it: its unmapping is told again, so that the wait ends at once.
        XEvent unmapped{};
        unmapped.xunmap = {.type = UnmapNotify, .display = x.display, .event = x.window, .window = x.window};
        XPutBackEvent(x.display, &unmapped);
    }
    SDL_DestroyWindow(window);
}

}  // namespace sdl

struct OpenGlDriverLoad::Impl {
    Display* display = nullptr;
    void* library = nullptr;
    std::thread thread;
};

// SDL's video system runs on X11 when the display is one and no other driver is chosen. The driver is loaded by the
// first question about the display's OpenGL frame buffers, here through the library that SDL loads itself.
OpenGlDriverLoad::OpenGlDriverLoad() : impl_(std::make_unique<Impl>()) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    if ((chosen && *chosen && std::string_view(chosen) != "x11") || !(display && *display)) return;
    // Xlib is used from two threads from here on: it must be told so before its first call of the process, which is
    // why the load is made before the video system starts (libX11 from 1.8 on tells itself as it loads).
    if (!XInitThreads()) return;
    // The driver's load sets error handlers of its own for a while and puts back the one it found, which is to be
    // ours already: were it installed meanwhile, the load would put back the one before it.
    sdl::InstallXErrorHandler();
    impl_->thread = std::thread([&impl = *impl_] {
        impl.display = XOpenDisplay(nullptr);
        impl.library = impl.display ? dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL) : nullptr;
        if (!impl.library) return;
        using FrameBufferConfigs = void** (*)(Display*, int, int*);
        if (const auto configs = reinterpret_cast<FrameBufferConfigs>(dlsym(impl.library, "glXGetFBConfigs"))) {
            int count = 0;
            if (void** found = configs(impl.display, DefaultScreen(impl.display), &count)) XFree(found);
        }
    });
}

OpenGlDriverLoad::~OpenGlDriverLoad() {
    if (impl_->thread.joinable()) impl_->thread.join();
    if (impl_->display) XCloseDisplay(impl_->display);
    if (impl_->library) dlclose(impl_->library);
}

}  // namespace engine
