#pragma once

#include <memory>

#include "engine/render/pixel_image.h"

struct SDL_Window;

namespace desktop::xwindow {

// Resizes the window on its X display from outside, as a window manager or a player's drag would, and moves it to the
// screen's corner, where the display holds it whole: the game hears of it by the display's events.
void Resize(SDL_Window* window, int width, int height);

// Moves the window on its X display from outside, as a window manager or a player's drag would, keeping its size.
void Move(SDL_Window* window, int x, int y);

// Takes the keyboard's focus from the window, then clicks it at a pixel, which gives the focus back at once: a
// player's click on the game's window behind another under a window manager that focuses by a click.
void ClickBackIntoFocus(SDL_Window* window, int x, int y);

// Paints the screen behind the windows white, as a window manager's frame round a window often is.
void WhitenBehind(SDL_Window* window);

// Destroys each window of that title on the X display from a connection of its own, as a tool such as xdotool does from
// outside the program, where a window manager's close would ask the program to close it; returns how many it destroyed.
int DestroyFromOutside(const char* title);

// Cuts the connection to the X display of the program of each window of that title, as xdotool's windowkill does:
// the server destroys its windows with it. Returns how many windows it named.
int CutOffFromOutside(const char* title);

// What the window shows, as its X display holds it; an empty image when the display cannot give it.
engine::PixelImage Shown(SDL_Window* window);

// The windows made on the X display's screen from its making on (with no window manager, every program's windows),
// as the display tells of them.
class WindowsMade {
public:
    WindowsMade();
    ~WindowsMade();
    WindowsMade(const WindowsMade&) = delete;
    WindowsMade& operator=(const WindowsMade&) = delete;

    // How many of them had this size when they were made.
    int OfSize(int width, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace desktop::xwindow
