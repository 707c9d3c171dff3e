#include "engine/render/video.h"

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/render/internal/sdl.h"

namespace engine {

const char* ToString(RendererKind kind) {
    switch (kind) {
        case RendererKind::OpenGl: return "opengl";
        case RendererKind::Software: return "software";
    }
    return "software";
}

bool ParseRendererKind(const std::string& text, RendererKind& kind) {
    if (text == "opengl") {
        kind = RendererKind::OpenGl;
        return true;
    }
    if (text == "software") {
        kind = RendererKind::Software;
        return true;
    }
    return false;
}

bool sdl::HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool sdl::ShowsNothing() {
    const char* name = SDL_GetCurrentVideoDriver();
    const std::string driver = name ? name : "";
    return driver == "offscreen" || driver == "dummy";
}

void StartSdl() { SDL_Init(0); }  // no subsystem yet: the video system's start reports what fails

Video::Video(RendererKind renderer) : renderer_(renderer) {
    // Without the hint SDL's software path on X11 probes OpenGL first, which costs a tenth of a second and tens of
    // megabytes before the first frame.
    if (renderer == RendererKind::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, ToString(renderer));
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // A click that brings the window back into focus is the player's click on what lies under it: SDL would drop it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL holds the screen saver off from the start by itself; the menus leave the desktop's setting alone.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (!(chosen && *chosen) && !sdl::HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    sdl::InstallXErrorHandler();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw VideoError("the video system could not start: " + sdl::LastError());
    }
    log::Debug("render", std::string("video driver ") + SDL_GetCurrentVideoDriver());
}

Video::~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

std::string Video::driver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

void Video::KeepScreenAwake(bool awake) {
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool Video::headless() const { return sdl::ShowsNothing(); }

}  // namespace engine
