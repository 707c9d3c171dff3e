/*
 * Turns the command line of either the game or the driver into a LaunchOptions, or into an exit
 * code when the program should stop at once. Which options exist depends on the program. CLI11
 * fills the numbers and flags in place, while paths, size and renderer land in local strings first
 * and are checked or copied over after the parse.
 */
#include "desktop/launch_options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

#include "desktop/application.h"

namespace desktop {
namespace {

// The whole text must match, so "1280x720" gives {1280, 720} while "5x720" and "1280x720p" are
// refused. At most five digits a side keeps std::stoi from overflowing. The error thrown is a
// CLI::ParseError, so it must be raised inside the caller's try block.
WindowSize ParseSize(const std::string& text) {
    static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, such as 1280x720");
    return {std::stoi(match[1]), std::stoi(match[2])};
}

}  // namespace

std::variant<LaunchOptions, int> ParseLaunchOptions(Program program, int argc, const char* const* argv) {
    const bool driver = program == Program::Driver;
    CLI::App app(driver ? "Runs Brakkon on a virtual clock from a script of commands, for development and tests."
                        : "Brakkon: car-combat racing.",
                 driver ? "brakkon-drive" : "brakkon");
    app.set_version_flag("--version", std::string(kApplicationName) + " " + std::string(ApplicationVersion()));

    LaunchOptions options;
    // CLI11 keeps references to these until it parses, so they must outlive app.parse. Empty means
    // the option was not given.
    std::string dataFolder, contentFolder, servicesFile, size, script, renderer;
    app.add_option("--data-dir", dataFolder,
                   driver ? "Folder of saved progress (default: a fresh temporary folder)"
                          : "Folder of saved progress (default: $XDG_DATA_HOME/brakkon)");
    app.add_option("--content", contentFolder, "Folder of the game's content (default: the one shipped with it)");
    app.add_option("--services", servicesFile, "JSON file with the addresses of outside services");
    app.add_option("--size", size,
                   driver ? "Picture size, such as 1280x720 (default: 1280x720)"
                          : "Window size, such as 1280x720 (default: the size it had when last closed)");
    app.add_option("--seed", options.seed, "Seed of the game's randomness");
    app.add_flag("--debug", options.debug, "Debug logging, several touches at once and the developer menu (F1)");
    // An option registered for one program is unknown to the other: --fullscreen given to the
    // driver ends as a mistake with code 2.
    if (driver) {
        app.add_option("--time", options.startTime, "True time at start, in Unix seconds");
        app.add_option("--frame-rate", options.frameRate, "Frames a second the game is played at: 60 (default) or 30")
            ->check(CLI::IsMember({30, 60}));
        app.add_option("script", script, "Script of commands (default: standard input)");
    } else {
        app.add_flag("--fullscreen", options.fullscreen, "Start in full screen (F11 toggles it, and it is remembered)");
        app.add_option("--renderer", renderer, "Renderer: opengl (default) or software")->type_name("opengl|software");
    }

    try {
        app.parse(argc, argv);
        if (!size.empty()) options.size = ParseSize(size);
        if (!renderer.empty() && !engine::ParseRendererKind(renderer, options.renderer)) {
            throw CLI::ValidationError("--renderer", "expected opengl or software, not " + renderer);
        }
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "%s: %s\nRun with --help to see the options.\n", app.get_name().c_str(), error.what());
        return 2;
    }
    // An empty value, as in --data-dir "", leaves the optional unset, just as if the option were
    // absent.
    if (!dataFolder.empty()) options.dataFolder = dataFolder;
    if (!contentFolder.empty()) options.contentFolder = contentFolder;
    if (!servicesFile.empty()) options.servicesFile = servicesFile;
    if (!script.empty()) options.script = script;
    return options;
}

}  // namespace desktop
