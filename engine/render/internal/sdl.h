#pragma once

// The SDL side of the drawing layer, seen only by the sources of this folder.

#include <SDL.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    bool fullscreen = false;
    // Event pumps left in which to look for the desktop's frame round the window, which comes some moments after
    // the window opens, and none at all without a window manager.
    int pumpsToFrame = 0;
    // The place it was opened at, for itself rather than for its frame: a desktop puts the frame's corner where a
    // new window asks to open, so the window is moved there once it is framed.
    std::optional<ScreenPoint> openedAt;
    // The drawable size as of the last events handed on: the size the frame after them is made for.
    int handedWidth = 0, handedHeight = 0;
};

struct Renderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // what a renderer into memory draws on
    // The frame of a renderer into memory, kept between frames and resized without losing other textures; none for
    // a window, whose frame is drawn into its back buffer.
    SDL_Texture* picture = nullptr;
    SDL_Window* window = nullptr;
    Window* shownIn = nullptr;  // the same window, which tells of its resizes
    RendererKind kind = RendererKind::Software;
    float narrowestAspect = 0;
    float widestAspect = 0;  // none
    int drawCalls = 0;
    int drawCallsLastFrame = 0;
    // The top-left pixel (red, green, blue) that the last present left in the window's back buffer, a step or
    // three of blue off the frame's and another than the two presents before left, and the buffer's size then: a
    // buffer that still holds both holds that frame, one handed back from an earlier present does not.
    std::optional<std::array<Uint8, 3>> windowMark;
    SDL_Point presentedSize{0, 0};
    int presents = 0;
    // Whether OpenGL tells where the window's buffer ends (it reads nothing past it), and how many frames running the
    // buffer did not fit, which were withheld.
    bool tellsBufferEdges = false;
    int unfitFrames = 0;
    // How many times running the mark has read back, and whether the buffer is taken to keep itself from now on.
    int marksStood = 0;
    bool keepsItsBuffer = false;
    // The pixels of the last read of the window buffer's top row: the room for each read, kept for the next.
    std::vector<std::array<Uint8, 4>> windowTopPixels;
    // Whether the target held the last frame, once asked in this frame.
    std::optional<bool> holdsLastFrame;
};

namespace sdl {

// The white patch at the top-left of every shared atlas page, in pixels, and the texel at its middle.
inline constexpr int kWhiteCorner = 4;
// Fills the patch of a new page.
void PaintWhiteCorner(SDL_Texture* page);
inline Vec2 WhiteTexel(int pageWidth, int pageHeight) {
    return {float(kWhiteCorner) / 2 / float(pageWidth), float(kWhiteCorner) / 2 / float(pageHeight)};
}

// SDL's last error, for messages.
std::string LastError();
// SDL's render driver that draws for the OpenGL renderer.
inline constexpr char kOpenGlDriver[] = "opengles2";
// The index of SDL's render driver of that name, if SDL has one.
std::optional<int> RenderDriverIndex(const char* name);
// Asks for what the OpenGL renderer draws with in the next window made: set before the window is made for it.
void AskForOpenGl();
// A window that the desktop resizes shows the new size at once, and the game's frame for it a moment later: on X11
// the window is made to keep its picture at its top left meanwhile, and to show black where it grew, as the bars
// beside a frame do, rather than what lies behind it (a window manager's frame, often white). Elsewhere it does
// nothing.
void ShowBlackWhereUndrawn(SDL_Window* window);
// The desktop may destroy the game's window from outside, as a tool such as xdotool does where a window manager's close
// would ask the game first. SDL and OpenGL go on asking the X server about the window that is gone, and Xlib's own
// answer to the errors that come back ends the program at once, before the progress of its last moments is written.
// The handler installed here takes an error about a window that is no more for the watched window's end, when it
// names that window or comes after its end; every other error goes on to Xlib's own answer. A tool may instead cut
// the program's connection to the display, window and all, which Xlib answers by ending the program too: while a
// window is watched, that ends it as the window's end does. It is installed before
// SDL's video system starts, which hands the errors it does not take on to the handler it found there, and puts that
// one back as it stops.
void InstallXErrorHandler();
// Watches the window, on X11; elsewhere it does nothing.
void WatchForDestructionFromOutside(SDL_Window* window);
// Whether the watched window is gone, destroyed from outside.
bool DestroyedFromOutside();
// What runs before the program ends, when the watched window goes while OpenGL asks its size, or the connection to its
// display is lost.
void OnWatchedWindowGoneAbruptly(std::function<void()> lastWords);
// Destroys the window, the watched one too once it is gone.
void DestroyWindow(SDL_Window* window);
// Whether there is a desktop session (X11 or Wayland) to open windows on.
bool HasDisplay();
// Whether the video driver that SDL runs on shows nothing (it draws into memory only).
bool ShowsNothing();

// The target's size in pixels and the part of it that the frame is drawn in.
SDL_Point TargetSize(const Renderer& renderer);
SDL_Rect FrameArea(const Renderer& renderer);

// Points the renderer at a texture, or back at the frame (the window, or the picture of a renderer into memory) when
// it is the frame's own target, whose drawing then lands in the frame's area again.
void Retarget(const Renderer& renderer, SDL_Texture* target);
// Called while a texture is the target, once the drawing into it is done: draws what is queued and leaves the
// framebuffer holding nothing. SDL's OpenGL renderer draws into textures through a framebuffer of each size, which
// otherwise holds on to the last texture drawn into at that size, and the driver keeps what a framebuffer's last
// drawing sampled (the page a grown one was copied from) until that framebuffer is bound again; either would keep a
// texture's memory after it is destroyed.
void FinishDrawingIntoTarget(const Renderer& renderer);
// On the frame's own target: clears the bars beside the frame's area black, and points the drawing at that area
// (the window resets it when its size changes). True when there are bars.
bool ClearBars(const Renderer& renderer);
inline void TargetFrame(const Renderer& renderer) { Retarget(renderer, renderer.impl().picture); }

// A surface of the engine's pixel layout (RGBA bytes in memory order).
SDL_Surface* CreateRgbaSurface(int width, int height);
// The surface converted to the engine's pixel layout; the original is freed.
SDL_Surface* ToRgba(SDL_Surface* surface);

}  // namespace sdl
}  // namespace engine

namespace engine {
class RasterCache;
namespace sdl {
// The texture of an atlas page of the cache, for drawing from it, or null for a page that is gone. A texture handed out
// here outlives the frame under way, even if the page moves to a taller one meanwhile.
SDL_Texture* PageTexture(const RasterCache& cache, int page);
}  // namespace sdl
}  // namespace engine

namespace engine {
class GlyphAtlas;
namespace sdl {
// The texture of a glyph page (null when there is none), and what a glyph's v is multiplied by to reach it there:
// glyphs are placed in fractions of a whole page, and the texture may as yet hold only its top part.
struct GlyphPage {
    SDL_Texture* texture = nullptr;
    float vScale = 1;
};
GlyphPage GlyphPageTexture(const GlyphAtlas& glyphs, int page);
}  // namespace sdl
}  // namespace engine
