/*
 * Loads the build information from a JSON file on first use and keeps it in a mutex-guarded cache
 * that key lookups read from. Resetting destroys the cached map, so a reference obtained earlier
 * must not be used afterwards.
 */
#include "modules/framework/utilities/logger/build_info.h"

#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "modules/framework/json/json.h"

namespace modules::general {
namespace {

std::map<std::string, std::string> ReadBuildInfo() {
    const engine::Resources* resources = engine::Resources::Current();
    // The empty map returned here is cached like any other result, so the file is not tried again
    // until Reset.
    if (!resources) return {};
    std::ifstream file(resources->root() / (std::string(BuildInfo::BuildInfoFileResourcePath) + ".json"));
    if (!file) return {};
    std::stringstream text;
    text << file.rdbuf();
    return compact_json::Json::Deserialize<std::map<std::string, std::string>>(text.str())
        .value_or(std::map<std::string, std::string>{});
}

struct ReadOnce {
    std::mutex lock;
    // No value means not read yet, which differs from a map that was read and is empty.
    std::optional<std::map<std::string, std::string>> dictionary;
};
ReadOnce& Cache() {
    static ReadOnce cache;
    return cache;
}

}  // namespace

bool BuildInfo::IsDebugBuild() { return engine::log::DebugEnabled(); }

const std::map<std::string, std::string>& BuildInfo::BuildInfoDictionary() {
    auto& cache = Cache();
    std::lock_guard guard(cache.lock);
    // Reading under the lock makes concurrent first callers wait for one read. If the read throws,
    // nothing is stored and the next call tries again.
    if (!cache.dictionary) cache.dictionary = ReadBuildInfo();
    return *cache.dictionary;
}

void BuildInfo::Reset() {
    std::lock_guard guard(Cache().lock);
    Cache().dictionary.reset();
}

std::string BuildInfo::GetInfoByKey(std::string_view key) {
    const auto& dictionary = BuildInfoDictionary();
    // The map's default comparison takes only std::string keys, hence the copy.
    const auto found = dictionary.find(std::string(key));
    return found == dictionary.end() ? std::string() : found->second;
}

}  // namespace modules::general
