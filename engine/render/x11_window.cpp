// What an X11 desktop shows of the game's window where the game has not drawn.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "engine/render/internal/sdl.h"

namespace engine::sdl {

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

}  // namespace engine::sdl
