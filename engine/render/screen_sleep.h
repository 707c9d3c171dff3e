#pragma once

namespace engine {

// Whether the screen may dim and blank while nobody touches the input. The desktop's own setting decides, unless
// the game keeps the screen lit, as it does while a race runs and the player may only be watching.
class ScreenSleep {
public:
    virtual ~ScreenSleep() = default;
    // True holds the screen saver off; false gives the choice back to the desktop.
    virtual void KeepScreenAwake(bool awake) = 0;
};

}  // namespace engine
