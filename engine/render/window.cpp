#include "engine/render/window.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/render/internal/sdl.h"
#include "engine/render/video.h"

namespace engine {

namespace sdl {
std::string LastError() {
    const char* error = SDL_GetError();
    return error && *error ? error : "unknown error";
}
}  // namespace sdl

Window::Window(const WindowOptions& options) : impl_(std::make_unique<Impl>()) {
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!impl_->window) throw VideoError("the window could not be created: " + sdl::LastError());
    SDL_SetWindowMinimumSize(impl_->window, 320, 240);
    if (options.fullscreen) SetFullscreen(true);
}

Window::~Window() { SDL_DestroyWindow(impl_->window); }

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

bool Window::fullscreen() const { return impl_->fullscreen; }

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        impl_->fullscreen = fullscreen;
    }
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

bool Window::SetIcon(const std::string& pngPath) {
    SDL_Surface* icon = IMG_Load(pngPath.c_str());
    if (!icon) return false;
    SDL_SetWindowIcon(impl_->window, icon);
    SDL_FreeSurface(icon);
    return true;
}

void Window::Resize(int width, int height) { SDL_SetWindowSize(impl_->window, width, height); }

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
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * pw / ww, y * ph / wh};
}

}  // namespace

void Window::WaitForEvent(double seconds) {
    const int milliseconds = int(std::ceil(seconds * 1000));
    if (milliseconds > 0) SDL_WaitEventTimeout(nullptr, milliseconds);
}

bool Window::PumpEvents(const std::function<void(const WindowEvent&)>& handle) {
    bool open = true;
    SDL_Event event;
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
                        out.width = width();
                        out.height = height();
                        break;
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
                out.position = {event.tfinger.x * float(width()), event.tfinger.y * float(height())};
                out.pointer = 1 + int(event.tfinger.fingerId & 0xffff);
                out.button = 1;
                break;
            }
            default: continue;
        }
        handle(out);
    }
    return open;
}

}  // namespace engine
