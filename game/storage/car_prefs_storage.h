#pragma once

#include <string>

#include "game/types/car_type.h"

namespace game {

class PrefsService;

// The player's flags of one car model: whether it may be offered, whether it was ever owned, and whether the
// collection marks it new. Each query reads the settings, so it always shows the latest state.
class CarPrefsStorage {
public:
    static constexpr const char* CarIsUnlockedPrefix = "car_is_unlocked_";
    static constexpr const char* CarIsCollectedPrefix = "car_is_collected_";
    static constexpr const char* NewCollectionPrefix = "new_collection_";

    // `collectedByDefault`: the car of a new player's first shell counts as owned before anything is saved.
    CarPrefsStorage(CarType car, std::string id, bool isUnlockedByDefault, bool collectedByDefault,
                    PrefsService& prefsService);

    CarType Car() const { return car_; }
    const std::string& id() const { return id_; }

    bool IsUnlocked() const;
    void UnlockCar();
    bool IsCollected() const;
    void CollectCar();
    bool IsNewInCollection() const;
    void SetIsNewInCollection(bool value);
    PrefsService& prefsService() const { return prefsService_; }

private:
    CarType car_;
    std::string id_;
    bool isUnlockedByDefault_;
    bool collectedByDefault_;
    PrefsService& prefsService_;
};

// The player's flags of every car model, over the cars' tuning: each model's record is made on first request, over the
// settings service given, and kept while the same content and settings serve the game.
class CarsProgress {
public:
    static CarPrefsStorage& GetPrefsStorage(CarType carType, PrefsService& prefs);
    // Owned models still marked new in the collection.
    static int NewCollectionCarsCount(PrefsService& prefs);
};

}  // namespace game
