/*
 * Acts on an SDL window through Xlib, so that the program under test learns of the change from its
 * X display and not from a call of its own. The functions that take an SDL window first turn it
 * into an XTarget and do nothing, or give an empty image, when SDL does not run on X11. Those that
 * work by title, and WindowsMade, open connections of their own. Requests end in a sync, so their
 * effect is on the server when a function returns.
 */
#include "tests/desktop/x_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace desktop::xwindow {
namespace {

// A null display stands for no X11 window, and it is the one field the callers test.
struct XTarget {
    Display* display = nullptr;
    ::Window window = 0;
};

XTarget TargetOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to learn which layout of the struct the caller was built with, so it
    // must be filled in before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

// A channel of an X pixel under its mask, as eight bits.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    // With mask 0xff00, pixel 0x123456 leaves 0x3400, and the shift by the mask's 8 trailing zeros
    // gives 0x34.
    return std::uint8_t((pixel & mask) >> std::countr_zero(mask));
}

}  // namespace

void Resize(SDL_Window* window, int width, int height) {
    const XTarget target = TargetOf(window);
    if (!target.display) return;
    XMoveResizeWindow(target.display, target.window, 0, 0, unsigned(width), unsigned(height));
    // Xlib buffers requests; this sends them and waits until the server has handled them. False
    // keeps the events already queued on this connection, which SDL shares and still has to read.
    XSync(target.display, False);
}

void Move(SDL_Window* window, int x, int y) {
    const XTarget target = TargetOf(window);
    if (!target.display) return;
    XMoveWindow(target.display, target.window, x, y);
    XSync(target.display, False);
}

void ClickBackIntoFocus(SDL_Window* window, int x, int y) {
    const XTarget target = TargetOf(window);
    if (!target.display) return;
    const ::Window root = DefaultRootWindow(target.display);
    // Focus goes to the root first, and the sync completes that step, so the window really loses
    // the focus before it gets it back.
    XSetInputFocus(target.display, root, RevertToParent, CurrentTime);
    XSync(target.display, False);
    XSetInputFocus(target.display, target.window, RevertToParent, CurrentTime);
    XWarpPointer(target.display, 0, target.window, 0, 0, 0, 0, x, y);
    for (const int type : {ButtonPress, ButtonRelease}) {
        XEvent event{};
        // X reports the buttons as they were just before the event, so the press carries none and
        // the release carries button 1.
        event.xbutton = {.type = type,
                         .display = target.display,
                         .window = target.window,
                         .root = root,
                         .x = x,
                         .y = y,
                         .state = type == ButtonRelease ? Button1Mask : 0u,
                         .button = Button1,
                         .same_screen = True};
        XSendEvent(target.display, target.window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                   &event);
    }
    XSync(target.display, False);
}

void WhitenBehind(SDL_Window* window) {
    const XTarget target = TargetOf(window);
    if (!target.display) return;
    const ::Window root = DefaultRootWindow(target.display);
    XSetWindowBackground(target.display, root, WhitePixel(target.display, DefaultScreen(target.display)));
    // Setting a background changes no pixels by itself; clearing the window paints it.
    XClearWindow(target.display, root);
    XSync(target.display, False);
}

namespace {

// Does `end` to each window of that title on the X display, from a connection of its own; returns how many.
int EndFromOutside(const char* title, int (*end)(Display*, ::Window)) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    int ended = 0;
    // This lists the root's direct children, so a window nested in another one is not found.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) && name) {
                if (std::string_view(name) == title) {
                    end(display, children[i]);
                    ++ended;
                }
                XFree(name);
            }
        }
        XFree(children);
    }
    // Closing first sends and completes what is still buffered, so the requests made in the loop
    // reach the server.
    XCloseDisplay(display);
    return ended;
}

}  // namespace

int DestroyFromOutside(const char* title) { return EndFromOutside(title, XDestroyWindow); }

int CutOffFromOutside(const char* title) {
    return EndFromOutside(title, [](Display* display, ::Window window) { return XKillClient(display, window); });
}

engine::PixelImage Shown(SDL_Window* window) {
    const XTarget target = TargetOf(window);
    if (!target.display) return {};
    XWindowAttributes attributes;
    // The size comes from the server, since XGetImage fails for a rectangle that reaches outside
    // the window.
    if (!XGetWindowAttributes(target.display, target.window, &attributes)) return {};
    XImage* image = XGetImage(target.display, target.window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) return {};
    engine::PixelImage picture(attributes.width, attributes.height);
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* row = picture.Row(y);
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            row[4 * x + 0] = Channel(pixel, image->red_mask);
            row[4 * x + 1] = Channel(pixel, image->green_mask);
            row[4 * x + 2] = Channel(pixel, image->blue_mask);
            row[4 * x + 3] = 255;
        }
    }
    XDestroyImage(image);
    return picture;
}

struct WindowsMade::Impl {
    Display* display = nullptr;
    std::vector<std::pair<int, int>> sizes;  // of each window made so far, width and height
};

WindowsMade::WindowsMade() : impl_(std::make_unique<Impl>()) {
    impl_->display = XOpenDisplay(nullptr);
    if (!impl_->display) throw std::runtime_error("no X display to watch");
    XSelectInput(impl_->display, DefaultRootWindow(impl_->display), SubstructureNotifyMask);
    // The server has the selection once this returns, so a window made right after construction is
    // reported.
    XSync(impl_->display, False);
}

WindowsMade::~WindowsMade() { XCloseDisplay(impl_->display); }

int WindowsMade::OfSize(int width, int height) {
    // The round trip brings in every event the server sent before it, so the loop below does not
    // miss a window just made.
    XSync(impl_->display, False);
    while (XPending(impl_->display)) {
        XEvent event;
        XNextEvent(impl_->display, &event);
        if (event.type == CreateNotify)
            impl_->sizes.emplace_back(event.xcreatewindow.width, event.xcreatewindow.height);
    }
    // Sizes stay in the list between calls, so asking for one size does not lose the windows of
    // another.
    return int(std::ranges::count(impl_->sizes, std::pair{width, height}));
}

}  // namespace desktop::xwindow
