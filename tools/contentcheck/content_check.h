#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/resources/content_value.h"
#include "engine/resources/resources.h"

namespace tools {

// An address that the code can ask for and that the content lacks until the work of an issue brings it, with that
// issue's word ("race", "shop").
struct PendingAddress {
    std::string issue;
    std::string address;
};

// The addresses of the shipped content that are still to come: the check does not count them missing.
const std::vector<PendingAddress>& PendingAddresses();

// What the content check found in one content folder, and the index of its addresses.
struct ContentCheckResult {
    std::vector<engine::ContentProblem> problems;
    std::vector<PendingAddress> pending;  // asked for, missing and still to come
    std::vector<engine::Resources::IndexEntry> index;
    // The files below the essential folders, when the start's check found every one of them sound; none otherwise.
    std::vector<engine::Resources::FileDigest> sound;
    std::size_t assets = 0;
    std::size_t templates = 0;
    std::size_t images = 0;
};

// Loads every resource of a content folder, makes a copy of every template (its scripts are never woken), looks up
// every address and key that the code registered as asked for, and reads every SVG for what the rasteriser would
// not draw. Only the types registered before the call are known. An address that is asked for, missing and pending
// is not a problem; one that is pending and there, or pending and asked for by nothing, is. With indexOnly it just
// lists the addresses and runs the start's check.
ContentCheckResult CheckContentFolder(const std::filesystem::path& root, bool indexOnly = false,
                                      std::span<const PendingAddress> pending = {});

}  // namespace tools
