// What an X11 desktop shows of the game's window where the game has not drawn, and its OpenGL driver loaded early.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdlib>
#include <string_view>
#include <thread>

#include "engine/render/internal/sdl.h"
#include "engine/render/opengl_driver_load.h"

namespace engine {
namespace sdl {

void ShowBlackWhereUndrawn(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    XSetWindowAttributes attributes{};
    attributes.bit_gravity = NorthWestGravity;
    attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    XChangeWindowAttributes(display, info.info.x11.window, CWBitGravity | CWBackPixel, &attributes);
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
