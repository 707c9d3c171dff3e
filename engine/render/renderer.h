#pragma once

#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/render/pixel_image.h"
#include "engine/render/video.h"

namespace engine {

class Window;

// What draws the frames: on a window, or into memory for screenshots. A window's frame is drawn straight into its
// back buffer, which on most desktops without a GPU keeps it until the next frame draws over it; a renderer into
// memory draws into a picture that always does. It counts the draw calls of each frame so that batching can be
// measured. Textures made through it (atlas pages, glyph pages, targets) belong to it.
class Renderer {
public:
    // Draws into the window with the renderer it was made for. An OpenGL renderer that cannot be had falls back to the
    // software one, with a warning.
    explicit Renderer(Window& window);
    // Draws into memory with the software renderer, for screenshots without a window.
    Renderer(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RendererKind kind() const;
    // The size of what is drawn, in pixels: the whole target, or its middle when aspect limits keep the frame off
    // the bars beside it.
    int width() const;
    int height() const;
    // Where the frame's top-left corner lies in the target, in pixels: beyond the bar above it or left of it.
    Vec2 frameOrigin() const;
    // Keeps the frame's width over height between the two: a target of another shape shows the frame in its middle
    // between black bars, above and below it or beside it. By default the frame fills the target whatever its shape.
    void SetAspectLimits(float narrowest, float widest);
    // Only for a renderer into memory: a new size, the old picture dropped; textures made through it stay good.
    void ResizeOffscreen(int width, int height);

    void Clear(Color color);
    // Whether the frame's target holds what was drawn into it up to now, so that a frame need only draw again what
    // changed: a picture in memory always does; a window's back buffer does where it keeps its pixels from one
    // present to the next (a software OpenGL under X11, SDL's own software window), which the mark that each present
    // leaves in its top-left pixel shows (until a software OpenGL's has shown it a few frames running), and not once
    // its size changed. Asked before a frame draws; the answer holds until the next present.
    bool HoldsLastFrame();
    // Shows the frame and starts counting the next one's draw calls. A window's frame is made for the size that its
    // events last gave (Window::PumpEvents); the desktop may resize the window at any moment, and a frame shown in a
    // window that no longer has that size shows there cut, or with undrawn edges: such a frame is dropped once drawn,
    // and false returned.
    bool Present();
    int drawCallsLastFrame() const;
    int drawCallsThisFrame() const;
    void CountDrawCall();

    // The picture drawn so far in this frame, bars included.
    PixelImage ReadPixels() const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    // Draws into a picture of this size from now on (a new one when the size changes); false when none can be made.
    bool KeepPicture(int width, int height);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
