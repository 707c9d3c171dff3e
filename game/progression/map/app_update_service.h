#pragma once

#include <string>

#include "game/core/service.h"

namespace game {

class MapService;
class PrefsService;

// The first start of each application version: a player who has already reached a chapter gets every card and car
// that the chapter unlocks, also those that a new version has moved to an earlier chapter.
class AppUpdateService final : public Service {
public:
    static constexpr const char* AppVersion = "app_version";

    AppUpdateService(Contexts& contexts, PrefsService& prefsService, MapService& mapService);

    // Runs once per version: a stored version equal to the running one changes nothing.
    void UpdateIfNeeded();
    // The same with the running version given, for tests.
    void UpdateIfNeeded(const std::string& currentVersion);

private:
    PrefsService& prefsService_;
    MapService& mapService_;
};

}  // namespace game
