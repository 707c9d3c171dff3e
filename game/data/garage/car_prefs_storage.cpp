/*
 * Reads and writes one car's unlocked, collected and new flags in the prefs, under a prefix joined
 * to the car's id, so a changed id starts with fresh flags.
 */
#include "game/data/garage/car_prefs_storage.h"

#include "game/core/prefs/prefs_service.h"

namespace game {

CarPrefsStorage::CarPrefsStorage(CarType car, std::string id, bool isUnlockedByDefault, bool collectedByDefault,
                                 PrefsService& prefsService)
    : car_(car),
      id_(std::move(id)),
      isUnlockedByDefault_(isUnlockedByDefault),
      collectedByDefault_(collectedByDefault),
      prefsService_(prefsService) {}

bool CarPrefsStorage::IsUnlocked() const {
    // The default wins over a stored value here, whereas in IsCollected it counts only while
    // nothing is stored.
    return isUnlockedByDefault_ || prefsService_.GetBool(CarIsUnlockedPrefix + id_, false);
}

void CarPrefsStorage::UnlockCar() { prefsService_.SetBool(CarIsUnlockedPrefix + id_, true); }

bool CarPrefsStorage::IsCollected() const {
    return prefsService_.GetBool(CarIsCollectedPrefix + id_, collectedByDefault_);
}

void CarPrefsStorage::CollectCar() { prefsService_.SetBool(CarIsCollectedPrefix + id_, true); }

// A car counts as new until SetIsNewInCollection stores false.
bool CarPrefsStorage::IsNewInCollection() const { return prefsService_.GetBool(NewCollectionPrefix + id_, true); }

void CarPrefsStorage::SetIsNewInCollection(bool value) { prefsService_.SetBool(NewCollectionPrefix + id_, value); }

}  // namespace game
