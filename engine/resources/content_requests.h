#pragma once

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
    };
    struct FolderRequest {
        std::string folder;
        const TypeInfo* type;
        std::string requester;
    };
    struct KeyRequest {
        std::string kind;  // "sound", ...
        std::string key;
        std::string requester;
    };
    // Tells whether the content has a key of its kind, and if not, why.
    using KeyCheck = std::function<bool(Resources& resources, std::string_view key, std::string& reason)>;

    static void Address(std::string address, const TypeInfo& type, std::string requester);
    // A folder that the code loads every asset of a type from; the check reports it when it holds none.
    static void Folder(std::string folder, const TypeInfo& type, std::string requester);
    static void Key(std::string kind, std::string key, std::string requester);
    static void SetKeyCheck(std::string kind, KeyCheck check);

    static std::vector<AddressRequest> addresses();
    static std::vector<FolderRequest> folders();
    static std::vector<KeyRequest> keys();
    static const KeyCheck* FindKeyCheck(std::string_view kind);
};

}  // namespace engine
