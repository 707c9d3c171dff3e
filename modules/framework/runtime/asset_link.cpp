/*
 * Resolves assets named by GUID or by path and loads them, either as engine resources or as the
 * raw bytes of streaming files. A process-wide table, read once from a JSON file under a lock,
 * maps GUIDs to full paths; AssetLink derives its other paths from the full path on demand and
 * caches them. AssetResource and AssetStreaming do the same for a plain path, one for each kind of
 * asset. The getters load on first use, and the Async variants do their work before they return,
 * handing the result to a callback.
 */
#include "modules/framework/runtime/asset_link.h"

#include <chrono>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_info.h"
#include "modules/framework/json/json.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/framework/utilities/path_utils.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"

namespace modules::general {

namespace {

// The lock guards both the map and the flag. The transparent comparison lets the map be searched
// with a string_view without building a string.
struct Table {
    std::mutex lock;
    std::map<std::string, std::string, std::less<>> guidMap;
    bool isParse = false;
};

// A function-local static is built on first use, so links made during static initialisation in
// other units also find a constructed table.
Table& Guids() {
    static Table table;
    return table;
}

// Binary mode keeps the bytes as they are on disk, which raw assets need. A file that cannot be
// opened gives nullopt, while an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A copy of a loaded resource: templates are instantiated, other assets copied as their type allows.
AssetInstance Instantiate(const void* asset, const engine::TypeInfo& type, engine::Node* parent) {
    AssetInstance instance;
    if (!asset) return instance;
    if (type.DerivesFrom(engine::TypeOf<engine::Template>()) || &type == &engine::TypeOf<engine::Template>()) {
        // The world comes from the parent when there is one and otherwise from SingletonWorld; if
        // that has none, the returned instance stays empty.
        engine::World* world = parent ? &parent->world() : SingletonWorld::Get();
        if (world) instance.node = static_cast<const engine::Template*>(asset)->Instantiate(*world, parent);
    } else {
        instance.value = type.Clone(asset);
    }
    return instance;
}

bool IsTemplate(const engine::TypeInfo* type) {
    return type &&
           (type == &engine::TypeOf<engine::Template>() || type->DerivesFrom(engine::TypeOf<engine::Template>()));
}

}  // namespace

// The lock is held during the whole read, so a second thread waits and then finds the finished
// table instead of a half-filled one.
void GUIDMapper::Parse() {
    auto& table = Guids();
    const std::lock_guard lock(table.lock);
    if (table.isParse) return;
    // Set before the file is read, so a missing or broken file is reported once and not read again
    // at each lookup; only Reset allows another try.
    table.isParse = true;
    const std::string path = PathUtils::GetStreamingAssetsFile("guids");
    const auto start = std::chrono::steady_clock::now();
    const auto text = ReadFile(path);
    if (!text) {
        CustomDebug::LogError("GUIDMapper.Error can't find file : " + path);
        return;
    }
    try {
        if (auto map = compact_json::Json::Deserialize<std::map<std::string, std::string>>(*text)) {
            table.guidMap.insert(map->begin(), map->end());
        }
    } catch (const compact_json::JsonError& error) {
        // A broken table leaves every GUID unresolved rather than stopping the start.
        CustomDebug::LogError("GUIDMapper.Error can't parse file : " + path + " : " + error.what());
        return;
    }
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    CustomDebug::Log(
        fmt::format("GUIDMapper.Parse by : {:.10f} milliseconds for {}", milliseconds, table.guidMap.size()));
}

std::optional<std::string> GUIDMapper::GUIDToAssetPath(std::string_view guid) {
    // Parse takes the same non-recursive mutex, so it has to finish before the lock is taken
    // below. Calling it with the lock held would deadlock.
    Parse();
    auto& table = Guids();
    {
        const std::lock_guard lock(table.lock);
        if (const auto found = table.guidMap.find(guid); found != table.guidMap.end()) return found->second;
    }
    CustomDebug::Log("GUIDMapper.Log can't find path for Guid : " + std::string(guid));
    return std::nullopt;
}

// The next lookup reads the file again. Links that have already cached a full path keep it, as
// nothing here reaches them.
void GUIDMapper::Reset() {
    auto& table = Guids();
    const std::lock_guard lock(table.lock);
    table.guidMap.clear();
    table.isParse = false;
}

// Nothing is looked up yet: the GUID is resolved when a path is first asked for. The type may be
// null, and then a resource link loads nothing.
AssetLink::AssetLink(std::string assetGUID, const engine::TypeInfo* type)
    : assetGUID_(std::move(assetGUID)), type_(type) {}

AssetLink::AssetLink(const void* asset, const engine::TypeInfo& type) : type_(&type) { SetAsset(asset, type); }

// The other four are derived from the full path, so they have to be dropped together with it; one
// left behind would still describe the previous asset.
void AssetLink::ForgetPaths() {
    fullPath_.reset();
    name_.reset();
    resourcePath_.reset();
    streamingAssetPath_.reset();
    wwwPath_.reset();
}

// Points the link at an asset that is already loaded by searching the GUID table backwards, from
// path to GUID. Without an asset, current resources or an address for the asset, the link stays as
// it was.
void AssetLink::SetAsset(const void* asset, const engine::TypeInfo& type) {
    engine::Resources* resources = engine::Resources::Current();
    if (!asset || !resources) return;
    const auto address = resources->AddressOf(type, asset);
    if (!address) return;
    // Unload consults the type and paths of the old asset, so it has to run before they are
    // replaced.
    Unload();
    type_ = &type;
    assetGUID_.clear();
    ForgetPaths();
    GUIDMapper::Parse();
    {
        auto& table = Guids();
        const std::lock_guard lock(table.lock);
        for (const auto& [guid, path] : table.guidMap) {
            const auto at = path.find(RESOURCE_FOLDER);
            if (at == std::string::npos) continue;
            const std::string rest = path.substr(at + RESOURCE_FOLDER.size());
            const std::string cut = PathUtils::RemovePathExtension(rest);
            // Addresses are compared without the extension: the address ui/shop matches an entry
            // that continues with ui/shop.asset after the resource folder. If cutting the
            // extension leaves nothing, the uncut rest is compared. The first match in GUID order
            // is taken.
            if ((cut.empty() ? rest : cut) == *address) {
                assetGUID_ = guid;
                break;
            }
        }
    }
    // Without a GUID the path is put together from the folder and the address, so FullPath has no
    // need of the table and ResourcePath finds the folder it searches for.
    if (assetGUID_.empty()) fullPath_ = std::string(RESOURCE_FOLDER) + *address;
}

// The full path is filled in at once and the GUID left empty, so FullPath never consults the table
// for such a link.
AssetLink AssetLink::FromPath(std::string fullPath, const engine::TypeInfo* type) {
    AssetLink link({}, type);
    link.fullPath_ = std::move(fullPath);
    return link;
}

// A GUID that cannot be resolved is cached as an empty path, so the table is asked once per link
// until ForgetPaths. The returned reference refers to that cache and must not be kept beyond it.
const std::string& AssetLink::FullPath() const {
    if (!fullPath_) {
        fullPath_ = GUIDMapper::GUIDToAssetPath(assetGUID_).value_or(std::string());
    }
    return *fullPath_;
}

const std::string& AssetLink::Name() const {
    if (!name_) {
        std::string name = PathUtils::RemovePathExtension(FullPath());
        if (const auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
        name_ = std::move(name);
    }
    return *name_;
}

const std::string& AssetLink::ResourcePath() const {
    if (!resourcePath_) {
        const std::string& full = FullPath();
        const auto at = full.find(RESOURCE_FOLDER);
        // A path outside the resource folder gives an empty result here, whereas AssetResource
        // takes such a path as the address itself.
        resourcePath_ = at == std::string::npos ? std::string() : [&] {
            const std::string rest = full.substr(at + RESOURCE_FOLDER.size());
            const std::string cut = PathUtils::RemovePathExtension(rest);
            return cut.empty() ? rest : cut;
        }();
    }
    return *resourcePath_;
}

// The part after the streaming folder is joined to the data root, giving a path that ReadFile can
// open. A path without that folder gives an empty string.
const std::string& AssetLink::StreamingAssetPath() const {
    if (!streamingAssetPath_) {
        const std::string& full = FullPath();
        const auto at = full.find(STREAMING_ASSETS_FOLDER);
        streamingAssetPath_ = at == std::string::npos
                                  ? std::string()
                                  : PathUtils::AppendPathComponent(PathUtils::GetDataRoot(),
                                                                   full.substr(at + STREAMING_ASSETS_FOLDER.size()));
    }
    return *streamingAssetPath_;
}

const std::string& AssetLink::CachedWWWStreamingAssetPath() const {
    if (!wwwPath_) {
        // The file prefix goes on first and the jar prefix is applied to its result. An empty path
        // stays empty, so a prefix alone is not mistaken for a location.
        wwwPath_ = StreamingAssetPath().empty()
                       ? std::string()
                       : PathUtils::AppendWwwJarPrefix(PathUtils::AppendWwwFilePrefix(StreamingAssetPath()));
    }
    return *wwwPath_;
}

// Each branch clears what the other one fills, so a link does not hold an asset and bytes
// together. The resource test comes first and decides for a path that passes both. A link that
// passes neither is left unchanged.
void AssetLink::Load() {
    if (IsLoaded()) return;
    if (IsResource()) {
        loadedWWW_.reset();
        if (type_ && engine::Resources::Current()) {
            std::string reason;
            loadedAsset_ = engine::Resources::Current()->Find(ResourcePath(), *type_, reason);
        }
    } else if (IsStreamingAsset()) {
        loadedAsset_ = nullptr;
        if (const auto bytes = ReadFile(StreamingAssetPath())) {
            loadedWWW_.emplace(bytes->begin(), bytes->end());
        } else {
            CustomDebug::LogError("AssetLink Error WWW :: cannot read " + StreamingAssetPath());
        }
    }
}

void AssetLink::LoadAsync(const std::function<void()>& callback) {
    // The callback is reached only when a load is attempted, and then also after one that failed.
    // The Async getters therefore answer for a loaded link themselves before they come here.
    if (IsLoaded() || (!IsResource() && !IsStreamingAsset())) return;
    // Content and files beside the game are read on the main thread at once; the callback comes after.
    Load();
    if (callback) callback();
}

// The result tells whether the asset counts as released, not whether the link was emptied: for a
// loaded template it is false although the link drops its pointer.
bool AssetLink::Unload() {
    if (!IsLoaded()) return false;
    if (!IsResource() && !IsStreamingAsset()) return false;
    // A template, like a scene object's source, is not released; configuration assets stay with the resources for
    // the process. Either way the link lets go of what it held.
    const bool released = !(IsResource() && IsTemplate(type_));
    loadedAsset_ = nullptr;
    loadedWWW_.reset();
    return released;
}

// Gives null for a streaming link, whose contents come from GetWWW. The pointer is the shared
// asset; GetInstance makes a copy to change.
const void* AssetLink::GetAsset() {
    if (!IsLoaded()) Load();
    return loadedAsset_;
}

AssetInstance AssetLink::GetInstance(engine::Node* parent) {
    const void* asset = GetAsset();
    return asset && type_ ? Instantiate(asset, *type_, parent) : AssetInstance{};
}

// The pointer leads into the link's own storage and is valid until the bytes are unloaded or
// replaced.
const std::vector<std::uint8_t>* AssetLink::GetWWW() {
    if (!IsLoaded()) Load();
    return loadedWWW_ ? &*loadedWWW_ : nullptr;
}

void AssetLink::GetAssetAsync(const std::function<void(const void*)>& callback) {
    if (IsLoaded()) {
        if (callback) callback(loadedAsset_);
        return;
    }
    // Capturing this is sound because LoadAsync runs the callback before it returns. If loading
    // were ever deferred, the link would have to outlive it.
    LoadAsync([this, callback] {
        if (callback) callback(IsLoaded() ? loadedAsset_ : nullptr);
    });
}

void AssetLink::GetInstanceAsync(const std::function<void(AssetInstance)>& callback, engine::Node* parent) {
    GetAssetAsync([this, callback, parent](const void* asset) {
        if (callback) callback(asset && type_ ? Instantiate(asset, *type_, parent) : AssetInstance{});
    });
}

void AssetLink::GetWWWAsync(const std::function<void(const std::vector<std::uint8_t>*)>& callback) {
    if (IsLoaded()) {
        if (callback) callback(loadedWWW_ ? &*loadedWWW_ : nullptr);
        return;
    }
    LoadAsync([this, callback] {
        if (callback) callback(loadedWWW_ ? &*loadedWWW_ : nullptr);
    });
}

namespace {

std::string NameOfPath(const std::string& path) {
    std::string name = PathUtils::RemovePathExtension(path);
    // When cutting the extension leaves nothing, the whole path is used, so a non-empty path does
    // not lose its name this way.
    if (name.empty()) name = path;
    if (const auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    return name;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path, std::string_view message) {
    if (const auto text = ReadFile(path)) return std::vector<std::uint8_t>(text->begin(), text->end());
    CustomDebug::LogError(std::string(message) + "cannot read " + path);
    return std::nullopt;
}

}  // namespace

AssetResource::AssetResource(std::string path, const engine::TypeInfo& type) : type_(type) {
    if (path.empty()) return;
    // The name has to be taken before the path is moved from on the next line. An empty path
    // leaves both empty, and Load then does nothing.
    name_ = NameOfPath(path);
    fullPath_ = std::move(path);
}

// Accepts a full path or a bare address: without the resource folder in it, the whole path is
// used, so ui/shop stays ui/shop.
const std::string& AssetResource::ResourcePath() const {
    if (!resourcePath_) {
        const auto at = fullPath_.find(RESOURCE_FOLDER);
        const std::string rest = at == std::string::npos ? fullPath_ : fullPath_.substr(at + RESOURCE_FOLDER.size());
        const std::string cut = PathUtils::RemovePathExtension(rest);
        resourcePath_ = cut.empty() ? rest : cut;
    }
    return *resourcePath_;
}

void AssetResource::Load() {
    if (IsLoaded() || ResourcePath().empty() || !engine::Resources::Current()) return;
    std::string reason;
    loadedAsset_ = engine::Resources::Current()->Find(ResourcePath(), type_, reason);
}

void AssetResource::LoadAsync(const std::function<void()>& callback) {
    if (IsLoaded() || ResourcePath().empty()) return;
    Load();
    if (callback) callback();
}

// Drops only the pointer and leaves the asset to the resources. Unlike AssetLink, it returns true
// for templates too.
bool AssetResource::Unload() {
    if (!IsLoaded()) return false;
    loadedAsset_ = nullptr;
    return true;
}

const void* AssetResource::GetAsset() {
    if (!IsLoaded()) Load();
    return loadedAsset_;
}

AssetInstance AssetResource::GetInstance(engine::Node* parent) {
    const void* asset = GetAsset();
    // No null check is needed, as Instantiate returns an empty instance for a null asset.
    return Instantiate(asset, type_, parent);
}

void AssetResource::GetAssetAsync(const std::function<void(const void*)>& callback) {
    if (IsLoaded()) {
        if (callback) callback(loadedAsset_);
        return;
    }
    LoadAsync([this, callback] {
        if (callback) callback(loadedAsset_);
    });
}

void AssetResource::GetInstanceAsync(const std::function<void(AssetInstance)>& callback, engine::Node* parent) {
    GetAssetAsync([this, callback, parent](const void* asset) {
        if (callback) callback(Instantiate(asset, type_, parent));
    });
}

AssetStreaming::AssetStreaming(std::string path) {
    if (path.empty()) return;
    name_ = NameOfPath(path);
    fullPath_ = std::move(path);
}

// A path without the streaming folder is used unchanged, so a file elsewhere can be named
// directly; otherwise the rest is placed under the data root.
const std::string& AssetStreaming::StreamingAssetPath() const {
    if (!streamingAssetPath_) {
        const auto at = fullPath_.find(STREAMING_ASSETS_FOLDER);
        streamingAssetPath_ = at == std::string::npos ? fullPath_
                                                      : PathUtils::AppendPathComponent(
                                                            PathUtils::GetDataRoot(),
                                                            fullPath_.substr(at + STREAMING_ASSETS_FOLDER.size()));
    }
    return *streamingAssetPath_;
}

std::string AssetStreaming::CachedWWWStreamingAssetPath() const {
    if (StreamingAssetPath().empty()) return {};
    return PathUtils::AppendWwwJarPrefix(PathUtils::AppendWwwFilePrefix(StreamingAssetPath()));
}

void AssetStreaming::Load() {
    if (IsLoaded() || StreamingAssetPath().empty()) return;
    // A failed read is logged by ReadBytes and leaves the optional empty, which GetWWW reports as
    // null.
    loadedWWW_ = ReadBytes(StreamingAssetPath(), "AssetLink Error WWW :: ");
}

void AssetStreaming::LoadAsync(const std::function<void()>& callback) {
    if (IsLoaded() || StreamingAssetPath().empty()) return;
    Load();
    if (callback) callback();
}

bool AssetStreaming::Unload() {
    if (!IsLoaded()) return false;
    loadedWWW_.reset();
    return true;
}

const std::vector<std::uint8_t>* AssetStreaming::GetWWW() {
    if (!IsLoaded()) Load();
    return loadedWWW_ ? &*loadedWWW_ : nullptr;
}

void AssetStreaming::GetWWWAsync(const std::function<void(const std::vector<std::uint8_t>*)>& callback) {
    if (IsLoaded()) {
        // The dereference relies on IsLoaded being true only while the bytes are held.
        if (callback) callback(&*loadedWWW_);
        return;
    }
    LoadAsync([this, callback] {
        if (callback) callback(loadedWWW_ ? &*loadedWWW_ : nullptr);
    });
}

AssetQueue::AssetQueue(int capacity) {
    // Checked before the cast, since -1 as a std::size_t would be a huge reservation. Reserving
    // sets aside room only; the queue starts without elements.
    if (capacity < 0) throw std::invalid_argument("Non-negative number required. (Parameter 'capacity')");
    queue_.reserve(static_cast<std::size_t>(capacity));
}

// Takes assets in first-in order. IsReady must imply a non-empty queue, as front on an empty
// vector is undefined. Erasing the first element shifts the rest, so the cost grows with the
// length.
Asset* AssetQueue::Dequeue() {
    if (!IsReady()) return nullptr;
    Asset* first = queue_.front();
    queue_.erase(queue_.begin());
    return first;
}

}  // namespace modules::general
