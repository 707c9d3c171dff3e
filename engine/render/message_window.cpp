// The window that tells the player why the game cannot start. It is drawn by the game itself, in its own font, since
// the system's message box needs a helper program or core X fonts that a desktop may lack.

#include <SDL_ttf.h>

#include <cctype>
#include <memory>

#include "engine/render/glyph_atlas.h"
#include "engine/render/internal/sdl.h"
#include "engine/render/video.h"

namespace engine {
namespace {

constexpr int kWidth = 640;
constexpr int kMargin = 32;
constexpr int kGap = 20;
constexpr SDL_Rect kButtonSize{0, 0, 160, 52};
constexpr SDL_Color kBackground{30, 36, 51, 255};
constexpr SDL_Color kTitle{255, 201, 60, 255};
constexpr SDL_Color kText{232, 236, 242, 255};
constexpr SDL_Color kButton{242, 107, 56, 255};
constexpr SDL_Color kOutline{17, 20, 28, 255};

struct Closer {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
template <class T>
using Owned = std::unique_ptr<T, Closer>;

// A piece of text made once into a texture, wrapped to a width.
struct Text {
    Owned<SDL_Texture> texture;
    SDL_Rect rect{};
};

Text MakeText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color color, int wrap) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(wrap));
    if (!surface) return {};
    Text made{Owned<SDL_Texture>(SDL_CreateTextureFromSurface(renderer, surface)), {0, 0, surface->w, surface->h}};
    SDL_FreeSurface(surface);
    return made;
}

void Fill(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color color) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer, &rect);
}

// The fonts and the video system that the window needs, started and stopped with it.
struct Session {
    bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    bool fonts = TTF_Init() == 0;
    ~Session() {
        if (fonts) TTF_Quit();
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

}  // namespace

bool ShowMessageWindow(const std::string& title, const std::string& message) {
    if (!sdl::HasDisplay()) return false;
    const auto bold = GlyphAtlas::FindFont("Play-Bold.ttf");
    const auto regular = GlyphAtlas::FindFont("Play-Regular.ttf");
    // Without the game's fonts (the very thing that may have stopped it) the system's box is all there is.
    if (!bold || !regular) {
        return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
    }
    // A few shapes and lines of text: the software renderer draws them at once, without probing OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    const Session session;
    if (!session.video || !session.fonts) return false;
    // A display that is named but cannot be reached leaves SDL on a driver that shows nothing, where the window would
    // wait for a click that can never come.
    if (sdl::ShowsNothing()) return false;
    const Owned<TTF_Font> titleFont(TTF_OpenFont(bold->c_str(), 28));
    const Owned<TTF_Font> textFont(TTF_OpenFont(regular->c_str(), 20));
    if (!titleFont || !textFont) return false;

    // Its height follows the message; it is placed where the system puts a new window.
    const Owned<SDL_Window> window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                    kWidth, 200, SDL_WINDOW_HIDDEN));
    if (!window) return false;
    const Owned<SDL_Renderer> renderer(SDL_CreateRenderer(window.get(), -1, 0));
    if (!renderer) return false;
    const int wrap = kWidth - 2 * kMargin;
    Text heading = MakeText(renderer.get(), titleFont.get(), title, kTitle, wrap);
    std::string sentence = message;  // messages are written to follow "brakkon: " in a log; here they stand alone
    if (!sentence.empty())
        sentence.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence.front())));
    Text body = MakeText(renderer.get(), textFont.get(), sentence, kText, wrap);
    Text close = MakeText(renderer.get(), titleFont.get(), "Close", kText, kButtonSize.w);
    heading.rect.x = body.rect.x = kMargin;
    heading.rect.y = kMargin;
    body.rect.y = heading.rect.y + heading.rect.h + kGap;
    SDL_Rect button = kButtonSize;
    button.x = kWidth - kMargin - button.w;
    button.y = body.rect.y + body.rect.h + kGap + kGap / 2;
    close.rect.x = button.x + (button.w - close.rect.w) / 2;
    close.rect.y = button.y + (button.h - close.rect.h) / 2;
    SDL_SetWindowSize(window.get(), kWidth, button.y + button.h + kMargin);
    SDL_SetWindowPosition(window.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_ShowWindow(window.get());
    SDL_RaiseWindow(window.get());

    const auto draw = [&] {
        SDL_SetRenderDrawColor(renderer.get(), kBackground.r, kBackground.g, kBackground.b, 255);
        SDL_RenderClear(renderer.get());
        Fill(renderer.get(), {button.x - 3, button.y - 3, button.w + 6, button.h + 6}, kOutline);
        Fill(renderer.get(), button, kButton);
        for (const Text* text : {&heading, &body, &close}) {
            if (text->texture) SDL_RenderCopy(renderer.get(), text->texture.get(), nullptr, &text->rect);
        }
        SDL_RenderPresent(renderer.get());
    };
    draw();
    // Closed by its button, Return, Escape or the window's own close box.
    for (SDL_Event event; SDL_WaitEvent(&event);) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) break;
        if (event.type == SDL_KEYDOWN) {
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE) break;
        }
        if (event.type == SDL_MOUSEBUTTONUP) {
            const SDL_Point at{event.button.x, event.button.y};
            if (SDL_PointInRect(&at, &button)) break;
        }
        if (event.type == SDL_WINDOWEVENT) draw();
    }
    return true;
}

}  // namespace engine
