#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "engine/resources/content_value.h"
#include "engine/resources/resources.h"

namespace tools {

// What the content check found in one content folder, and the index of its addresses.
struct ContentCheckResult {
    std::vector<engine::ContentProblem> problems;
    std::vector<engine::Resources::IndexEntry> index;
    std::size_t assets = 0;
    std::size_t templates = 0;
    std::size_t images = 0;
};

// Loads every resource of a content folder, makes a copy of every template (its scripts are never woken), looks up
// every address and key that the code registered as asked for, and reads every SVG for what the rasteriser would
// not draw. Only the types registered before the call are known. With indexOnly it just lists the addresses.
ContentCheckResult CheckContentFolder(const std::filesystem::path& root, bool indexOnly = false);

}  // namespace tools
