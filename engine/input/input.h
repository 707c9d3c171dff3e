#pragma once

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/window_event.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen (or the mouse with its button held, which is touch 0), in window pixels from the
// top-left corner.
struct Touch {
    int id = 0;
    Vec2 position{0, 0};
    Vec2 startPosition{0, 0};
    // How far it moved since the last frame.
    Vec2 delta{0, 0};
    TouchPhase phase = TouchPhase::Began;
    // It went down this frame; a quick tap may also have ended in the same frame.
    bool began = true;
};

// What the player does with the mouse, the fingers and the keyboard, as the frame sees it: the touches down now,
// the keys held and those that went down or up this frame, and the text typed this frame. It is fed in the frame's
// input phase from the window's events, or, under the driver and in tests, by injected taps, drags, keys and text,
// which play out over the next frames exactly the same way every time.
class Input {
public:
    // Several fingers at once; off, only the first finger (or the mouse) counts.
    bool multiTouch() const { return multiTouch_; }
    void SetMultiTouch(bool on) { multiTouch_ = on; }
    // The debug switch: the developer's keys then work (F1 opens and closes the developer menu, which four fingers
    // open on a touch screen).
    bool debugKeys() const { return debugKeys_; }
    void SetDebugKeys(bool on) { debugKeys_ = on; }

    // Starts the frame: forgets the touches that ended and the keys and text of the last frame, then plays the next
    // step of what was injected. Call once at the start of the input phase, before feeding the window's events.
    void BeginFrame();
    // One event of the window, as it comes.
    void Feed(const WindowEvent& event);

    std::span<const Touch> touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    // The touch of that id, or null.
    const Touch* FindTouch(int id) const;
    // Whether a touch (or the mouse button) went down this frame.
    bool touchBegan() const;
    Vec2 pointerPosition() const { return pointer_; }
    // The mouse's buttons (1 left, 2 middle, 3 right): held now, or gone down this frame. Only the left one touches;
    // the others are for developer tools.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    Vec2 wheel() const { return wheel_; }

    // Keys by the window's names ("Return", "Escape", "A", "F1").
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    // Whether any key went down this frame.
    bool anyKeyDown() const { return !down_.empty(); }
    // The text typed this frame, UTF-8, in the order typed, with a "\b" for each press of Backspace (and each repeat
    // while it is held): a field that edits by it takes every key, however many come in one frame.
    const std::string& text() const { return text_; }

    // --- injection, for the driver and tests: each plays out in the frames that follow, one after another.

    // Down at a pixel in one frame, up the next.
    void InjectTap(Vec2 pixel);
    // Down at `from`, moves in `frames` equal steps to `to`, up there in the frame after.
    void InjectDrag(Vec2 from, Vec2 to, int frames);
    void InjectText(std::string text);
    // Down in one frame, up in the next.
    void InjectKey(std::string name);
    // Keys pressed together, as Ctrl and A: down in one frame in the order given, all up in the next.
    void InjectKeys(std::span<const std::string> names);
    // Frames of injected input not yet played.
    int pendingFrames() const { return int(script_.size()); }

private:
    void Down(int id, Vec2 at);
    void Move(int id, Vec2 at);
    void Up(int id, Vec2 at);
    void KeyDown(const std::string& name, bool repeat);
    void KeyUp(const std::string& name);
    void InjectStep(std::size_t frame, WindowEvent event);

    bool multiTouch_ = false;
    bool debugKeys_ = false;
    std::vector<Touch> touches_;
    std::unordered_set<std::string> held_, down_, up_;
    std::string text_;
    Vec2 pointer_{0, 0};
    Vec2 wheel_{0, 0};
    bool mouseDown_ = false;
    // Bit n is mouse button n.
    unsigned buttonsHeld_ = 0, buttonsDown_ = 0;
    // Each entry is one frame of injected events.
    std::deque<std::vector<WindowEvent>> script_;
};

}  // namespace engine
