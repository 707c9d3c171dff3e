#include "game/core/views/engine_view_prefab_loader.h"

#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "modules/framework/utilities/async_operation_extension.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace game {

using modules::general::AsyncOperationExtension;
using modules::general::CustomDebug;

EngineViewPrefabLoader::EngineViewPrefabLoader() {
    constexpr std::size_t InitialCapacity = 50;
    prefabsCache_.reserve(InitialCapacity);
    runningPreloads_.reserve(InitialCapacity);
}

EngineViewPrefabLoader::~EngineViewPrefabLoader() { Clear(); }

const engine::Template* EngineViewPrefabLoader::Find(const std::string& fullPath) {
    engine::Resources* resources = engine::Resources::Current();
    if (!resources) return nullptr;
    std::string reason;
    return static_cast<const engine::Template*>(resources->Find(fullPath, engine::TypeOf<engine::Template>(), reason));
}

const engine::Template* EngineViewPrefabLoader::GetPrefab(const std::string& assetPath) {
    if (auto cached = prefabsCache_.find(assetPath); cached != prefabsCache_.end()) return cached->second;
    // A synchronous load overtakes a preload of the same path; the queue goes on as if that preload had finished.
    if (auto running = runningPreloads_.find(assetPath); running != runningPreloads_.end()) {
        AsyncOperationExtension::StopCoroutine(running->second);
        runningPreloads_.erase(running);
        StartNextPending();
    }
    const std::string fullPath = PrefabsFolder + assetPath;
    const engine::Template* prefab = Find(fullPath);
    if (!prefab) {
        CustomDebug::LogError("Missing prefab (sync) at the path " + fullPath);
        return nullptr;
    }
    prefabsCache_[assetPath] = prefab;
    return prefab;
}

void EngineViewPrefabLoader::Preload(const std::string& assetPath) {
    if (prefabsCache_.contains(assetPath) || runningPreloads_.contains(assetPath)) return;
    for (const auto& pending : pendingPreloadPaths_) {
        if (pending == assetPath) return;
    }
    if (runningPreloads_.size() >= static_cast<std::size_t>(MaxRunningPreloadsCount)) {
        pendingPreloadPaths_.push_back(assetPath);
        return;
    }
    // Recorded before the routine starts: it runs to its first wait at once and looks itself up when it ends.
    runningPreloads_[assetPath] = 0;
    auto started = AsyncOperationExtension::StartCoroutine(PreloadCoroutine(assetPath));
    if (!started) {
        runningPreloads_.erase(assetPath);
        CustomDebug::LogError("No routine runner to preload " + std::string(PrefabsFolder) + assetPath);
        return;
    }
    if (auto running = runningPreloads_.find(assetPath); running != runningPreloads_.end()) running->second = *started;
}

engine::Routine EngineViewPrefabLoader::PreloadCoroutine(std::string assetPath) {
    const std::string fullPath = PrefabsFolder + assetPath;
    // Content is read on the main thread; a preload spreads the reading of one template over its own frame, so a
    // preload never completes in the frame it was asked for.
    co_await engine::NextFrame{};
    const engine::Template* prefab = Find(fullPath);
    if (prefab) {
        prefab->Preload();
        prefabsCache_[assetPath] = prefab;
    } else {
        CustomDebug::LogError("Missing prefab (async) at the path " + fullPath);
    }
    runningPreloads_.erase(assetPath);
    StartNextPending();
}

void EngineViewPrefabLoader::StartNextPending() {
    if (pendingPreloadPaths_.empty()) return;
    std::string next = std::move(pendingPreloadPaths_.front());
    pendingPreloadPaths_.pop_front();
    Preload(next);
}

void EngineViewPrefabLoader::Clear() {
    for (const auto& [path, routine] : runningPreloads_) AsyncOperationExtension::StopCoroutine(routine);
    runningPreloads_.clear();
    pendingPreloadPaths_.clear();
}

}  // namespace game
