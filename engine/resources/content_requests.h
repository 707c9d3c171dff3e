#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;
class TypeInfo;

// What the code can ask the content for without the content naming it: addresses that code forms (asset-path
// tables, fixed resource paths) and keys it plays or shows (sound keys). Code registers each once at start; the
// content check looks every one up, so that a missing one is found before a player meets it.
class ContentRequests {
public:
    struct AddressRequest {
        std::string address;
        const TypeInfo* type;
        std::string requester;
        std::uint64_t content;   // the id of the resources whose reading made it; 0 for the code's own
        bool essential = false;  // the game cannot start without it
    };
    struct FolderRequest {
        std::string folder;
        const TypeInfo* type;
        std::string requester;
        std::uint64_t content;
    };
    struct KeyRequest {
        std::string kind;  // "sound", ...
        std::string key;
        std::string requester;
        std::uint64_t content;
    };
    // Tells whether the content has a key of its kind, and if not, why.
    using KeyCheck = std::function<bool(Resources& resources, std::string_view key, std::string& reason)>;

    static void Address(std::string address, const TypeInfo& type, std::string requester);
    // A configuration asset that the game cannot start without (its tuning's root, its list of module services): a
    // start refuses content that lacks it or breaks a rule of its type (Resources::BrokenEssential).
    static void Essential(std::string address, const TypeInfo& type, std::string requester);
    // A folder that the code loads every asset of a type from; the check reports it when it holds none.
    static void Folder(std::string folder, const TypeInfo& type, std::string requester);
    // A folder of configuration that code all over the game reads without testing what it gets (the tuning below
    // "Data"): a start refuses content in which any file below it is unreadable, of no known type, or read with a
    // problem (Resources::BrokenEssential), so that no reader meets an absent or half-read asset in play.
    static void EssentialFolder(std::string folder);
    static void Key(std::string kind, std::string key, std::string requester);
    static void SetKeyCheck(std::string kind, KeyCheck check);

    // The type rules of content request keys as it is read. Such a request belongs to the resources being read, so
    // that a check of one content folder does not meet what another asked for. Main thread only, like reading.
    class Reading {
    public:
        explicit Reading(std::uint64_t resources);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        std::uint64_t outer_;
    };

    // The code's own requests and those made while the resources with this id were read.
    static std::vector<AddressRequest> addresses(std::uint64_t resources);
    static std::vector<FolderRequest> folders(std::uint64_t resources);
    static std::vector<std::string> essentialFolders(std::uint64_t resources);
    static std::vector<KeyRequest> keys(std::uint64_t resources);
    static const KeyCheck* FindKeyCheck(std::string_view kind);
};

}  // namespace engine
