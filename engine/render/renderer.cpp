#include "engine/render/renderer.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/internal/sdl.h"
#include "engine/render/window.h"

namespace engine {

namespace sdl {

SDL_Surface* CreateRgbaSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

SDL_Point TargetSize(const Renderer& renderer) {
    SDL_Point size{0, 0};
    if (renderer.impl().picture) {
        SDL_QueryTexture(renderer.impl().picture, nullptr, nullptr, &size.x, &size.y);
    } else {
        SDL_GetRendererOutputSize(renderer.impl().renderer, &size.x, &size.y);
    }
    return size;
}

SDL_Rect FrameArea(const Renderer& renderer) {
    const SDL_Point target = TargetSize(renderer);
    SDL_Rect area{0, 0, target.x, target.y};
    const Renderer::Impl& impl = renderer.impl();
    if (target.y <= 0) return area;
    const float aspect = float(target.x) / float(target.y);
    if (aspect < impl.narrowestAspect) area.h = int(std::lround(float(target.x) / impl.narrowestAspect));
    if (impl.widestAspect > 0 && aspect > impl.widestAspect) {
        area.w = int(std::lround(float(target.y) * impl.widestAspect));
    }
    area.x = (target.x - area.w) / 2;
    area.y = (target.y - area.h) / 2;
    return area;
}

void Retarget(const Renderer& renderer, SDL_Texture* target) {
    SDL_Renderer* sdlRenderer = renderer.impl().renderer;
    SDL_SetRenderTarget(sdlRenderer, target);
    if (target != renderer.impl().picture) return;
    const SDL_Rect area = FrameArea(renderer);
    SDL_RenderSetViewport(sdlRenderer, &area);
}

namespace {

// The call that attaches a texture to the bound framebuffer: SDL's OpenGL ES 2 renderer draws into textures through
// OpenGL ES's own framebuffers. None for the software renderer.
PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTextureCall(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, kOpenGlDriver) != 0) return nullptr;
    return reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(SDL_GL_GetProcAddress("glFramebufferTexture2D"));
}

}  // namespace

void FinishDrawingIntoTarget(const Renderer& renderer) {
    SDL_Renderer* sdlRenderer = renderer.impl().renderer;
    const auto attach = FramebufferTextureCall(sdlRenderer);
    if (!attach) return;
    // Leaving the target draws what is queued for it; coming back opens a new drawing into its framebuffer, which
    // has sampled nothing yet.
    SDL_Texture* target = SDL_GetRenderTarget(sdlRenderer);
    SDL_SetRenderTarget(sdlRenderer, nullptr);
    SDL_SetRenderTarget(sdlRenderer, target);
    attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
}

bool ClearBars(const Renderer& renderer) {
    SDL_Renderer* sdlRenderer = renderer.impl().renderer;
    const SDL_Point target = TargetSize(renderer);
    const SDL_Rect area = FrameArea(renderer);
    const bool bars = area.w != target.x || area.h != target.y;
    if (bars) {
        SDL_RenderSetViewport(sdlRenderer, nullptr);
        SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
        SDL_RenderClear(sdlRenderer);
    }
    SDL_RenderSetViewport(sdlRenderer, &area);
    return bars;
}

std::optional<int> RenderDriverIndex(const char* name) {
    for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(index, &info) == 0 && std::strcmp(info.name, name) == 0) return index;
    }
    return std::nullopt;
}

// OpenGL draws through SDL's OpenGL ES 2 renderer, whose window has an OpenGL ES context: it compiles each of its
// programs as it first draws with it, where SDL's OpenGL renderer compiles one for every kind of picture it can show
// (the video formats' among them) as it starts, and a software OpenGL holds on to them all. Nothing is drawn with
// depth or stencil tests, so the window has no buffers for them: on a software OpenGL each would hold memory the size
// of the window.
void AskForOpenGl() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

void PaintWhiteCorner(SDL_Texture* page) {
    std::uint32_t white[kWhiteCorner * kWhiteCorner];
    std::fill(std::begin(white), std::end(white), 0xffffffffu);
    const SDL_Rect corner{0, 0, kWhiteCorner, kWhiteCorner};
    SDL_UpdateTexture(page, &corner, white, kWhiteCorner * 4);
}

}  // namespace sdl

namespace {

constexpr int kMarksToKeepItsBuffer = 3;

RendererKind KindOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return std::strcmp(info.name, "software") == 0 ? RendererKind::Software : RendererKind::OpenGl;
}

void Prepare(SDL_Renderer* renderer) { SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND); }

// What draws the window, as its log names it once at the start: for OpenGL, the driver's own name of what it draws
// on (a graphics card, or a software rasteriser such as llvmpipe), which tells a slow machine from a slow game.
std::string DrawnWith(RendererKind kind) {
    if (kind == RendererKind::Software) return "the software renderer";
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? "OpenGL on " + std::string(reinterpret_cast<const char*>(name)) : "OpenGL";
}

// What one read of the window buffer's top row tells: the red, green and blue of the frame's top-left pixel, none when
// it cannot be read; and whether the buffer ends at the right and top edges of a frame of the renderer's output size,
// where OpenGL tells its edges (it reads the frame's top-right pixel, and nothing just past it on either side: a
// software OpenGL reads nothing past the buffer's edges, where what another reads is undefined).
struct WindowTop {
    std::optional<std::array<Uint8, 3>> corner;
    bool endsAtFrameEdges = false;
};

// Reads with OpenGL the frame's top row and the row above it, one pixel wider than the frame, into `pixels`, in one
// read: one wait for what is drawn before it.
WindowTop ReadOpenGlWindowTop(SDL_Renderer* renderer, std::vector<std::array<Uint8, 4>>& pixels) {
    using ReadPixels = void(APIENTRY*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    using PixelStore = void(APIENTRY*)(GLenum, GLint);
    const auto readPixels = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
    const auto pixelStore = reinterpret_cast<PixelStore>(SDL_GL_GetProcAddress("glPixelStorei"));
    if (!readPixels || !pixelStore) return {};
    SDL_Point frame{};
    SDL_GetRendererOutputSize(renderer, &frame.x, &frame.y);
    if (frame.x <= 0 || frame.y <= 0) return {};
    SDL_RenderFlush(renderer);
    constexpr std::array<Uint8, 4> kUnread{1, 2, 3, 4};
    const int width = frame.x + 1;
    pixels.assign(std::size_t(width) * 2, kUnread);
    pixelStore(GL_PACK_ALIGNMENT, 4);
    // OpenGL counts rows from the bottom: the frame's top row comes first, then the row past it.
    readPixels(0, frame.y - 1, width, 2, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const auto read = [&](int x, int row) { return pixels[std::size_t(row * width + x)] != kUnread; };
    WindowTop top;
    if (read(0, 0)) top.corner = std::array<Uint8, 3>{pixels[0][0], pixels[0][1], pixels[0][2]};
    top.endsAtFrameEdges = read(frame.x - 1, 0) && !read(frame.x, 0) && !read(0, 1);
    return top;
}

// The frame's top-left pixel, which the window's buffer is read and marked by. It is drawn as a rectangle, as the
// frame's own pictures are, not as a point: an OpenGL driver drawing in software builds its pipeline for each kind of
// shape it is given, and one for points alone held 2 MB in a window that draws nothing else as a point.
constexpr SDL_Rect kCornerPixel{0, 0, 1, 1};

// Reads the window buffer's top row, whatever part of it the frame is drawn in. A pixel that changes nothing is drawn
// first: a software OpenGL under X11 fits the window's buffer to the window's size when something is drawn into it,
// and a read that comes first after the desktop has resized the window (before the game has heard of it) reads that
// buffer at its old size, past its end.
WindowTop ReadWindowTop(Renderer::Impl& impl) {
    SDL_Renderer* renderer = impl.renderer;
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer, &kCornerPixel);
    WindowTop top;
    if (impl.kind == RendererKind::OpenGl) {
        top = ReadOpenGlWindowTop(renderer, impl.windowTopPixels);
    } else {
        std::array<Uint8, 4> rgba{};
        if (SDL_RenderReadPixels(renderer, &kCornerPixel, SDL_PIXELFORMAT_RGBA32, rgba.data(), 4) == 0) {
            top.corner = std::array<Uint8, 3>{rgba[0], rgba[1], rgba[2]};
        }
    }
    SDL_RenderSetViewport(renderer, &viewport);
    return top;
}

// Leaves in the window's back buffer, before it is shown, a top-left pixel a step or three of blue off the frame's
// `corner`, another step each present, so that the next frame can tell whether the buffer it draws into is this one
// still (a software OpenGL's under X11, SDL's own software window) or another (a GPU's flips, a compositor's
// buffers), which the marks of the two presents before would not pass for.
// A buffer that keeps itself is told apart from another no longer, and is left unmarked.
void MarkWindowCorner(Renderer::Impl& impl, std::array<Uint8, 3> corner) {
    SDL_Renderer* renderer = impl.renderer;
    SDL_GetRendererOutputSize(renderer, &impl.presentedSize.x, &impl.presentedSize.y);
    if (impl.keepsItsBuffer) {
        impl.windowMark = corner;
        return;
    }
    corner[2] ^= Uint8(1 + impl.presents % 3);
    impl.windowMark = corner;
    SDL_SetRenderDrawColor(renderer, corner[0], corner[1], corner[2], 255);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, &kCornerPixel);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Whether the window's buffer still holds the mark that the last present left. A software OpenGL under X11 (one that
// tells its buffer's edges) draws into a buffer of its own, which each present copies to the window and which it
// keeps until the window's size changes: once its mark has read back `kMarksToKeepItsBuffer` times running, the
// buffer is taken to keep itself, and the frames after read and mark nothing for it, each a wait for the renderer.
bool MarkStands(Renderer::Impl& impl) {
    if (impl.keepsItsBuffer) return true;
    const bool stands = ReadWindowTop(impl).corner == impl.windowMark;
    impl.marksStood = stands ? impl.marksStood + 1 : 0;
    impl.keepsItsBuffer = impl.tellsBufferEdges && impl.marksStood >= kMarksToKeepItsBuffer;
    return stands;
}

// Whether the window's buffer has the frame's own size, as its top row `top` shows. A software OpenGL under X11 takes
// the window's size for the buffer at the first drawing after a frame is shown: a buffer can be of the size before a
// resize that the frame was laid out after (the frame's top rows lie past the buffer's end, and the buffer shows a
// corner of the frame), or of a size that came while a frame laid out for the one before was drawn. Where OpenGL does
// not tell the buffer's edges, the buffer is taken to fit, as a graphics card's driver fits it to the window before
// the frame is drawn.
bool BufferFitsFrame(const Renderer::Impl& impl, const WindowTop& top) {
    return !impl.tellsBufferEdges || top.endsAtFrameEdges;
}

// A frame withheld for a resize leaves a software OpenGL's buffer at its size until a frame is shown, and the next
// frames, laid out for the new size, would not fit it either. A withheld frame that fits its buffer is a whole picture
// of the size before, the one the window shows still: it is handed to the desktop again, and the next frame has a
// buffer of the new size. A buffer that two frames running did not fit is shown black once to take the new size.
void LetTheBufferRefit(Renderer::Impl& impl, bool fits) {
    if (!impl.tellsBufferEdges) return;
    if (!fits && ++impl.unfitFrames < 2) return;
    if (!fits) {
        SDL_SetRenderDrawColor(impl.renderer, 0, 0, 0, 255);
        SDL_RenderClear(impl.renderer);
    }
    SDL_RenderPresent(impl.renderer);
    impl.unfitFrames = 0;
}

}  // namespace

Renderer::Renderer(Window& window) : impl_(std::make_unique<Impl>()) {
    impl_->window = window.impl().window;
    impl_->shownIn = &window;
    if (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_OPENGL) {
        // Only the OpenGL ES 2 renderer, by its own index: asked by a hint, SDL would fall back on its OpenGL renderer,
        // which makes the window anew for a context of another kind.
        if (const std::optional<int> driver = sdl::RenderDriverIndex(sdl::kOpenGlDriver)) {
            impl_->renderer =
                SDL_CreateRenderer(impl_->window, *driver, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        }
        if (!impl_->renderer) {
            log::Warning("render", "the OpenGL renderer is not available (" + sdl::LastError() +
                                       "); drawing with the software renderer");
        }
    }
    if (!impl_->renderer) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl_->renderer) throw VideoError("no renderer could be created: " + sdl::LastError());
    impl_->kind = KindOf(impl_->renderer);
    Prepare(impl_->renderer);
    impl_->tellsBufferEdges = impl_->kind == RendererKind::OpenGl && ReadWindowTop(*impl_).endsAtFrameEdges;
    log::Info("render", "drawing with " + DrawnWith(impl_->kind));
}

Renderer::Renderer(int width, int height) : impl_(std::make_unique<Impl>()) {
    // The software renderer draws into a target texture, the picture, which can change size while the atlas pages
    // and glyph pages made through the renderer live on; the surface under it is never shown.
    impl_->surface = sdl::CreateRgbaSurface(1, 1);
    impl_->renderer = impl_->surface ? SDL_CreateSoftwareRenderer(impl_->surface) : nullptr;
    if (!impl_->renderer) throw VideoError("no software renderer: " + sdl::LastError());
    impl_->kind = RendererKind::Software;
    Prepare(impl_->renderer);
    ResizeOffscreen(width, height);
}

Renderer::~Renderer() {
    if (impl_->picture) SDL_DestroyTexture(impl_->picture);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

void Renderer::ResizeOffscreen(int width, int height) {
    if (impl_->window) return;
    if (!KeepPicture(width, height)) {
        throw VideoError("no picture of " + std::to_string(width) + "x" + std::to_string(height));
    }
}

bool Renderer::KeepPicture(int width, int height) {
    if (impl_->picture) {
        const SDL_Point size = sdl::TargetSize(*this);
        if (size.x == width && size.y == height) return true;
    }
    SDL_Texture* picture =
        SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!picture) return false;
    if (impl_->picture) SDL_DestroyTexture(impl_->picture);
    impl_->picture = picture;
    sdl::TargetFrame(*this);
    return true;
}

RendererKind Renderer::kind() const { return impl_->kind; }

int Renderer::width() const { return sdl::FrameArea(*this).w; }
int Renderer::height() const { return sdl::FrameArea(*this).h; }

Vec2 Renderer::frameOrigin() const {
    const SDL_Rect area = sdl::FrameArea(*this);
    return {float(area.x), float(area.y)};
}

void Renderer::SetAspectLimits(float narrowest, float widest) {
    impl_->narrowestAspect = narrowest;
    impl_->widestAspect = widest;
}

void Renderer::Clear(Color color) {
    auto byte = [](float c) { return Uint8(c <= 0 ? 0 : c >= 1 ? 255 : c * 255 + 0.5f); };
    SDL_Renderer* renderer = impl_->renderer;
    const bool bars = SDL_GetRenderTarget(renderer) == impl_->picture && sdl::ClearBars(*this);
    SDL_SetRenderDrawColor(renderer, byte(color.r), byte(color.g), byte(color.b), byte(color.a));
    if (!bars) {
        SDL_RenderClear(renderer);
        return;
    }
    // SDL clears the whole target: the frame's area between the bars is filled instead, replacing what was there.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

bool Renderer::HoldsLastFrame() {
    if (!impl_->window) return true;
    if (!impl_->holdsLastFrame) {
        SDL_Point size{};
        SDL_GetRendererOutputSize(impl_->renderer, &size.x, &size.y);
        const bool sameSize = size.x == impl_->presentedSize.x && size.y == impl_->presentedSize.y;
        impl_->holdsLastFrame = sameSize && impl_->windowMark && MarkStands(*impl_);
    }
    return *impl_->holdsLastFrame;
}

bool Renderer::Present() {
    SDL_Renderer* renderer = impl_->renderer;
    bool shown = true;
    if (!impl_->window) {
        SDL_RenderFlush(renderer);
    } else {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderSetViewport(renderer, nullptr);
        // Reading the frame's top row waits for the frame to be drawn (a software OpenGL draws it only then), so the
        // resizes that came while it was drawn are heard of before it is shown.
        const WindowTop top = ReadWindowTop(*impl_);
        const bool fits = BufferFitsFrame(*impl_, top);
        shown = fits && !impl_->shownIn->ResizedSinceEvents();
        if (shown) {
            if (top.corner) {
                MarkWindowCorner(*impl_, *top.corner);
            } else {
                impl_->windowMark.reset();
            }
            SDL_RenderPresent(renderer);
            ++impl_->presents;
            impl_->unfitFrames = 0;
        } else {
            LetTheBufferRefit(*impl_, fits);
            impl_->windowMark.reset();  // the buffer holds a frame that was never shown
        }
        sdl::TargetFrame(*this);
        impl_->holdsLastFrame.reset();
    }
    impl_->drawCallsLastFrame = impl_->drawCalls;
    impl_->drawCalls = 0;
    return shown;
}

int Renderer::drawCallsLastFrame() const { return impl_->drawCallsLastFrame; }
int Renderer::drawCallsThisFrame() const { return impl_->drawCalls; }
void Renderer::CountDrawCall() { ++impl_->drawCalls; }

PixelImage Renderer::ReadPixels() const {
    const SDL_Point target = sdl::TargetSize(*this);
    PixelImage image(target.x, target.y);
    if (image.empty()) return image;
    // SDL reads within the viewport: the whole target is read with none.
    SDL_Rect viewport;
    SDL_RenderGetViewport(impl_->renderer, &viewport);
    SDL_RenderSetViewport(impl_->renderer, nullptr);
    const int read =
        SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4);
    SDL_RenderSetViewport(impl_->renderer, &viewport);
    if (read != 0) {
        log::Error("render", "the frame could not be read: " + sdl::LastError());
        return {};
    }
    return image;
}

}  // namespace engine
