// The game's program: reads the command line, starts the host and runs frames until the player quits.

#include <cstdio>
#include <exception>
#include <variant>

#include "desktop/host.h"
#include "desktop/launch_options.h"
#include "engine/base/log.h"

int main(int argc, char** argv) {
    auto parsed = desktop::ParseLaunchOptions(desktop::Program::Game, argc, argv);
    if (auto* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    const auto& options = std::get<desktop::LaunchOptions>(parsed);
    engine::log::SetDebugEnabled(options.debug);
    try {
        desktop::Host host(options, desktop::HostMode::Window);
        return host.Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brakkon: %s\n", error.what());
        return 1;
    }
}
