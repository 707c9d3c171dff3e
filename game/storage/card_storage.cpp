/*
 * Holds the player's progress with each card and the rules for upgrading it. CardPrefsStorage
 * loads level, quantity and flags once, then keeps memory and settings in step through its
 * setters. CardUpgradeStorage works out costs from that record's level and spends its copies.
 * CardsProgress makes both kinds of record on demand, keeps them in a static cache, and answers
 * questions over whole sets of cards.
 */
#include "game/storage/card_storage.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <tuple>

#include "engine/types/type_builder.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/storage/tutorial_prefs_storage.h"

namespace game {

namespace {

std::string Key(const char* prefix, const std::string& id) { return prefix + id; }

bool Listed(const std::vector<CardType>& cards, CardType card) { return std::ranges::count(cards, card) > 0; }

// Keeps the order of the input.
std::vector<CardType> Filter(const std::vector<CardType>& cards, const std::function<bool(CardType)>& keep) {
    std::vector<CardType> kept;
    std::ranges::copy_if(cards, std::back_inserter(kept), keep);
    return kept;
}

const CardsData& Cards() {
    const CardsData* cards = Data::Cards();
    if (!cards) throw std::logic_error("The player's cards are read before the content has the cards' tuning");
    return *cards;
}

// The records of every card, made anew when the content or the settings change.
struct CardRecords {
    ProgressCacheKey key;
    std::map<CardType, std::shared_ptr<CardPrefsStorage>> progress;
    std::map<CardType, std::shared_ptr<CardUpgradeStorage>> upgrades;

    static CardRecords& For(PrefsService& prefs) {
        static CardRecords records;
        if (records.key.Renew(prefs)) {
            // Upgrade records refer to progress records, so they are dropped first and never
            // without them. References handed out earlier are invalid after this.
            records.upgrades.clear();
            records.progress.clear();
        }
        return records;
    }
};

}  // namespace

// Values are read from the settings once, here, so a change made to the settings by other means is
// not seen until the record is made anew. A card unlocked by default starts at level 1 with no
// spare copies.
CardPrefsStorage::CardPrefsStorage(CardType cardType, std::string id, int maxLevel, bool isUnlockedByDefault,
                                   bool isUnlockedAfterTutorial, bool isNewByDefault, PrefsService& prefsService)
    : cardType_(cardType),
      id_(std::move(id)),
      prefsService_(prefsService),
      maxLevel_(maxLevel),
      level_(ReadSavedInt(prefsService, Key("level_", id_), isUnlockedByDefault ? 1 : 0, 0, maxLevel)),
      quantity_(ReadSavedInt(prefsService, Key("quantity_", id_), 0, 0, std::numeric_limits<std::int32_t>::max())),
      isNew_(ReadSavedFlag(prefsService, Key("new_", id_), isNewByDefault, "Garage")),
      // Any stored unlock record unlocks, whatever it holds.
      isUnlocked_(isUnlockedByDefault || prefsService.HasKey(Key(CardIsUnlockedPrefix, id_))),
      isUnlockedAfterTutorial_(isUnlockedAfterTutorial) {}

void CardPrefsStorage::SetLevel(int value) {
    // Held to the card's range before it is kept and saved: with a top of 10, 12 becomes 10.
    level_ = std::clamp(value, 0, maxLevel_);
    prefsService_.SetInt(Key("level_", id_), level_);
}

void CardPrefsStorage::SetQuantity(int value) {
    // The first copies of a card also raise it to level 1 and are not used up by that: from level
    // 0 with none, setting 3 gives level 1 and quantity 3. Both must be 0, so a card whose copies
    // were all spent on an upgrade does not come this way.
    if (level_ == 0 && quantity_ == 0 && value >= 1) {
        SetLevel(1);
    } else {
        // Negative amounts become 0. The branch above needs no such limit, as its value is at
        // least 1.
        value = std::max(value, 0);
    }
    quantity_ = value;
    prefsService_.SetInt(Key("quantity_", id_), quantity_);
}

void CardPrefsStorage::SetIsNew(bool value) {
    isNew_ = value;
    prefsService_.SetBool(Key("new_", id_), value);
}

bool CardPrefsStorage::IsUnlocked() const {
    // The tutorial is consulted only for a card that waits for it and has no unlock of its own.
    // The answer is not stored, so finishing the tutorial unlocks the card without a write.
    if (isUnlocked_ || !isUnlockedAfterTutorial_) return isUnlocked_;
    return MainTutorialChainPrefs::IsCompleteMainChainsTutorial(prefsService_);
}

bool CardPrefsStorage::IsNewInCollection() const {
    // Unlike the fields loaded in the constructor, this flag is read from the settings on each
    // call, and a missing record counts as new.
    return ReadSavedFlag(prefsService_, Key("new_collection_", id_), true, "Garage");
}

void CardPrefsStorage::SetIsNewInCollection(bool value) { prefsService_.SetBool(Key("new_collection_", id_), value); }

void CardPrefsStorage::UnlockCard() {
    // The flag in memory is set along with the saved one, so IsUnlocked answers true at once.
    isUnlocked_ = true;
    prefsService_.SetBool(Key(CardIsUnlockedPrefix, id_), true);
}

CardUpgradeStorage::CardUpgradeStorage(CardPrefsStorage& prefsStorage, std::vector<CardUpgradeInfo> quantities,
                                       int maxLevel)
    : prefsStorage_(prefsStorage), quantities_(std::move(quantities)), maxLevel_(maxLevel) {}

const CardUpgradeInfo& CardUpgradeStorage::StepOf(int level) const {
    if (quantities_.empty()) throw std::out_of_range("CardUpgradeData: quantities: empty for " + prefsStorage_.id());
    const int last = static_cast<int>(quantities_.size()) - 1;
    // Level 1 uses the first step, and level 0 shares it. Levels past the end use the last: with 3
    // steps, level 5 gives index 4, held at 2.
    return quantities_[static_cast<std::size_t>(std::clamp(level - 1, 0, last))];
}

int CardUpgradeStorage::GetUpgradeQuantityFromLevel(int sourceLevel) const { return StepOf(sourceLevel).quantity; }

// Still gives a number at the top level, through the last step, so callers check the level
// themselves.
int CardUpgradeStorage::UpgradeQuantity() const { return GetUpgradeQuantityFromLevel(prefsStorage_.Level()); }

std::int64_t CardUpgradeStorage::UpgradePrice() const { return StepOf(prefsStorage_.Level()).coinsForUpgrade; }

// Spends copies only; UpgradePrice is neither checked nor charged here. Too few copies or a card
// at its top level leaves everything unchanged and does not call onSuccess.
void CardUpgradeStorage::TryUpgrade(const std::function<void()>& onSuccess) {
    // Taken before the level rises, since the cost depends on the level. At level 2 with a cost of
    // 4 and 5 copies, the card ends at level 3 with 1 copy.
    const int needed = UpgradeQuantity();
    if (prefsStorage_.Quantity() < needed || prefsStorage_.Level() >= maxLevel_) return;
    prefsStorage_.SetQuantity(prefsStorage_.Quantity() - needed);
    prefsStorage_.SetLevel(prefsStorage_.Level() + 1);
    // Called after both changes are saved, so the callback sees the new level and quantity.
    if (onSuccess) onSuccess();
}

CardPrefsStorage& CardsProgress::GetPrefsStorage(CardType type, PrefsService& prefs) {
    auto& storage = CardRecords::For(prefs).progress[type];
    if (!storage) {
        const CardsData& cards = Cards();
        // The last flag makes a card new by default unless it belongs to the default loadout.
        storage = std::make_shared<CardPrefsStorage>(
            type, cards.GetCardId(type), cards.GetMaxLevel(type), Listed(cards.unlockedByDefaultTypes, type),
            Listed(cards.unlockedAfterTutorialTypes, type), !CardsData::InDefaultLoadout(type), prefs);
    }
    return *storage;
}

CardUpgradeStorage& CardsProgress::GetUpgradeStorage(CardType type, PrefsService& prefs) {
    // The upgrade record keeps a reference to this one, so both work on the same level and
    // quantity.
    CardPrefsStorage& progress = GetPrefsStorage(type, prefs);
    auto& storage = CardRecords::For(prefs).upgrades[type];
    if (!storage) {
        const CardsData& cards = Cards();
        const CardUpgradeData* upgrade = CardUpgradeData::Load(cards.GetCardId(type));
        if (!upgrade) {
            // Thrown before a record is stored, so a later call looks for the upgrade data again.
            throw std::out_of_range("CardsData: no upgrade data for " +
                                    engine::TypeOf<CardType>().EnumName(static_cast<std::int64_t>(type)));
        }
        storage = std::make_shared<CardUpgradeStorage>(progress, upgrade->quantities, cards.GetMaxLevel(type));
    }
    return *storage;
}

std::vector<CardType> CardsProgress::GetCollectedCards(PrefsService& prefs) {
    return Filter(CardsDataExtension::AllCardTypes(),
                  [&](CardType card) { return GetPrefsStorage(card, prefs).IsCollected(); });
}

std::vector<CardType> CardsProgress::GetCollectedCardsByRarity(RarityType rarity, PrefsService& prefs) {
    return Filter(Cards().GetCardsByRarity(rarity),
                  [&](CardType card) { return GetPrefsStorage(card, prefs).IsCollected(); });
}

std::vector<CardType> CardsProgress::GetCollectedCardsByClassCar(CarClassType carClass, PrefsService& prefs) {
    const CardsData& cards = Cards();
    return Filter(CardsDataExtension::AllCardTypes(), [&](CardType card) {
        // The class is compared first, so cards of other classes do not get a progress record made
        // for them here.
        return cards.GetCardClass(card) == carClass && GetPrefsStorage(card, prefs).IsCollected();
    });
}

std::vector<CardType> CardsProgress::UnlockCards(const std::vector<CardType>& cards, PrefsService& prefs) {
    std::vector<CardType> given;
    for (const CardType card : cards) {
        CardPrefsStorage& storage = GetPrefsStorage(card, prefs);
        // Asked before the record is changed below, so the result names only the cards the player
        // did not have yet. Cards already owned are still unlocked if need be.
        if (!storage.IsCollected()) given.push_back(card);
        if (!storage.IsUnlocked()) storage.UnlockCard();
        // For a card at level 0 this also sets level 1, through SetQuantity. An owned card with no
        // spare copies gains one.
        if (storage.Quantity() == 0) storage.SetQuantity(1);
    }
    return given;
}

int CardsProgress::GetNewCardsCount(PrefsService& prefs) {
    return static_cast<int>(std::ranges::count_if(GetCollectedCards(prefs),
                                                  [&](CardType card) { return GetPrefsStorage(card, prefs).IsNew(); }));
}

int CardsProgress::GetNewCollectionCardsCount(PrefsService& prefs) {
    return static_cast<int>(std::ranges::count_if(
        GetCollectedCards(prefs), [&](CardType card) { return GetPrefsStorage(card, prefs).IsNewInCollection(); }));
}

int CardsProgress::GetCanBeUpgradedCardsCount(PrefsService& prefs) {
    const CardsData& cards = Cards();
    return static_cast<int>(std::ranges::count_if(CardsDataExtension::AllCardTypes(), [&](CardType card) {
        const CardPrefsStorage& progress = GetPrefsStorage(card, prefs);
        // A card at its top level is ruled out first, so its upgrade cost is not looked up. Coins
        // play no part in the count.
        return progress.Level() < cards.GetCardData(card)->maxLevel &&
               progress.Quantity() >= GetUpgradeStorage(card, prefs).UpgradeQuantity();
    }));
}

std::vector<CardType> CardsProgress::GetCollectionOrderedCards(PrefsService& prefs,
                                                               const std::function<int(CardType)>& unlockChapter) {
    auto place = [&](CardType card) {
        const CardPrefsStorage& progress = GetPrefsStorage(card, prefs);
        // False sorts before true, so unlocked cards lead, then collected ones, then lower
        // chapters: an owned card of chapter 5 comes before an unlocked but unowned one of chapter
        // 1.
        return std::tuple(!progress.IsUnlocked(), !progress.IsCollected(), unlockChapter(card));
    };
    // Places are worked out once per card, before sorting, so unlockChapter is called once for
    // each and the keys cannot shift during the sort.
    std::vector<std::pair<std::tuple<bool, bool, int>, CardType>> placed;
    for (CardType card : CardsDataExtension::AllCardTypes()) placed.emplace_back(place(card), card);
    // Only the place is compared, and the sort is stable, so cards with equal places keep the
    // order of AllCardTypes.
    std::ranges::stable_sort(placed, {}, &decltype(placed)::value_type::first);
    std::vector<CardType> ordered;
    for (const auto& entry : placed) ordered.push_back(entry.second);
    return ordered;
}

}  // namespace game
