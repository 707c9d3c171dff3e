#pragma once

#include <filesystem>
#include <optional>

namespace desktop {

// The folder of saved progress: the one given on the command line, else $XDG_DATA_HOME/brakkon, else
// ~/.local/share/brakkon. It is created on first start; throws std::runtime_error with the path when that fails.
std::filesystem::path PrepareDataFolder(const std::optional<std::filesystem::path>& requested);

// The folder of the game's content: the one given, else the one installed with the program (share/brakkon/content
// beside its bin folder), else the first `content` folder found beside the program or above it (the build tree sits
// inside the source tree).
std::filesystem::path FindContentFolder(const std::optional<std::filesystem::path>& requested);

// The index of addresses that the build writes beside the program for the content folder it ships with; none for any
// other content folder, whose index would not match.
std::optional<std::filesystem::path> ContentIndexFor(const std::filesystem::path& contentFolder);

}  // namespace desktop
