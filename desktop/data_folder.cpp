#include "desktop/data_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace desktop {
namespace {

std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brakkon";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "brakkon";
    }
    throw std::runtime_error("neither XDG_DATA_HOME nor HOME is set: give the data folder with --data-dir");
}

std::filesystem::path ProgramFolder() {
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : program.parent_path();
}

// The game's own content and the index of its addresses that the build wrote for it.
struct ShippedContent {
    std::filesystem::path folder;
    std::filesystem::path index;
};

// Installed, the content lies in share/brakkon beside the program's bin folder; run from the build tree, which sits
// inside the source tree, it is the first `content` folder beside the program or above it, and the index lies
// beside the program.
std::optional<ShippedContent> FindShippedContent() {
    const auto program = ProgramFolder();
    const auto installed = program.parent_path() / "share" / "brakkon";
    if (std::filesystem::is_directory(installed / "content")) {
        return ShippedContent{installed / "content", installed / "content-index.json"};
    }
    for (auto folder = program; !folder.empty(); folder = folder.parent_path()) {
        if (std::filesystem::is_directory(folder / "content")) {
            return ShippedContent{folder / "content", program / "content-index.json"};
        }
        if (folder == folder.root_path()) break;
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path PrepareDataFolder(const std::optional<std::filesystem::path>& requested) {
    auto folder = requested.value_or(DefaultDataFolder());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        throw std::runtime_error("cannot create the data folder " + folder.string() + ": " + error.message());
    }
    return std::filesystem::absolute(folder);
}

std::optional<std::filesystem::path> ContentIndexFor(const std::filesystem::path& contentFolder) {
    const auto shipped = FindShippedContent();
    std::error_code error;
    if (!shipped || !std::filesystem::equivalent(shipped->folder, contentFolder, error)) return std::nullopt;
    return shipped->index;
}

std::filesystem::path FindContentFolder(const std::optional<std::filesystem::path>& requested) {
    if (requested) {
        if (!std::filesystem::is_directory(*requested)) {
            throw std::runtime_error("the content folder " + requested->string() + " does not exist");
        }
        return std::filesystem::absolute(*requested);
    }
    if (auto shipped = FindShippedContent()) return shipped->folder;
    throw std::runtime_error("no content folder found beside the program: give it with --content");
}

}  // namespace desktop
