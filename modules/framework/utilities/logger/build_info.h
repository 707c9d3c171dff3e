#pragma once

namespace modules::general {

// The build's switches. The debug switch is the game's own (--debug); user-acquisition and China builds are not
// made for the desktop, so those two are always off.
class BuildInfo {
public:
    static bool IsDebugBuild();
    static constexpr bool IsUaBuild() { return false; }
    static constexpr bool IsChinaBuild() { return false; }
};

}  // namespace modules::general
