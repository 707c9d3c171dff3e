/*
 * Keeps a map of texts in memory and mirrors it to one JSON file. One Store serves the whole
 * process, and its lock is held for each read, change and folder switch. UseFolder must come first
 * to open the file and load its entries. Set and Remove change a copy of the map and pass it to
 * Commit, which replaces the map in memory only after the file has been written, while Get reads
 * memory alone.
 */
#include "modules/platform/storage/persistent_storage.h"

#include <map>
#include <mutex>
#include <optional>

#include "engine/storage/file_store.h"
#include "modules/framework/json/json.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::vessa::storage {
namespace {

using general::CustomDebug;
using Entries = std::map<std::string, std::string>;

// The lock guards both other members. An empty file means the store is unavailable, and entries is
// then empty too.
struct Store {
    std::mutex lock;
    std::optional<engine::storage::FileStore> file;
    Entries entries;
};

// The local static is built on first use, and the language makes that initialization thread-safe.
Store& TheStore() {
    static Store store;
    return store;
}

// Keeps two cases apart: no text at all is a valid empty store, while text that is not proper JSON
// gives nullopt, which makes Load set the file aside.
std::optional<Entries> Parse(const std::optional<std::string>& text) {
    if (!text) return Entries{};
    try {
        return general::compact_json::Json::Deserialize<Entries>(*text).value_or(Entries{});
    } catch (const general::compact_json::JsonError&) {
        return std::nullopt;
    }
}

// The entries of the file, or of its backup when the file cannot be read; a damaged file is set aside, never
// written over.
Entries Load(engine::storage::FileStore& file) {
    if (auto entries = Parse(file.Read())) return *entries;
    file.SetAsideDamaged();
    // Reads again after the damaged file was set aside. If this text cannot be parsed either, the
    // store starts empty.
    return Parse(file.Read()).value_or(Entries{});
}

const char* Result(bool result) { return result ? "True" : "False"; }

// Writes the entries with one changed; the change is kept only when the file took it.
bool Commit(Store& store, Entries changed) {
    // The caller must hold the store's lock, since both file and entries are used here.
    if (!store.file) return false;
    if (!store.file->Write(general::compact_json::Json::Serialize(changed))) return false;
    store.entries = std::move(changed);
    return true;
}

}  // namespace

void PersistentStorage::UseFolder(const std::filesystem::path& folder) {
    auto& store = TheStore();
    std::lock_guard guard(store.lock);
    // Dropped before the new folder is looked at, so an empty path leaves the store unavailable
    // and entries of an earlier folder never mix with those of the next.
    store.file.reset();
    store.entries.clear();
    if (folder.empty()) return;
    store.file.emplace(folder, std::string(SharedPreferencesFileName) + ".json");
    store.entries = Load(*store.file);
}

bool PersistentStorage::Set(const std::string& key, const std::string& value) {
    bool result = false;
    {
        auto& store = TheStore();
        std::lock_guard guard(store.lock);
        // Working on a copy leaves the entries in memory as they were if the write fails.
        Entries changed = store.entries;
        changed[key] = value;
        result = Commit(store, std::move(changed));
    }
    // The inner block has ended, so the lock is not held while logging.
    CustomDebug::Log(std::string("Persistent Storage: Set with result ") + Result(result) + " for key " + key +
                     " and value " + value);
    return result;
}

std::string PersistentStorage::Get(const std::string& key) {
    std::string value;
    {
        auto& store = TheStore();
        std::lock_guard guard(store.lock);
        if (auto found = store.entries.find(key); found != store.entries.end()) value = found->second;
    }
    CustomDebug::Log("Persistent Storage: Get " + value + " for key " + key);
    return value;
}

bool PersistentStorage::Remove(const std::string& key) {
    bool result = false;
    {
        auto& store = TheStore();
        std::lock_guard guard(store.lock);
        Entries changed = store.entries;
        // Erasing an absent key still rewrites the file, so a true result means the write
        // succeeded and not that the key was there.
        changed.erase(key);
        result = Commit(store, std::move(changed));
    }
    CustomDebug::Log(std::string("Persistent Storage: Remove with result ") + Result(result) + " for key " + key);
    return result;
}

}  // namespace modules::vessa::storage
