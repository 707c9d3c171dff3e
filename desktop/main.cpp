// The game's program: reads the command line, starts the host and runs frames until the player quits. When the game
// cannot start (another copy holds the data folder, the content or the video is missing, a root file of the content
// is broken), it says why on standard error and, for a player who started it from a desktop, in a window.

#include <cstdio>
#include <exception>
#include <optional>
#include <variant>

#include "desktop/host.h"
#include "desktop/launch_options.h"
#include "engine/base/log.h"
#include "engine/render/video.h"

int main(int argc, char** argv) {
    auto parsed = desktop::ParseLaunchOptions(desktop::Program::Game, argc, argv);
    if (auto* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    const auto& options = std::get<desktop::LaunchOptions>(parsed);
    engine::log::SetDebugEnabled(options.debug);
    std::optional<desktop::Host> host;
    try {
        host.emplace(options, desktop::HostMode::Window);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brakkon: %s\n", error.what());
        engine::ShowMessageWindow("Brakkon cannot start", error.what());
        return 1;
    }
    try {
        return host->Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brakkon: %s\n", error.what());
        return 1;
    }
}
