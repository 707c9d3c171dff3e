#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/types/type_builder.h"
#include "game/data/serialized_scriptable_singleton.h"

namespace engine {
class Resources;
}  // namespace engine

namespace game {

class AssetPaths;
class ShellGenerationData;
class ShellGenerationReplaceData;
class ShellsUpgradeData;
class ShellsStorageData;
class CarsData;
class CardsData;
class RaritiesData;
class LocationsData;
class CarsMotionData;
class CameraData;
class AnnouncersData;
class CurrencyData;
class RankData;
class ScalesData;
class SlotsData;
class ChestsData;
class BotData;
class ShopData;
class TutorialData;
class SoundsData;
class NotificationMessagesData;
class GameNotificationsData;
class RateData;
class IntegerDynamicData;
class ButtonAnimationData;
class ShakesData;
class MissionsData;
class RewardScreenData;
class OffersData;
class FuelData;
class PerksData;
class MapData;
class DailyGiftsData;
class NumberPostfixNamesData;
class AdsData;
class SubscriptionData;
class AutoBattleData;
class MiniEventsData;
class ShopPriceTierData;

// The root of the game's tuning: one asset, "Data", naming where each of the designer's sub-assets lives. Code all
// over the game reaches its configuration through the static properties below; each loads its sub-asset on first use
// and keeps it for the process, so reading tuning in per-frame code costs a pointer test.
//
// Each property is defined beside the asset type it returns, in that family's library, so that a reader links the
// families it reads and this root knows none of them.
class Data : public SerializedScriptableSingleton<Data> {
public:
    static const AssetPaths* Assets();
    static const ShellGenerationData* ShellsGeneration();
    static const ShellGenerationReplaceData* ShellsReplaceGeneration();
    static const ShellsUpgradeData* ShellsUpgrade();
    static const ShellsStorageData* ShellsStorage();
    static const CarsData* Cars();
    static const CardsData* Cards();
    static const RaritiesData* Rarities();
    static const LocationsData* Locations();
    static const CarsMotionData* CarsMotion();
    static const CameraData* Camera();
    static const AnnouncersData* Announcers();
    static const CurrencyData* Currency();
    static const RankData* Rank();
    static const ScalesData* Scales();
    static const SlotsData* Slots();
    static const ChestsData* Chests();
    static const BotData* Bot();
    static const game::ShopData* ShopData();
    static const TutorialData* Tutorial();
    static const game::SoundsData* SoundsData();
    static const NotificationMessagesData* NotificationsData();
    static const game::GameNotificationsData* GameNotificationsData();
    static const game::RateData* RateData();
    static const IntegerDynamicData* IntegerDynamic();
    static const game::ButtonAnimationData* ButtonAnimationData();
    static const ShakesData* Shakes();
    static const MissionsData* Missions();
    static const RewardScreenData* RewardScreen();
    static const OffersData* Offers();
    static const FuelData* Fuel();
    static const PerksData* Perks();
    static const MapData* Map();
    static const DailyGiftsData* DailyGifts();
    static const NumberPostfixNamesData* PlayerAccountNameData();
    static const AdsData* Ads();
    static const SubscriptionData* Subscription();
    static const AutoBattleData* AutoBattle();
    static const game::MiniEventsData* MiniEventsData();
    static const ShopPriceTierData* PriceTierData();

    // Loads the asset of type T at a resource path, its file extension dropped; null when there is none.
    template <class T>
    static const T* Load(std::string_view resourcesPath) {
        return static_cast<const T*>(Load(resourcesPath, engine::TypeOf<T>()));
    }
    static const void* Load(std::string_view resourcesPath, const engine::TypeInfo& type);

    // Has the content check load the sub-asset that a path field names, as its property will, so that a root naming
    // a missing or mistyped asset is reported before a reader that relies on it meets nothing. Each family calls it
    // where it registers the sub-asset's type.
    template <class T>
    static void RequestSubAsset(std::string field, std::string Data::*path) {
        RequestSubAsset(std::move(field), path, engine::TypeOf<T>());
    }
    static void RequestSubAsset(std::string field, std::string Data::*path, const engine::TypeInfo& type);

    // A resource path without the extension of its last segment ("Data/Cards.asset" -> "Data/Cards").
    static std::string WithoutExtension(std::string_view resourcesPath);

    static void Describe(engine::TypeBuilder<Data>& type);

    // Where a property keeps its sub-asset. The resources it came from decide whether it is still live: content
    // installed anew (a test, a reload) empties every slot.
    struct CacheSlot {
        std::uint64_t resources = 0;  // the id of the resources it was loaded from
        const void* asset = nullptr;
    };

    // The sub-asset that a path field names, from its slot or loaded into it. For the family sources that define
    // the properties.
    template <class T>
    static const T* Cached(std::string Data::*path, CacheSlot& slot) {
        return static_cast<const T*>(Cached(path, slot, engine::TypeOf<T>()));
    }

    std::string assets;
    std::string shellsGeneration;
    std::string shellsGenerationReplace;
    std::string shellsUpgrade;
    std::string shellsStorage;
    std::string cars;
    std::string cards;
    std::string rarities;
    std::string locations;
    std::string carsMotion;
    std::string camera;
    std::string announcers;
    std::string currency;
    std::string rank;
    std::string scales;
    std::string slots;
    std::string chests;
    std::string bot;
    std::string shop;
    std::string tutorial;
    std::string sounds;
    std::string notifications;
    std::string gameNotifications;
    std::string rate;
    std::string integerDynamic;
    std::string buttonAnimation;
    std::string shakes;
    std::string missions;
    std::string rewardScreen;
    std::string offers;
    std::string fuel;
    std::string perks;
    std::string map;
    std::string dailyGifts;
    std::string playerAccountName;
    std::string ads;
    std::string subscription;
    std::string autoBattle;
    std::string miniEvents;
    std::string priceTier;

private:
    static const void* Cached(std::string Data::*path, CacheSlot& slot, const engine::TypeInfo& type);
};

}  // namespace game
