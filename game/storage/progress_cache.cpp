/*
 * Compares the content's id, 0 while no resources are current, and the settings service's address
 * with those of the last renewal.
 */
#include "game/storage/progress_cache.h"

#include "engine/resources/resources.h"

namespace game {

bool ProgressCacheKey::Renew(const PrefsService& prefs) {
    const engine::Resources* resources = engine::Resources::Current();
    const std::uint64_t id = resources ? resources->id() : 0;
    if (id == resources_ && &prefs == prefs_) return false;
    resources_ = id;
    prefs_ = &prefs;
    return true;
}

}  // namespace game
