/*
 * Tells a cache of player progress when the resources or settings it was built from have changed,
 * and hands out the settings service.
 */
#include "game/garage/progress_cache.h"

#include <stdexcept>

#include "engine/resources/resources.h"
#include "game/core/services.h"

namespace game {

bool ProgressCacheKey::Renew(const PrefsService& prefs) {
    const engine::Resources* resources = engine::Resources::Current();
    const std::uint64_t id = resources ? resources->id() : 0;
    if (id == resources_ && &prefs == prefs_) return false;
    // Storing the new pair makes each change reported just once.
    resources_ = id;
    prefs_ = &prefs;
    return true;
}

PrefsService& GamePrefs() {
    PrefsService* prefs = Services::sharedInstance().prefsService();
    if (!prefs) throw std::logic_error("The player's progress is read before the settings service exists");
    return *prefs;
}

}  // namespace game
