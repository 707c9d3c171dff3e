#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/render/video.h"

namespace desktop {

struct WindowSize {
    int width = 1280;
    int height = 720;

    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// What the player (or a developer) asked for on the command line. The driver takes the same options, less the window
// ones, plus a start time and a script.
struct LaunchOptions {
    std::optional<std::filesystem::path> dataFolder;
    std::optional<std::filesystem::path> contentFolder;
    std::optional<std::filesystem::path> servicesFile;
    std::optional<WindowSize> size;  // none: the size the window last had, or the default
    bool fullscreen = false;
    engine::RendererKind renderer = engine::RendererKind::OpenGl;
    std::optional<std::uint64_t> seed;
    bool debug = false;
    // Driver only: the true time at start, in Unix seconds, the script to read (standard input without one), and the
    // frames a second that it plays at (60 or 30), so that a replay shows whether the game is the same at either.
    std::optional<std::int64_t> startTime;
    std::optional<std::filesystem::path> script;
    int frameRate = 60;
    // Tools that listen to the game: its sound is mixed into memory on the virtual clock (driven mode only).
    bool recordSound = false;
};

enum class Program { Game, Driver };

// Reads the command line. Returns the options, or the exit code to stop with after --help or --version (0) or a
// mistake (2, with a message on standard error that names the flag and points to --help).
std::variant<LaunchOptions, int> ParseLaunchOptions(Program program, int argc, const char* const* argv);

}  // namespace desktop
