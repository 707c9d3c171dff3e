/*
 * Turns a stream of window events into the state that one frame can ask about. BeginFrame drops
 * what belonged to the last frame and feeds the next scripted step, and the window's own events
 * then go through the same Feed, so injected and real input follow identical rules. Injection only
 * appends steps to the script; nothing in it takes effect until a later BeginFrame reaches it.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/render/window_event.h"

namespace engine {

void Input::BeginFrame() {
    // A touch that ended stays listed until here, so the frame in which it was lifted can still
    // see it.
    std::erase_if(touches_, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {0, 0};
        touch.began = false;
    }
    // Only the per-frame sets are emptied. Keys in held_ and the bits in buttonsHeld_ last until
    // their release or a loss of focus.
    down_.clear();
    up_.clear();
    buttonsDown_ = 0;
    text_.clear();
    wheel_ = {0, 0};
    if (script_.empty()) return;
    const std::vector<WindowEvent> step = std::move(script_.front());
    script_.pop_front();
    for (const WindowEvent& event : step) Feed(event);
}

void Input::Feed(const WindowEvent& event) {
    using Kind = WindowEvent::Kind;
    switch (event.kind) {
        case Kind::PointerDown:
            if (event.pointer == 0) {
                pointer_ = event.position;
                // The range keeps the shift inside the 32 bits of the mask: button 3 sets the
                // value 8, while 0 or 32 and above leave no bit.
                if (event.button > 0 && event.button < 32) {
                    buttonsHeld_ |= 1u << event.button;
                    buttonsDown_ |= 1u << event.button;
                }
                if (event.button > 1) break;  // only the left button touches
                mouseDown_ = true;
            }
            Down(event.pointer, event.position);
            break;
        case Kind::PointerMoved:
            if (event.pointer == 0) {
                pointer_ = event.position;
                // Without a touching button down, the mouse moves only the pointer and no touch.
                if (!mouseDown_) break;
            }
            Move(event.pointer, event.position);
            break;
        case Kind::PointerUp:
            if (event.pointer == 0) {
                pointer_ = event.position;
                if (event.button > 0 && event.button < 32) buttonsHeld_ &= ~(1u << event.button);
                if (event.button > 1) break;
                mouseDown_ = false;
            }
            Up(event.pointer, event.position);
            break;
        case Kind::Wheel: wheel_ += event.position; break;
        case Kind::KeyDown: KeyDown(event.key, event.repeat); break;
        case Kind::KeyUp: KeyUp(event.key); break;
        case Kind::TextInput: text_ += event.text; break;
        // KeyUp erases from held_, so the loop walks a copy; erasing from the set being walked
        // would invalidate its iterator.
        case Kind::FocusLost:
            // Nothing stays pressed once the window no longer hears the release.
            for (const std::string& key : std::vector<std::string>(held_.begin(), held_.end())) KeyUp(key);
            for (Touch& touch : touches_) touch.phase = TouchPhase::Ended;
            mouseDown_ = false;
            buttonsHeld_ = 0;
            break;
        default: break;
    }
}

bool Input::GetMouseButton(int button) const {
    return button > 0 && button < 32 && (buttonsHeld_ & (1u << button)) != 0;
}

bool Input::GetMouseButtonDown(int button) const {
    return button > 0 && button < 32 && (buttonsDown_ & (1u << button)) != 0;
}

const Touch* Input::FindTouch(int id) const {
    auto found = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& touch) { return touch.id == id; });
    return found == touches_.end() ? nullptr : &*found;
}

bool Input::touchBegan() const {
    return std::any_of(touches_.begin(), touches_.end(), [](const Touch& touch) { return touch.began; });
}

bool Input::GetKey(std::string_view name) const { return held_.contains(std::string(name)); }
bool Input::GetKeyDown(std::string_view name) const { return down_.contains(std::string(name)); }
bool Input::GetKeyUp(std::string_view name) const { return up_.contains(std::string(name)); }

void Input::Down(int id, Vec2 at) {
    if (FindTouch(id)) return;
    // A touch that ended earlier in this frame is still listed but does not block a new finger
    // when multi-touch is off.
    const bool another = std::any_of(touches_.begin(), touches_.end(),
                                     [](const Touch& touch) { return touch.phase != TouchPhase::Ended; });
    if (another && !multiTouch_) return;
    touches_.push_back(Touch{id, at, at, {0, 0}, TouchPhase::Began, true});
}

void Input::Move(int id, Vec2 at) {
    auto found = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& touch) { return touch.id == id; });
    if (found == touches_.end() || found->phase == TouchPhase::Ended) return;
    // Several moves in one frame add up: from x 10 to 14 and then to 20 gives 4 + 6 = 10.
    found->delta += at - found->position;
    found->position = at;
    // A touch that began this frame keeps Began even if it also moved, so its start is not hidden.
    if (found->phase == TouchPhase::Stationary) found->phase = TouchPhase::Moved;
}

void Input::Up(int id, Vec2 at) {
    auto found = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& touch) { return touch.id == id; });
    if (found == touches_.end()) return;
    found->delta += at - found->position;
    found->position = at;
    found->phase = TouchPhase::Ended;
}

void Input::KeyDown(const std::string& name, bool repeat) {
    // Comes before the repeat check, because a held Backspace must add to the text on every repeat
    // although it counts as one press.
    if (name == "Backspace") text_ += '\b';
    if (repeat || held_.contains(name)) return;
    held_.insert(name);
    down_.insert(name);
}

void Input::KeyUp(const std::string& name) {
    // A release of a key that is not held reports nothing, as when a loss of focus has already
    // released it.
    if (!held_.erase(name)) return;
    up_.insert(name);
}

// Pads the script with empty frames up to the index: an empty script and frame 2 give three
// entries, the first two without events.
void Input::InjectStep(std::size_t frame, WindowEvent event) {
    while (script_.size() <= frame) script_.emplace_back();
    script_[frame].push_back(std::move(event));
}

void Input::InjectTap(Vec2 pixel) { InjectDrag(pixel, pixel, 0); }

// Takes frames + 2 steps. From x 0 to 10 with 2 frames: down at 0, moves to 5 and 10, up at 10.
// With 0 frames the loop is skipped, so nothing is divided by zero.
void Input::InjectDrag(Vec2 from, Vec2 to, int frames) {
    frames = std::max(frames, 0);
    // Injected input follows what is already queued, so a script's commands play one after another.
    const std::size_t start = script_.size();
    WindowEvent down;
    down.kind = WindowEvent::Kind::PointerDown;
    down.position = from;
    down.button = 1;
    InjectStep(start, down);
    for (int i = 1; i <= frames; ++i) {
        WindowEvent move;
        move.kind = WindowEvent::Kind::PointerMoved;
        move.position = from + (to - from) * (float(i) / float(frames));
        InjectStep(start + std::size_t(i), move);
    }
    WindowEvent up;
    up.kind = WindowEvent::Kind::PointerUp;
    up.position = to;
    up.button = 1;
    InjectStep(start + std::size_t(frames) + 1, up);
}

void Input::InjectText(std::string text) {
    WindowEvent event;
    event.kind = WindowEvent::Kind::TextInput;
    event.text = std::move(text);
    InjectStep(script_.size(), std::move(event));
}

void Input::InjectKey(std::string name) { InjectKeys(std::span(&name, 1)); }

void Input::InjectKeys(std::span<const std::string> names) {
    // Read once, since the first InjectStep lengthens the script; reading it again for each key
    // would spread the keys over several frames.
    const std::size_t start = script_.size();
    for (const std::string& name : names) {
        WindowEvent down;
        down.kind = WindowEvent::Kind::KeyDown;
        down.key = name;
        InjectStep(start, std::move(down));
    }
    for (const std::string& name : names) {
        WindowEvent up;
        up.kind = WindowEvent::Kind::KeyUp;
        up.key = name;
        InjectStep(start + 1, std::move(up));
    }
}

}  // namespace engine
