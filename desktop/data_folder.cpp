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

// The first `content` folder beside the program or above it: the build tree sits inside the source tree.
std::optional<std::filesystem::path> ShippedContentFolder() {
    for (auto folder = ProgramFolder(); !folder.empty(); folder = folder.parent_path()) {
        if (std::filesystem::is_directory(folder / "content")) return folder / "content";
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
    const auto shipped = ShippedContentFolder();
    std::error_code error;
    if (!shipped || !std::filesystem::equivalent(*shipped, contentFolder, error)) return std::nullopt;
    return ProgramFolder() / "content-index.json";
}

std::filesystem::path FindContentFolder(const std::optional<std::filesystem::path>& requested) {
    if (requested) {
        if (!std::filesystem::is_directory(*requested)) {
            throw std::runtime_error("the content folder " + requested->string() + " does not exist");
        }
        return std::filesystem::absolute(*requested);
    }
    if (auto shipped = ShippedContentFolder()) return *shipped;
    throw std::runtime_error("no content folder found beside the program: give it with --content");
}

}  // namespace desktop
