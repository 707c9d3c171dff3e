#pragma once

#include <memory>
#include <vector>

#include "desktop/launch_options.h"

namespace engine {
class AudioSystem;
class FrameLoop;
class Graphics;
class Input;
class PixelImage;
class TweenRunner;
class VirtualClock;
class World;
struct ApplicationInfo;
namespace ui {
class UiSystem;
}
namespace storage {
class SettingsStore;
struct SettingsOptions;
}  // namespace storage
namespace net {
class HttpClient;
}
}  // namespace engine

namespace desktop {

namespace standins {
class AdNetworkStandIn;
class DialogLayer;
struct LoggedEvent;
struct SentNotification;
}  // namespace standins

// How the game is run: in a window, in real time, until the player quits; or driven frame by frame on a virtual
// clock without a window, as fast as it can, drawing only when a picture is asked for.
enum class HostMode { Window, Driven };

// The running program: it puts the engine together in the order its parts need each other (saved progress first, so
// that a second copy of the game is refused before a window opens), runs the frame, and takes it apart in reverse.
class Host {
public:
    // Throws std::runtime_error with a message for the player when the game cannot start (the data folder is in use
    // or unusable, no content or content without a file it cannot start without, no video).
    Host(const LaunchOptions& options, HostMode mode);
    // The same, with the saved progress written as `storage` says (tests give it a disk that fails on demand).
    Host(const LaunchOptions& options, HostMode mode, const engine::storage::SettingsOptions& storage);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Window mode: frames until the player closes the window. Returns the exit code.
    int Run();
    // Driven mode: one frame of exactly `seconds` (1/60 s unless told).
    void StepFrame(double seconds = 1.0 / 60);
    // Driven mode: the game goes to the background, real time passes for that many seconds, and it comes back.
    void Background(double seconds);
    // Cuts the game off the network or brings it back, as losing and finding a connection does: every request fails
    // as offline and the device reports no network, then both come back.
    void SetNetworkCut(bool cut);
    // Driven mode: the window takes another size before the next frame, as when a player resizes it.
    void Resize(int width, int height);
    // Window mode: the frames shown so far. A frame whose picture is the last one's is not drawn or shown again.
    int presents() const;
    // Window mode: the next frame is drawn and shown whatever it holds, as when the window is uncovered.
    void RedrawNextFrame();
    // Whether the start is over for the player: something on screen would take a tap, and touches are not held back.
    bool startTakesInput() const;
    // Draws the current frame into memory at the window size and returns it.
    engine::PixelImage Shot();

    const engine::ApplicationInfo& application() const;
    engine::World& world();
    engine::FrameLoop& loop();
    engine::storage::SettingsStore& settings();
    engine::net::HttpClient& http();
    engine::TweenRunner& tweens();
    engine::Input& input();
    engine::AudioSystem& audio();
    engine::ui::UiSystem& ui();
    // What draws the frame: its draw list, and the drawer's figures of the last picture.
    engine::Graphics& graphics();
    // The device's own dialogs and toasts, one layer for the whole program.
    standins::DialogLayer& dialogs();
    // The analytics events the game logged since the last call, oldest first.
    std::vector<standins::LoggedEvent> TakeAnalyticsEvents();
    // The notifications the device was handed since the last call, oldest first.
    std::vector<standins::SentNotification> TakeSentNotifications();
    // The offline ad-mediation service, which the driver tells how to answer.
    standins::AdNetworkStandIn& ads();
    // The clock that driven mode runs on; none in window mode.
    engine::VirtualClock* virtualClock();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace desktop
