#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"

namespace engine {
class Input;
}

namespace modules::general {

// The developer's overlay switch: in a debug game a gesture turns the overlay on and off (four fingers on a phone, a
// quick run of clicks in a corner of the screen anywhere, or F2 on the desktop), and while it is on the overlay's
// drawers run once a frame. A game that is not in debug removes it as soon as it is made.
class CustomGUI final : public SingletonBehaviour<CustomGUI> {
public:
    // Where the switch reads the player's presses and the screen's size in pixels; the application sets it once.
    static void UseDevices(const engine::Input* input, std::function<engine::Vec2()> screenPixels);

    // Drawers of the overlay. Any thread may subscribe or leave, also while the overlay draws.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription() { Reset(); }
        void Reset();

    private:
        friend class CustomGUI;
        explicit Subscription(std::uint64_t id) : id_(id) {}
        std::uint64_t id_ = 0;
    };
    [[nodiscard]] static Subscription OnDebugGUI(std::function<void()> drawer);

    static bool needShowDebugGui();
    static void SetNeedShowDebugGui(bool show);
    // A phone or a tablet (never, on the desktop).
    static bool IsDevicePlatform();
    static bool IsSimultaneousTouchesSwitchAvailable() { return IsDevicePlatform(); }
    // The engine's input tells no mouse button but the first apart, so the right-button switch has nothing to read.
    static bool IsRightMouseButtonSwitchAvailable() { return false; }
    static bool IsMultipleClicksSwitchAvailable() { return true; }

    int clicksCount = 5;
    float secondsForClicks = 2;
    // The click area as fractions of the screen's width and height, lower-left and upper-right.
    engine::Vec2 clicksRectMinRelativePosition{0, 0};
    engine::Vec2 clicksRectMaxRelativePosition{0, 0};

    // Makes old clicks unable to complete the gesture.
    void ResetClicks();
    // Records a new press inside the click area.
    void CheckClicksCount();
    bool IsClickInClicksRect(engine::Vec2 position) const;

    static void Describe(engine::TypeBuilder<CustomGUI>& type);

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    bool MultipleClicksSwitch() const;
    bool SwitchGesture() const;
    double Now() const;

    std::vector<float> clickTimes_;
    int clickTimesIndex_ = 0;
};

}  // namespace modules::general
