/*
 * Turns one day's gift record into an object that can describe itself and then be given.
 * CreateDailyGiftReward picks the class by the gift's mode and settles any random choice there, so
 * the icon, caption, analytics text and Give of one gift speak of the same card, shell or chest
 * type. Currency is credited straight to the balance through meta, while the other gifts share a
 * base class that holds the reward service. The gifts keep references to these two, so both must
 * outlive them.
 */
#include "game/progression/rewards/daily_gift_rewards.h"

#include <utility>

#include "game/analytics/analytics_service.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chest_givers.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/model/currency_type_extension.h"
#include "game/model/enumerations.h"
#include "game/model/meta.h"
#include "game/progression/rewards/reward_service.h"
#include "game/types/chest_placement_type.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/player_collection.h"
#include "modules/framework/json/json.h"
#include "modules/framework/utilities/collection_extensions.h"

namespace game {

namespace {

namespace json = modules::general::compact_json;

// The cell's short word for a rarity.
std::string RarityCaption(RarityType rarity) {
    // A rarity outside these five gives an empty text, which leaves the first line of the caption
    // blank rather than failing.
    switch (rarity) {
        case RarityType::Common: return "COMMON";
        case RarityType::Uncommon: return "UNCOM";
        case RarityType::Rare: return "RARE";
        case RarityType::Epic: return "EPIC";
        case RarityType::Legendary: return "LEGEND";
    }
    return "";
}

std::string ChestCaption(ChestType chest) {
    switch (chest) {
        case ChestType::Advertisement: return "ADS";
        case ChestType::Common: return "COMMON";
        case ChestType::Uncommon: return "UNCOM";
        case ChestType::Rare: return "RARE";
        case ChestType::Epic: return "EPIC";
        case ChestType::Legendary: return "LEGEND";
        case ChestType::Cars: return "CAR";
        case ChestType::CarsBig: return "MEGA";
    }
    return "";
}

// Builds a JSON object with a single member for analytics: the name "coins" with the value 50
// becomes {"coins":50}.
std::string OneMember(const std::string& name, json::Value value) {
    json::Value object = json::Value::Dictionary();
    object.Set(json::Value(name), std::move(value));
    return json::Json::Serialize(object);
}

// Pays directly through EarnCurrency, so it needs the meta context and not the reward service.
class DailyGiftCurrencyReward final : public IDailyGiftReward {
public:
    DailyGiftCurrencyReward(MetaContext& meta, CurrencyType currency, int quantity)
        : meta_(meta), currency_(currency), quantity_(quantity) {
        CurrencyTypeExtension::GetEntity(currency, meta);  // any other currency fails here, when the gift is made
    }

    std::string AssetIcon() const override {
        return std::string(DailyGiftGenerator::PathIcon) + std::string(ToString(currency_));
    }
    std::string Info() const override {
        // Gears are the fallback of this choice, which holds because the constructor has already
        // turned away currencies other than the three. A fourth currency would need its own branch
        // here and in AnalyticInfoRewardJson, or it would be reported as gears.
        const char* unit = currency_ == CurrencyType::Coin  ? "COINS"
                           : currency_ == CurrencyType::Gem ? "GEMS"
                                                            : "GEARS";
        // The amount and the unit stand on separate lines: 50 coins read "50", then "COINS".
        return std::to_string(quantity_) + "\n" + unit;
    }
    std::string AnalyticInfoRewardJson() const override {
        const char* name = currency_ == CurrencyType::Coin ? "coins" : currency_ == CurrencyType::Gem ? "gems" : "gear";
        return OneMember(name, json::Value(quantity_));
    }
    std::string AnalyticInfoChestTypeString() const override {
        // No chest is involved, so the chest parameter is built from an empty optional.
        return AnalyticsService::GetChestFirebaseParameter(std::nullopt);
    }
    void Give() const override { EarnCurrency(meta_, currency_, CurrencyEarnActivityType::DailyGifts, quantity_); }

private:
    // Held by reference: the context must live until the gift has been given.
    MetaContext& meta_;
    CurrencyType currency_;
    int quantity_;
};

// The gifts that go through the reward screen: cards, shells and chests.
class DailyGiftThroughRewards : public IDailyGiftReward {
public:
    explicit DailyGiftThroughRewards(RewardService& rewards) : rewards_(rewards) {}

    std::string AnalyticInfoChestTypeString() const override {
        return AnalyticsService::GetChestFirebaseParameter(std::nullopt);
    }

protected:
    // Credits the one prize and shows it on the rewards screen.
    void GiveOne(std::shared_ptr<BaseRewardCardResult> prize) const {
        // The reward is marked as a daily gift, and the prize goes in as a list of one; ownership
        // passes to that list.
        RewardService::RewardInfo info;
        info.rewardType = RewardService::RewardType::DailyGifts;
        rewards_.AddRewards({std::move(prize)}, info);
    }

    RewardService& rewards_;
};

// The card is already chosen when this object is made. Its rarity is looked up from the card, not
// taken from the gift's tuning, so a gift tuned as epic that fell back to a common card shows the
// common icon and caption.
class DailyGiftsCardReward final : public DailyGiftThroughRewards {
public:
    DailyGiftsCardReward(RewardService& rewards, CardType card, int quantity)
        : DailyGiftThroughRewards(rewards), card_(card), quantity_(quantity) {}

    std::string AssetIcon() const override {
        return std::string(DailyGiftGenerator::PathIcon) + "Card_" + std::string(ToString(Rarity()));
    }
    std::string Info() const override { return RarityCaption(Rarity()) + "\nCARDS"; }
    std::string AnalyticInfoRewardJson() const override {
        // The card's own name is the member's key and the quantity its value, unlike the shell and
        // chest gifts, which use fixed keys.
        return OneMember(std::string(ToString(card_)), json::Value(quantity_));
    }

    void Give() const override {
        auto prize = std::make_shared<AbilityRewardCardResult>();
        prize->abilityType = card_;
        prize->quantity = quantity_;
        GiveOne(std::move(prize));
    }

private:
    // A gift of no card reads as a common one.
    RarityType Rarity() const {
        // The check for None comes first, so the card data is not asked for the rarity of a card
        // that does not exist.
        return card_ == CardType::None ? RarityType::Common : Data::Cards()->GetCardRarityByType(card_);
    }

    CardType card_;
    int quantity_;
};

// Holds the complete shell by value. The one whose rarity and car type are shown is therefore the
// one handed over by Give.
class DailyGiftsShellReward final : public DailyGiftThroughRewards {
public:
    DailyGiftsShellReward(RewardService& rewards, Shell shell)
        : DailyGiftThroughRewards(rewards), shell_(std::move(shell)) {}

    std::string AssetIcon() const override {
        return std::string(DailyGiftGenerator::PathIcon) + "Shell_" + std::string(ToString(shell_.rarityType));
    }
    std::string Info() const override { return RarityCaption(shell_.rarityType) + "\nCAR"; }
    std::string AnalyticInfoRewardJson() const override {
        return OneMember("car_type", json::Value(std::string(ToString(shell_.carType))));
    }

    void Give() const override {
        auto prize = std::make_shared<ShellRewardCardResult>();
        prize->shell = shell_;
        // A shell gift has no quantity of its own: it is one shell, whatever quantity the gift's
        // tuning carries.
        prize->quantity = 1;
        GiveOne(std::move(prize));
    }

private:
    Shell shell_;
};

// The chest type is worked out once, from the giver and the player's league, and serves the icon,
// caption and analytics. Give passes on only the giver's id.
class DailyGiftsChestReward final : public DailyGiftThroughRewards {
public:
    // The type is generated from the member giverId_, not from the parameter, which has been moved
    // from by then. This relies on giverId_ being declared before chestType_, as members are
    // initialised in order of declaration; swapping the two would read an unconstructed string.
    DailyGiftsChestReward(RewardService& rewards, std::string giverId, int league)
        : DailyGiftThroughRewards(rewards),
          giverId_(std::move(giverId)),
          chestType_(Data::Chests()->GetChestGiverData(giverId_).GenerateChestType(league)) {}

    std::string AssetIcon() const override {
        return std::string(DailyGiftGenerator::PathIcon) + "Chest_" + std::string(ToString(chestType_));
    }
    std::string Info() const override { return ChestCaption(chestType_) + "\nCHEST"; }
    std::string AnalyticInfoRewardJson() const override {
        // Two members are needed here, so the object is built by hand instead of through
        // OneMember.
        json::Value object = json::Value::Dictionary();
        object.Set(json::Value(std::string("chest_id")), json::Value(giverId_));
        object.Set(json::Value(std::string("chest_type")), json::Value(std::string(ToString(chestType_))));
        return json::Json::Serialize(object);
    }
    std::string AnalyticInfoChestTypeString() const override {
        return AnalyticsService::GetChestFirebaseParameter(chestType_);
    }
    // The chest is filled as it opens, on the rewards screen; shells in it may replace the garage's.
    void Give() const override {
        rewards_.AddRewardsFromChest(ChestPlacementType::DailyGift, /*isAllowReplaceShells=*/true, "", {giverId_});
    }

private:
    std::string giverId_;
    ChestType chestType_;
};

}  // namespace

// The draw is copied into the factory, while meta and rewards are kept by reference and passed on
// to the gifts.
DailyGiftRewards::DailyGiftRewards(const ContentDraw& draw, MetaContext& meta, RewardService& rewards)
    : draw_(draw), meta_(meta), rewards_(rewards) {}

// Chest gifts differ only in where the giver's id comes from: a fixed chest derives it from a path
// by dropping the extension, a league-based one carries the id itself. Random draws happen in this
// call, so calling it twice for one gift may give different cards or shells.
std::shared_ptr<IDailyGiftReward> DailyGiftRewards::CreateDailyGiftReward(const DailyGiftGenerator& gift) const {
    using Mode = DailyGiftGenerator::Mode;
    switch (gift.mode) {
        case Mode::Currency: return std::make_shared<DailyGiftCurrencyReward>(meta_, gift.currencyType, gift.quantity);
        case Mode::FixedChest:
            return std::make_shared<DailyGiftsChestReward>(rewards_, Data::WithoutExtension(gift.chestGiverPath),
                                                           draw_.league);
        case Mode::Shell:
            // A shell already stored in the gift is used as it is; a new one is generated only
            // when there is none.
            return std::make_shared<DailyGiftsShellReward>(
                rewards_, gift.shellRewardCardResult
                              ? gift.shellRewardCardResult->shell
                              : Data::ShellsGeneration()->GenerateShellWithRarity(gift.shellRarityType, draw_.league,
                                                                                  draw_.collection, draw_.random));
        case Mode::Card:
            return std::make_shared<DailyGiftsCardReward>(rewards_, GetCardType(gift.cardRarityType, draw_),
                                                          gift.quantity);
        case Mode::LeagueBasedChest:
            return std::make_shared<DailyGiftsChestReward>(rewards_, gift.chestGiverID, draw_.league);
        case Mode::None: break;
    }
    // Mode None, or a value outside the enumeration, ends here, so the caller must be ready for a
    // null gift.
    return nullptr;
}

// Tries the wanted rarity, then common. With Epic wanted, no usable epic card and two common ones,
// the first pass finds an empty list and the second draws one of the two. The emptiness check
// guards the random pick, which is thus never made from an empty list.
CardType DailyGiftRewards::GetCardType(RarityType rarityType, const ContentDraw& draw) {
    for (RarityType rarity : {rarityType, RarityType::Common}) {
        const std::vector<CardType> collected = draw.collection.UsableCollectedCardsByRarity(rarity);
        if (!collected.empty()) return modules::general::ArrayExtension::RandomObject(collected, draw.random);
    }
    return CardType::None;
}

}  // namespace game
