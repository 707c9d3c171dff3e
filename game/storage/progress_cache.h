#pragma once

#include <cstdint>

namespace game {

class PrefsService;

// Tells the garage's records of the player's progress when to be made anew. They are made on first request from the
// content's tuning over one settings service, and kept while both serve the game: content installed anew (a test, a
// reload) or another settings service starts them afresh.
class ProgressCacheKey {
public:
    // True when the records kept so far were made for other content or settings; the key then names these.
    bool Renew(const PrefsService& prefs);

private:
    std::uint64_t resources_ = 0;
    const PrefsService* prefs_ = nullptr;
};

}  // namespace game
