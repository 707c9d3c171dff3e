#pragma once

#include <filesystem>
#include <string>

namespace modules::vessa::storage {

// A small store of texts by key that outlives clearing the game's settings: the analytics module keeps the player's
// install id and date there. It is a file of its own in the data folder, written whole and atomically on every change,
// so that a kill at any moment leaves the state before or after it. Until the application gives it its folder it
// is not available: a write fails and a read gives the empty text.
class PersistentStorage {
public:
    static constexpr const char* SharedPreferencesFileName = "persistent_storage";

    // The data folder; an empty path makes the store unavailable again.
    static void UseFolder(const std::filesystem::path& folder);

    // False when the store is not available or the disk refused the write.
    static bool Set(const std::string& key, const std::string& value);
    // The empty text for a key never set.
    static std::string Get(const std::string& key);
    static bool Remove(const std::string& key);
};

}  // namespace modules::vessa::storage
