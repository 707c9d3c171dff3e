// The floor under the game's memory in a window: an SDL2 window of the size given ("1280x720") with SDL's OpenGL ES 2
// renderer, made as the game makes its own (for an OpenGL ES context, with no depth or stencil buffer), that draws 60
// frames a second, until it is ended, of one small picture blended upright and turned over a cleared screen. A software
// OpenGL compiles its drawing code when it first draws a texture, which a window that only clears never pays for.
// scripts/bench measures it the way it measures the game, so that the game's own share is what lies above.
#include <SDL.h>
#include <stdio.h>

int main(int argc, char** argv) {
    int width = 1280, height = 720;
    if (argc > 1 && sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        fprintf(stderr, "usage: bare_window [WIDTHxHEIGHT]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : NULL;
    if (!renderer) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    enum { kSide = 256 };
    static Uint32 pixels[kSide * kSide];
    for (int i = 0; i < kSide * kSide; ++i) pixels[i] = 0x80000000u | (Uint32)i;  // half clear, a gradient of colours
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    if (!picture || SDL_UpdateTexture(picture, NULL, pixels, kSide * 4) != 0) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    const SDL_Rect place = {width / 4, height / 4, width / 2, height / 2};
    for (int running = 1; running;) {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT) running = 0;
        }
        SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, NULL, &place);
        SDL_RenderCopyEx(renderer, picture, NULL, &place, 30, NULL, SDL_FLIP_NONE);
        SDL_RenderPresent(renderer);
        SDL_Delay(16);
    }
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
