/*
 * Keeps the player's flags for each car model as saved booleans under a prefix plus the car's id.
 * CarsProgress makes a model's record on first request and keeps it in a static map; the record
 * holds only the id, the defaults and the settings service, and its queries read the saved flags.
 * The map is emptied when its key is renewed, so a returned reference must not be kept beyond a
 * change of content or settings.
 */
#include "game/storage/car_prefs_storage.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/storage/progress_cache.h"

namespace game {

namespace {

// The car of a new player's first shell, which counts as owned before anything is saved.
std::optional<CarType> DefaultSlotCar() {
    const ShellsStorageData* shells = Data::ShellsStorage();
    // An empty result equals no car, so without this content no model counts as collected by
    // default.
    if (!shells) return std::nullopt;
    return shells->defaultSlot.shell.carType;
}

// The records of every model, made anew when the content or the settings change.
std::map<CarType, std::shared_ptr<CarPrefsStorage>>& Records(PrefsService& prefs) {
    static ProgressCacheKey key;
    static std::map<CarType, std::shared_ptr<CarPrefsStorage>> records;
    // Checked on every access, before the map is used: records hold defaults from the content and
    // a reference to the settings, and both go stale when those change.
    if (key.Renew(prefs)) records.clear();
    return records;
}

}  // namespace

CarPrefsStorage::CarPrefsStorage(CarType car, std::string id, bool isUnlockedByDefault, bool collectedByDefault,
                                 PrefsService& prefsService)
    : car_(car),
      id_(std::move(id)),
      isUnlockedByDefault_(isUnlockedByDefault),
      collectedByDefault_(collectedByDefault),
      prefsService_(prefsService) {}

bool CarPrefsStorage::IsUnlocked() const {
    // A default unlock wins outright, so even a saved false cannot lock such a car.
    return isUnlockedByDefault_ || ReadSavedFlag(prefsService_, CarIsUnlockedPrefix + id_, false, "Garage");
}

void CarPrefsStorage::UnlockCar() { prefsService_.SetBool(CarIsUnlockedPrefix + id_, true); }

bool CarPrefsStorage::IsCollected() const {
    // Here the default is only a fallback: a saved value, true or false, takes its place.
    return ReadSavedFlag(prefsService_, CarIsCollectedPrefix + id_, collectedByDefault_, "Garage");
}

void CarPrefsStorage::CollectCar() { prefsService_.SetBool(CarIsCollectedPrefix + id_, true); }

bool CarPrefsStorage::IsNewInCollection() const {
    // With nothing saved, a car counts as new until it is marked seen.
    return ReadSavedFlag(prefsService_, NewCollectionPrefix + id_, true, "Garage");
}

void CarPrefsStorage::SetIsNewInCollection(bool value) { prefsService_.SetBool(NewCollectionPrefix + id_, value); }

CarPrefsStorage& CarsProgress::GetPrefsStorage(CarType carType, PrefsService& prefs) {
    // Inserts an empty entry for a new model. If the content is missing and the throw below
    // happens, the entry stays empty and the next call tries again.
    auto& storage = Records(prefs)[carType];
    if (!storage) {
        const CarsData* cars = Data::Cars();
        if (!cars) throw std::logic_error("The player's cars are read before the content has the cars' tuning");
        const bool unlocked =
            std::ranges::find(cars->unlockedByDefaultCars, carType) != cars->unlockedByDefaultCars.end();
        storage = std::make_shared<CarPrefsStorage>(carType, cars->GetCarId(carType), unlocked,
                                                    DefaultSlotCar() == carType, prefs);
    }
    return *storage;
}

int CarsProgress::NewCollectionCarsCount(PrefsService& prefs) {
    return static_cast<int>(std::ranges::count_if(Data::Cars()->AllPlayerCars(), [&prefs](CarType car) {
        const CarPrefsStorage& storage = GetPrefsStorage(car, prefs);
        // New is the default even for cars never owned, so the collected test is what keeps those
        // out of the count.
        return storage.IsCollected() && storage.IsNewInCollection() && storage.IsUnlocked();
    }));
}

}  // namespace game
