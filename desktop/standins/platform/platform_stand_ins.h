#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Clock;
class Resources;
class World;
namespace net {
class HttpClient;
}
}  // namespace engine

namespace desktop::standins {

class DialogLayer;
class NativeLibraryStandIn;

// A notification that the device would have shown: its title, words and local time in the ISO form.
struct SentNotification {
    std::string title;
    std::string text;
    std::string fireTime;
};

struct PlatformStandInOptions {
    // Opens web pages in the desktop's browser; off under the driver and in tests, which only log the wish.
    bool openWebPages = false;
    // Where the store that outlives clearing the settings keeps its file; none leaves it unavailable.
    std::filesystem::path dataFolder{};
};

// Everything of the phone that the platform modules reach, put in place on the desktop for as long as this lives:
// the native library's table (its popups and toasts on the dialog layer), the device clock, the browser for web
// pages, the visibility that pausing the game reports, and the in-process answers of the true-time and geo services
// when the services file gives them no address.
class PlatformStandIns {
public:
    PlatformStandIns(engine::World& world, engine::Resources& resources, engine::net::HttpClient& http,
                     const engine::Clock& clock, PlatformStandInOptions options = {});
    ~PlatformStandIns();
    PlatformStandIns(const PlatformStandIns&) = delete;
    PlatformStandIns& operator=(const PlatformStandIns&) = delete;

    DialogLayer& dialogs();
    NativeLibraryStandIn& device();
    // The notifications handed to the device since the last call, oldest first.
    std::vector<SentNotification> TakeSentNotifications();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace desktop::standins
