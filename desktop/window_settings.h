#pragma once

#include <filesystem>
#include <optional>

#include "desktop/launch_options.h"
#include "engine/render/window.h"

namespace desktop {

// How the player last left the game's window: its size and its place on the desktop when not in full screen, and
// whether it was in full screen. It is kept in a file of its own in the data folder, beside the saved progress, so
// that resetting the progress leaves it alone.
struct WindowSettings {
    WindowSize size;
    std::optional<engine::ScreenPoint> place;  // none before the window was first left somewhere: it opens centred
    bool fullscreen = false;

    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

class WindowSettingsFile {
public:
    static constexpr const char* kName = "window.json";

    explicit WindowSettingsFile(const std::filesystem::path& dataFolder) : folder_(dataFolder) {}

    // The settings last written; none on a first start, or when the file is unreadable or holds a size no window can
    // have (which is logged as a warning, and the game opens as on a first start).
    std::optional<WindowSettings> Read() const;
    // False, with the reason logged, when the disk refuses.
    bool Write(const WindowSettings& settings) const;

    // The window this start opens with: what the command line asks, else what was remembered, else the default. The
    // place is the one remembered whatever the size.
    WindowSettings StartingWindow(const LaunchOptions& options) const;

private:
    std::filesystem::path folder_;
};

}  // namespace desktop
