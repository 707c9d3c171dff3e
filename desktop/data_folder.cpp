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

std::filesystem::path FindContentFolder(const std::optional<std::filesystem::path>& requested) {
    if (requested) {
        if (!std::filesystem::is_directory(*requested)) {
            throw std::runtime_error("the content folder " + requested->string() + " does not exist");
        }
        return std::filesystem::absolute(*requested);
    }
    for (auto folder = ProgramFolder(); !folder.empty(); folder = folder.parent_path()) {
        if (std::filesystem::is_directory(folder / "content")) return folder / "content";
        if (folder == folder.root_path()) break;
    }
    throw std::runtime_error("no content folder found beside the program: give it with --content");
}

}  // namespace desktop
