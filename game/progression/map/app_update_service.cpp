#include "game/progression/map/app_update_service.h"

#include <algorithm>

#include "game/core/prefs/prefs_service.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/map/map_data.h"
#include "game/progression/map/map_service.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/card_storage.h"
#include "modules/framework/runtime/target_settings.h"

namespace game {

AppUpdateService::AppUpdateService(Contexts& contexts, PrefsService& prefsService, MapService& mapService)
    : Service(contexts), prefsService_(prefsService), mapService_(mapService) {}

void AppUpdateService::UpdateIfNeeded() { UpdateIfNeeded(modules::general::TargetSettings::VersionName()); }

void AppUpdateService::UpdateIfNeeded(const std::string& currentVersion) {
    const std::optional<std::string> stored = prefsService_.GetString(AppVersion, std::nullopt);
    if (stored && !stored->empty() && *stored == currentVersion) return;

    // Without the map, cards or cars (the loader has named the missing file) the version stays unmigrated, so that
    // the unlocks run at the next start that has them.
    const MapData* map = Data::Map();
    const CardsData* cards = Data::Cards();
    const CarsData* cars = Data::Cars();
    if (!map || !cards || !cars) return;

    // A champion beaten in the current chapter counts as having reached the next one, and so does a chapter whose races
    // are all won before the map has shown the next: its boss has opened the next chapter's cards for a player who
    // played there, and a save from before a change of the acts would never be given them otherwise.
    const int chapter = std::max(mapService_.ChapterNumber() + (mapService_.ActualChapterChampionNumber() >= 1 ? 1 : 0),
                                 mapService_.ActualChapterNumber());
    for (const CardType card : CardsDataExtension::AllCardTypes()) {
        const int unlockChapter = map->GetCardUnlockChapter(card);
        CardPrefsStorage& storage = CardsProgress::GetPrefsStorage(card, prefsService_);
        if (unlockChapter >= 1 && chapter >= unlockChapter && !storage.IsUnlocked()) {
            storage.UnlockCard();
            storage.SetQuantity(storage.Quantity() + 1);
        }
    }
    for (const CarType car : cars->AllPlayerCars()) {
        const int unlockChapter = map->GetCarUnlockChapter(car);
        CarPrefsStorage& storage = CarsProgress::GetPrefsStorage(car, prefsService_);
        if (unlockChapter >= 1 && chapter >= unlockChapter && !storage.IsUnlocked()) storage.UnlockCar();
    }
    prefsService_.SetString(AppVersion, currentVersion);
}

}  // namespace game
