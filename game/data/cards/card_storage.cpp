/*
 * Keeps one card's progress in the player's preferences and spends gathered copies on upgrades.
 * CardPrefsStorage reads level, quantity and flags once when built; its setters then change the
 * member and the preference together, so the two stay in step. CardUpgradeStorage holds no
 * progress of its own: it works through a reference to a CardPrefsStorage, which must outlive it.
 */
#include "game/data/cards/card_storage.h"

#include <algorithm>
#include <stdexcept>

#include "game/core/prefs/prefs_service.h"
#include "game/data/data.h"
#include "game/data/tutorial/tutorial_data.h"

namespace game {

namespace {

std::string Key(const char* prefix, const std::string& id) { return prefix + id; }

}  // namespace

// The preference keys are built from id_, so id_ must stay declared before the members read
// through it. The defaults count only while nothing is stored: a card unlocked by default then
// starts at level 1, another at 0.
CardPrefsStorage::CardPrefsStorage(CardType cardType, std::string id, int maxLevel, bool isUnlockedByDefault,
                                   bool isUnlockedAfterTutorial, bool isNewByDefault, PrefsService& prefsService)
    : cardType_(cardType),
      id_(std::move(id)),
      prefsService_(prefsService),
      maxLevel_(maxLevel),
      level_(prefsService.GetInt(Key("level_", id_), isUnlockedByDefault ? 1 : 0)),
      quantity_(prefsService.GetInt(Key("quantity_", id_), 0)),
      isNew_(prefsService.GetBool(Key("new_", id_), isNewByDefault)),
      // Any stored unlock record unlocks, whatever it holds.
      isUnlocked_(isUnlockedByDefault || prefsService.HasKey(Key(CardIsUnlockedPrefix, id_))),
      isUnlockedAfterTutorial_(isUnlockedAfterTutorial) {}

void CardPrefsStorage::SetLevel(int value) {
    level_ = std::clamp(value, 0, maxLevel_);
    prefsService_.SetInt(Key("level_", id_), level_);
}

void CardPrefsStorage::SetQuantity(int value) {
    // The first copies of a card at level 0 also lift it to level 1, and none is spent on that:
    // SetQuantity(5) leaves level 1 and 5 copies.
    if (level_ == 0 && quantity_ == 0 && value >= 1) {
        SetLevel(1);
    } else {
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
    // Only a card that waits for the tutorial gets past this line. Its answer is worked out on
    // each call and not stored, so it opens once the main chains are complete.
    if (isUnlocked_ || !isUnlockedAfterTutorial_) return isUnlocked_;
    const TutorialData* tutorial = Data::Tutorial();
    return tutorial && tutorial->IsCompleteMainChainsTutorial(prefsService_);
}

// Read from the preferences on each call; a card counts as new until false is stored.
bool CardPrefsStorage::IsNewInCollection() const { return prefsService_.GetBool(Key("new_collection_", id_), true); }

void CardPrefsStorage::SetIsNewInCollection(bool value) { prefsService_.SetBool(Key("new_collection_", id_), value); }

void CardPrefsStorage::UnlockCard() {
    isUnlocked_ = true;
    prefsService_.SetBool(Key(CardIsUnlockedPrefix, id_), true);
}

CardUpgradeStorage::CardUpgradeStorage(CardPrefsStorage& prefsStorage, std::vector<CardUpgradeInfo> quantities,
                                       int maxLevel)
    : prefsStorage_(prefsStorage), quantities_(std::move(quantities)), maxLevel_(maxLevel) {}

const CardUpgradeInfo& CardUpgradeStorage::StepOf(int level) const {
    if (quantities_.empty()) throw std::out_of_range("CardUpgradeData: quantities: empty for " + prefsStorage_.id());
    const int last = static_cast<int>(quantities_.size()) - 1;
    // With 3 steps, levels 0 and 1 read element 0, level 2 reads element 1, and level 9 reads
    // element 2.
    return quantities_[static_cast<std::size_t>(std::clamp(level - 1, 0, last))];
}

int CardUpgradeStorage::GetUpgradeQuantityFromLevel(int sourceLevel) const { return StepOf(sourceLevel).quantity; }

int CardUpgradeStorage::UpgradeQuantity() const { return GetUpgradeQuantityFromLevel(prefsStorage_.Level()); }

std::int64_t CardUpgradeStorage::UpgradePrice() const { return StepOf(prefsStorage_.Level()).coinsForUpgrade; }

// Checks and spends copies only; coins are not touched here. At level 2 with 10 copies and a step
// of 4, the card ends at level 3 with 6 copies. Too few copies or the highest level leave
// everything as it was, and onSuccess is not called.
void CardUpgradeStorage::TryUpgrade(const std::function<void()>& onSuccess) {
    const int needed = UpgradeQuantity();
    if (prefsStorage_.Quantity() < needed || prefsStorage_.Level() >= maxLevel_) return;
    prefsStorage_.SetQuantity(prefsStorage_.Quantity() - needed);
    prefsStorage_.SetLevel(prefsStorage_.Level() + 1);
    if (onSuccess) onSuccess();
}

}  // namespace game
