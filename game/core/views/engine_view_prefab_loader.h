#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/base/routine.h"
#include "game/core/views/view_service.h"
#include "game/types/template_folder.h"

namespace engine {
class Template;
}

namespace game {

// Finds the object templates of views by their path under "Prefabs/" and keeps every one it has loaded. Asked ahead
// of time, it loads templates over frames, one at a time and in the order asked, so that a race's first views come
// from memory.
class EngineViewPrefabLoader final : public IViewPreloader {
public:
    static constexpr int MaxRunningPreloadsCount = 1;
    static constexpr const char* PrefabsFolder = kTemplatesFolder.data();

    EngineViewPrefabLoader();
    ~EngineViewPrefabLoader() override;
    EngineViewPrefabLoader(const EngineViewPrefabLoader&) = delete;
    EngineViewPrefabLoader& operator=(const EngineViewPrefabLoader&) = delete;

    // The template at the path, loaded now unless already cached; null (logged) when there is none.
    const engine::Template* GetPrefab(const std::string& assetPath);
    void Preload(const std::string& assetPath) override;
    // Stops the preloads in flight and forgets those waiting; the loaded templates stay.
    void Clear() override;

    bool IsCached(const std::string& assetPath) const { return prefabsCache_.contains(assetPath); }
    std::size_t runningPreloadsCount() const { return runningPreloads_.size(); }
    std::size_t pendingPreloadsCount() const { return pendingPreloadPaths_.size(); }

private:
    engine::Routine PreloadCoroutine(std::string assetPath);
    void StartNextPending();
    static const engine::Template* Find(const std::string& fullPath);

    std::unordered_map<std::string, const engine::Template*> prefabsCache_;
    std::unordered_map<std::string, std::size_t> runningPreloads_;
    std::deque<std::string> pendingPreloadPaths_;
};

}  // namespace game
