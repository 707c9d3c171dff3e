#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/cards/card_data.h"
#include "game/storage/progress_cache.h"
#include "game/types/car_class_type.h"
#include "game/types/card_type.h"
#include "game/types/rarity_type.h"

namespace game {

class PrefsService;

// The player's progress with one card: its level (0 until the first copies come in), the copies held towards the
// next upgrade, and whether it is unlocked and marked new. Values are read once and then kept here; every change is
// written at once.
class CardPrefsStorage {
public:
    static constexpr const char* CardIsUnlockedPrefix = "card_is_unlocked_";

    // `isNewByDefault`: the cards of a new player's first loadout are not new to them.
    CardPrefsStorage(CardType cardType, std::string id, int maxLevel, bool isUnlockedByDefault,
                     bool isUnlockedAfterTutorial, bool isNewByDefault, PrefsService& prefsService);

    CardType cardType() const { return cardType_; }
    const std::string& id() const { return id_; }
    PrefsService& prefsService() const { return prefsService_; }

    int Level() const { return level_; }
    void SetLevel(int value);
    int Quantity() const { return quantity_; }
    // The first copies of a card not yet collected collect it.
    void SetQuantity(int value);
    bool IsNew() const { return isNew_; }
    void SetIsNew(bool value);
    bool IsNewInCollection() const;
    void SetIsNewInCollection(bool value);
    bool IsCollected() const { return level_ > 0; }
    // A card kept for after the tutorial opens once the main tutorial chain is complete.
    bool IsUnlocked() const;
    bool isUnlockedAfterTutorial() const { return isUnlockedAfterTutorial_; }
    void UnlockCard();

private:
    CardType cardType_;
    std::string id_;
    PrefsService& prefsService_;
    int maxLevel_;
    int level_;
    int quantity_;
    bool isNew_;
    bool isUnlocked_;
    bool isUnlockedAfterTutorial_;
};

// The upgrade rule of one card: how many copies and coins each level asks. Coins are the caller's to check and take.
class CardUpgradeStorage {
public:
    CardUpgradeStorage(CardPrefsStorage& prefsStorage, std::vector<CardUpgradeInfo> quantities, int maxLevel);

    int GetUpgradeQuantityFromLevel(int sourceLevel) const;
    int UpgradeQuantity() const;
    std::int64_t UpgradePrice() const;
    // Spends the copies and raises the level when the card has enough copies and room to grow.
    void TryUpgrade(const std::function<void()>& onSuccess = {});

private:
    const CardUpgradeInfo& StepOf(int level) const;

    CardPrefsStorage& prefsStorage_;
    std::vector<CardUpgradeInfo> quantities_;
    int maxLevel_;
};

// The player's progress with every card, over the cards' tuning: each card's record is made on first request, over
// the settings service given, and kept while the same content and settings serve the game.
class CardsProgress {
public:
    static CardPrefsStorage& GetPrefsStorage(CardType type, PrefsService& prefs);
    static CardUpgradeStorage& GetUpgradeStorage(CardType type, PrefsService& prefs);

    static std::vector<CardType> GetCollectedCards(PrefsService& prefs);
    static std::vector<CardType> GetCollectedCardsByRarity(RarityType rarity, PrefsService& prefs);
    static std::vector<CardType> GetCollectedCardsByClassCar(CarClassType carClass, PrefsService& prefs);
    static int GetNewCardsCount(PrefsService& prefs);
    // Opens cards that the campaign hands out: unlocks each that is still locked, and gives one copy of each that the
    // player holds none of. Answers the cards that are new to the player: those not collected before, in their order.
    static std::vector<CardType> UnlockCards(const std::vector<CardType>& cards, PrefsService& prefs);
    static int GetNewCollectionCardsCount(PrefsService& prefs);
    // Cards with room to grow and the copies for it; coins are not considered.
    static int GetCanBeUpgradedCardsCount(PrefsService& prefs);
    // Every card in the collection screen's order: unlocked before locked, collected before not, then by the map
    // chapter that unlocks it (the map data's GetCardUnlockChapter), ties in card order.
    static std::vector<CardType> GetCollectionOrderedCards(PrefsService& prefs,
                                                           const std::function<int(CardType)>& unlockChapter);
};

}  // namespace game
