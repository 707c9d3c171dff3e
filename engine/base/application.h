#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Who the running program is and where it keeps things: set once by the desktop host at start and handed to whatever
// needs it (the store builds product identifiers from the identifier; saved progress lives in the data folder).
struct ApplicationInfo {
    std::string identifier;
    std::string name;
    std::string version;
    std::filesystem::path dataFolder;
    std::filesystem::path contentFolder;
    std::uint64_t seed = 0;
    bool debug = false;
};

}  // namespace engine
