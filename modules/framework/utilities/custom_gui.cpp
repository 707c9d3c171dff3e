/*
 * Watches for the overlay gesture each frame and runs the registered drawers while the overlay is
 * on. Presses inside the click area go into a ring of times, and the gesture is complete once the
 * whole ring is recent. The on/off flag, the drawers and the input source live in one process-wide
 * state, outside the component, so the static functions work without an instance. The click times
 * belong to the component itself.
 */
#include "modules/framework/utilities/custom_gui.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general {

namespace {

// Function objects cannot be compared with each other, so the id is what a Subscription uses to
// find its drawer again.
struct Drawer {
    std::uint64_t id;
    std::function<void()> draw;
};
using Drawers = std::vector<Drawer>;

// Both may be unset: without input no press is recorded, and without the size function the screen
// counts as 0 by 0.
struct Devices {
    const engine::Input* input = nullptr;
    std::function<engine::Vec2()> screenPixels;
};

struct Overlay {
    // Replaced whole on every change, so that drawing walks a snapshot while any thread subscribes or leaves; the
    // lock only guards the swap.
    std::mutex drawersLock;
    // Never null, starting as an empty list, so Update and the drawing can dereference it
    // unchecked.
    std::shared_ptr<const Drawers> drawers = std::make_shared<const Drawers>();
    // Starts at 1 because 0 marks a Subscription that holds nothing.
    std::atomic<std::uint64_t> nextId{1};
    bool needShowDebugGui = false;
    // The gesture was there in the last frame: one continuous gesture switches once.
    bool needShowDebugSwitch = false;
    std::optional<bool> isDevicePlatform;
    Devices devices;
};

Overlay& CustomGuiState() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static Overlay overlay;
    return overlay;
}

// Swaps in a changed copy of the drawers.
template <class Change>
void Update(Change change) {
    auto& state = CustomGuiState();
    // Held over copy, change and swap, so two threads changing at once cannot lose one of the
    // changes. The change runs under this lock, which is not recursive, and must not subscribe or
    // leave itself.
    const std::lock_guard lock(state.drawersLock);
    auto next = std::make_shared<Drawers>(*state.drawers);
    change(*next);
    state.drawers = std::move(next);
}

std::shared_ptr<const Drawers> Snapshot() {
    auto& state = CustomGuiState();
    const std::lock_guard lock(state.drawersLock);
    // The returned pointer keeps this list alive after the lock is gone, even when Update swaps in
    // another.
    return state.drawers;
}

}  // namespace

void CustomGUI::UseDevices(const engine::Input* input, std::function<engine::Vec2()> screenPixels) {
    // Only the pointer to the input is kept, so the input has to live as long as the overlay reads
    // it.
    CustomGuiState().devices = Devices{input, std::move(screenPixels)};
}

CustomGUI::Subscription& CustomGUI::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Gives up its own drawer before taking the other's id; otherwise the old one would stay
        // registered with nobody able to remove it.
        Reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void CustomGUI::Subscription::Reset() {
    // Cleared before the removal, which makes a second Reset, or the destructor after it, do
    // nothing. A drawing pass already under way may still call the drawer, so whatever it captures
    // has to outlive that pass.
    const std::uint64_t id = std::exchange(id_, 0);
    if (id == 0) return;
    Update([id](Drawers& drawers) { std::erase_if(drawers, [id](const Drawer& drawer) { return drawer.id == id; }); });
}

CustomGUI::Subscription CustomGUI::OnDebugGUI(std::function<void()> drawer) {
    const std::uint64_t id = CustomGuiState().nextId++;
    // New drawers go to the end, so they draw in the order in which they were added.
    Update([&](Drawers& drawers) { drawers.push_back(Drawer{id, drawer}); });
    return Subscription(id);
}

bool CustomGUI::needShowDebugGui() { return CustomGuiState().needShowDebugGui; }
// Leaves the gesture's own state alone; the next gesture flips whatever value was set here.
void CustomGUI::SetNeedShowDebugGui(bool show) { CustomGuiState().needShowDebugGui = show; }

bool CustomGUI::IsDevicePlatform() {
    auto& cached = CustomGuiState().isDevicePlatform;
    // The game runs on the desktop; a phone build would answer true here.
    if (!cached) cached = false;
    return *cached;
}

void CustomGUI::OnCreated() {
    SingletonBehaviour<CustomGUI>::OnCreated();
    // Enable is the build's debug switch itself.
    if (!CustomDebug::Enable()) {
        SetEnabled(false);
        Destroy();
        return;
    }
    // The ring gets its size once, so a later change of clicksCount has no effect. Zero or less
    // leaves it empty, which turns the click gesture off.
    clickTimes_.assign(static_cast<std::size_t>(std::max(clicksCount, 0)), 0.0f);
    clickTimesIndex_ = 0;
    // The zeros just filled in would count as recent clicks during the first seconds of the game.
    ResetClicks();
}

void CustomGUI::ResetClicks() {
    // The lowest float lies before any time window, so a full new run of clicks is needed. The
    // index may stay where it is, since all slots are now equal.
    std::fill(clickTimes_.begin(), clickTimes_.end(), std::numeric_limits<float>::lowest());
}

double CustomGUI::Now() const { return world().time().unscaledTime; }

bool CustomGUI::IsClickInClicksRect(engine::Vec2 position) const {
    const auto& devices = CustomGuiState().devices;
    const engine::Vec2 screen = devices.screenPixels ? devices.screenPixels() : engine::Vec2{0, 0};
    // The edges count as inside. On a screen of 1000 by 500, fractions from 0, 0 to 0.1, 0.2 cover
    // x from 0 to 100 and y from 0 to 100.
    return position.x >= clicksRectMinRelativePosition.x * screen.x &&
           position.x <= clicksRectMaxRelativePosition.x * screen.x &&
           position.y >= clicksRectMinRelativePosition.y * screen.y &&
           position.y <= clicksRectMaxRelativePosition.y * screen.y;
}

void CustomGUI::CheckClicksCount() {
    const auto& devices = CustomGuiState().devices;
    if (!devices.input || clickTimes_.empty()) return;
    std::optional<engine::Vec2> press;
    if (IsDevicePlatform()) {
        const auto touches = devices.input->touches();
        // Only the frame in which the first finger lands counts, so holding it down is a single
        // click.
        if (!touches.empty() && touches.front().began) press = touches.front().position;
    } else if (devices.input->touchBegan()) {
        press = devices.input->pointerPosition();
    }
    if (!press) return;
    // The input counts pixels down from the top; the click area is measured up from the bottom.
    const engine::Vec2 screen = devices.screenPixels ? devices.screenPixels() : engine::Vec2{0, 0};
    const engine::Vec2 fromBottom{press->x, screen.y - press->y};
    if (!IsClickInClicksRect(fromBottom)) return;
    // The index points at the oldest entry, so the ring holds the latest clicks only.
    clickTimes_[static_cast<std::size_t>(clickTimesIndex_)] = static_cast<float>(Now());
    clickTimesIndex_ = (clickTimesIndex_ + 1) % static_cast<int>(clickTimes_.size());
}

bool CustomGUI::MultipleClicksSwitch() const {
    // Needed because all_of is true for an empty range, which would report a gesture in every
    // frame.
    if (clickTimes_.empty()) return false;
    const float since = static_cast<float>(Now() - secondsForClicks);
    // With five clicks in two seconds, presses at 10.0, 10.3, 10.6, 11.0 and 11.9 pass at 11.9, as
    // the window then starts at 9.9.
    return std::all_of(clickTimes_.begin(), clickTimes_.end(), [since](float time) { return time >= since; });
}

// Under the debug switch F2 stands for the gesture on the desktop.
bool CustomGUI::SwitchGesture() const {
    const auto& devices = CustomGuiState().devices;
    if (IsSimultaneousTouchesSwitchAvailable() && devices.input && devices.input->touchCount() == 4) return true;
    if (devices.input && devices.input->debugKeys() && devices.input->GetKey("F2")) return true;
    return MultipleClicksSwitch();
}

void CustomGUI::OnUpdate() {
    // Comes first so that the press completing the run switches the overlay in the same frame.
    CheckClicksCount();
    auto& state = CustomGuiState();
    if (SwitchGesture()) {
        // Acts only on the first frame of a gesture: F2 held for thirty frames switches once, and
        // letting go arms it again.
        if (!state.needShowDebugSwitch) {
            state.needShowDebugSwitch = true;
            state.needShowDebugGui = !state.needShowDebugGui;
            // Without this the same clicks would count as one lasting gesture until the oldest
            // left the window, and quick new clicks would prolong it.
            ResetClicks();
        }
    } else {
        state.needShowDebugSwitch = false;
    }
}

void CustomGUI::OnLateUpdate() {
    if (!CustomGuiState().needShowDebugGui) return;
    // A snapshot: a drawer may subscribe or leave while the others draw.
    const auto drawers = Snapshot();
    // Runs without the lock. A drawer added during the walk first draws in the next frame, and one
    // that leaves is still called in this one.
    for (const auto& drawer : *drawers) drawer.draw();
}

void CustomGUI::Describe(engine::TypeBuilder<CustomGUI>& type) {
    type.Name("Modules.General.CustomGUI").Base<engine::Script>();
    // The texts are registered apart from the C++ names, so renaming a member does not rename its
    // field.
    type.Field("clicksCount", &CustomGUI::clicksCount)
        .Field("secondsForClicks", &CustomGUI::secondsForClicks)
        .Field("clicksRectMinRelativePosition", &CustomGUI::clicksRectMinRelativePosition)
        .Field("clicksRectMaxRelativePosition", &CustomGUI::clicksRectMaxRelativePosition);
}

}  // namespace modules::general
