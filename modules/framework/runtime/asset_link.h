#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class TypeInfo;
}  // namespace engine

namespace modules::general {

// The table of the build's asset identifiers: the file "guids" in the data root, one JSON object from each GUID to
// the file's path in the project. Read once per process, a failed attempt included.
class GUIDMapper {
public:
    // The project path of a GUID, or none (logged) when the table lacks it.
    static std::optional<std::string> GUIDToAssetPath(std::string_view guid);
    static void Parse();
    // Parses unless already parsed; the application calls it once at start.
    static void RuntimeInitialize() { Parse(); }
    // Forgets the table so that the next use reads the file again (tests).
    static void Reset();
};

// A fresh copy of a loaded resource: a template's copy in the scene, or a copy of any other asset's value.
struct AssetInstance {
    engine::Node* node = nullptr;
    std::shared_ptr<void> value;
    explicit operator bool() const { return node != nullptr || value != nullptr; }
};

// A handle to a loadable file of the build.
class Asset {
public:
    virtual ~Asset() = default;
    virtual bool IsLoaded() const = 0;
    virtual void Load() = 0;
    virtual void LoadAsync(const std::function<void()>& callback) = 0;
    virtual bool Unload() = 0;
};

// A reference to a content file that survives moving it: the file's GUID, resolved to its project path through the
// GUID table. A path under "Resources/" is a resource, loaded through the game's resources as the link's type; one
// under "StreamingAssets/" is a file beside the game, read whole.
class AssetLink : public Asset {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "Resources/";
    static constexpr std::string_view STREAMING_ASSETS_FOLDER = "StreamingAssets/";

    // A link by GUID; `type` is what a resource loads as (none: the link loads only streaming files).
    explicit AssetLink(std::string assetGUID, const engine::TypeInfo* type = nullptr);
    // A link straight to a project path.
    static AssetLink FromPath(std::string fullPath, const engine::TypeInfo* type = nullptr);
    // A link to a resource the game has loaded (as `type`); see SetAsset.
    AssetLink(const void* asset, const engine::TypeInfo& type);
    ~AssetLink() override { Unload(); }

    const std::string& FullPath() const;
    bool IsAssetExists() const { return !FullPath().empty(); }
    // File name without folder and extension.
    const std::string& Name() const;
    // The path after "Resources/" without its extension, or empty.
    const std::string& ResourcePath() const;
    // The data root joined with the path after "StreamingAssets/", or empty.
    const std::string& StreamingAssetPath() const;
    // "jar:file://" before the streaming path, as platform downloads ask for it.
    const std::string& CachedWWWStreamingAssetPath() const;
    bool IsResource() const { return !ResourcePath().empty(); }
    bool IsStreamingAsset() const { return !StreamingAssetPath().empty(); }

    bool IsLoaded() const override { return loadedAsset_ != nullptr || loadedWWW_.has_value(); }
    void Load() override;
    // Calls back once loaded; returns without calling when already loaded or when there is nothing to load.
    void LoadAsync(const std::function<void()>& callback) override;
    bool Unload() override;

    // Points the link at a loaded resource: by its GUID where the table has the resource's file, else by its path
    // under "Resources/". A resource the current content did not load leaves the link as it was.
    void SetAsset(const void* asset, const engine::TypeInfo& type);

    // The loaded resource (as the link's type), or none.
    const void* GetAsset();
    // A copy of the loaded resource; a template's copy goes under `parent` (the singletons' world when none).
    AssetInstance GetInstance(engine::Node* parent = nullptr);
    // The bytes of a streaming file, or none.
    const std::vector<std::uint8_t>* GetWWW();
    // The same, handed to the callback: at once when loaded, otherwise once LoadAsync has called back.
    void GetAssetAsync(const std::function<void(const void*)>& callback);
    void GetInstanceAsync(const std::function<void(AssetInstance)>& callback, engine::Node* parent = nullptr);
    void GetWWWAsync(const std::function<void(const std::vector<std::uint8_t>*)>& callback);

private:
    void ForgetPaths();

    std::string assetGUID_;
    const engine::TypeInfo* type_;
    mutable std::optional<std::string> fullPath_, name_, resourcePath_, streamingAssetPath_, wwwPath_;
    const void* loadedAsset_ = nullptr;
    std::optional<std::vector<std::uint8_t>> loadedWWW_;
};

// A handle to one resource by path, for code that has no GUID: a path without "Resources/" is a resource path as
// it stands.
class AssetResource : public Asset {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "Resources/";

    AssetResource(std::string path, const engine::TypeInfo& type);
    ~AssetResource() override { Unload(); }

    const std::string& FullPath() const { return fullPath_; }
    const std::string& Name() const { return name_; }
    const std::string& ResourcePath() const;
    bool IsLoaded() const override { return loadedAsset_ != nullptr; }
    void Load() override;
    void LoadAsync(const std::function<void()>& callback) override;
    bool Unload() override;
    const void* GetAsset();
    AssetInstance GetInstance(engine::Node* parent = nullptr);
    void GetAssetAsync(const std::function<void(const void*)>& callback);
    void GetInstanceAsync(const std::function<void(AssetInstance)>& callback, engine::Node* parent = nullptr);

private:
    std::string fullPath_, name_;
    const engine::TypeInfo& type_;
    mutable std::optional<std::string> resourcePath_;
    const void* loadedAsset_ = nullptr;
};

// A handle to one file beside the game by path: a path without "StreamingAssets/" is used as it stands.
class AssetStreaming : public Asset {
public:
    static constexpr std::string_view STREAMING_ASSETS_FOLDER = "StreamingAssets/";

    explicit AssetStreaming(std::string path);
    ~AssetStreaming() override { Unload(); }

    const std::string& FullPath() const { return fullPath_; }
    const std::string& Name() const { return name_; }
    const std::string& StreamingAssetPath() const;
    std::string CachedWWWStreamingAssetPath() const;
    bool IsLoaded() const override { return loadedWWW_.has_value(); }
    void Load() override;
    void LoadAsync(const std::function<void()>& callback) override;
    bool Unload() override;
    const std::vector<std::uint8_t>* GetWWW();
    void GetWWWAsync(const std::function<void(const std::vector<std::uint8_t>*)>& callback);

private:
    std::string fullPath_, name_;
    mutable std::optional<std::string> streamingAssetPath_;
    std::optional<std::vector<std::uint8_t>> loadedWWW_;
};

// Handles released strictly in order, each only once it has loaded.
class AssetQueue {
public:
    AssetQueue() = default;
    // Throws std::invalid_argument for a negative capacity.
    explicit AssetQueue(int capacity);

    std::size_t Count() const { return queue_.size(); }
    bool IsEmpty() const { return queue_.empty(); }
    bool IsReady() const { return !queue_.empty() && queue_.front()->IsLoaded(); }
    void Clear() { queue_.clear(); }
    void Enqueue(Asset* asset) { queue_.push_back(asset); }
    // The first handle when it is ready, otherwise none and the queue stays.
    Asset* Dequeue();

private:
    std::vector<Asset*> queue_;
};

}  // namespace modules::general
