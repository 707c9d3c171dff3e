#include "game/data/daily_gifts/daily_gifts_data.h"

#include <stdexcept>

#include "engine/resources/content_requests.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/analytics/analytics_service.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chest_givers.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/economy/currencies/currency_earn_report.h"
#include "game/model/currency_type_extension.h"
#include "game/model/enumerations.h"
#include "game/model/meta.h"
#include "game/types/currency_earn_activity_type.h"
#include "modules/framework/json/json.h"
#include "modules/framework/utilities/collection_extensions.h"

namespace game {

namespace {

namespace json = modules::general::compact_json;

Data::CacheSlot dailyGiftsData;

template <class Enum>
std::string NameOf(Enum value) {
    return engine::TypeOf<Enum>().EnumName(static_cast<std::int64_t>(value));
}

// The cell's short word for a rarity.
std::string RarityCaption(RarityType rarity) {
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

std::string OneMember(const std::string& name, json::Value value) {
    json::Value object = json::Value::Dictionary();
    object.Set(json::Value(name), std::move(value));
    return json::Json::Serialize(object);
}

class DailyGiftCurrencyReward final : public IDailyGiftReward {
public:
    DailyGiftCurrencyReward(MetaContext& meta, CurrencyType currency, int quantity)
        : meta_(meta), currency_(currency), quantity_(quantity) {
        CurrencyTypeExtension::GetEntity(currency, meta);  // any other currency fails here, when the gift is made
    }

    std::string AssetIcon() const override { return std::string(DailyGiftGenerator::PathIcon) + NameOf(currency_); }
    std::string Info() const override {
        const char* unit = currency_ == CurrencyType::Coin  ? "COINS"
                           : currency_ == CurrencyType::Gem ? "GEMS"
                                                            : "GEARS";
        return std::to_string(quantity_) + "\n" + unit;
    }
    std::string AnalyticInfoRewardJson() const override {
        const char* name = currency_ == CurrencyType::Coin ? "coins" : currency_ == CurrencyType::Gem ? "gems" : "gear";
        return OneMember(name, json::Value(quantity_));
    }
    std::string AnalyticInfoChestTypeString() const override {
        return AnalyticsService::GetChestFirebaseParameter(std::nullopt);
    }
    void Give() const override {
        MetaEntity& balance = *CurrencyTypeExtension::GetEntity(currency_, meta_);
        balance.ReplaceLong(balance.longValue().value + quantity_);
        ReportCurrencyEarn(balance, CurrencyEarnActivityType::DailyGifts, quantity_);
    }

private:
    MetaContext& meta_;
    CurrencyType currency_;
    int quantity_;
};

// The gifts that go through the reward screen: cards, shells and chests.
class DailyGiftThroughRewards : public IDailyGiftReward {
public:
    std::string AnalyticInfoChestTypeString() const override {
        return AnalyticsService::GetChestFirebaseParameter(std::nullopt);
    }
    void Give() const override {
        throw std::logic_error("A daily gift of cards, a shell or a chest is given through the reward service");
    }
};

class DailyGiftsCardReward final : public DailyGiftThroughRewards {
public:
    DailyGiftsCardReward(CardType card, int quantity) : card_(card), quantity_(quantity) {}

    std::string AssetIcon() const override {
        return std::string(DailyGiftGenerator::PathIcon) + "Card_" + NameOf(Rarity());
    }
    std::string Info() const override { return RarityCaption(Rarity()) + "\nCARDS"; }
    std::string AnalyticInfoRewardJson() const override { return OneMember(NameOf(card_), json::Value(quantity_)); }

    CardType cardType() const { return card_; }
    int quantity() const { return quantity_; }

private:
    // A gift of no card reads as a common one.
    RarityType Rarity() const {
        return card_ == CardType::None ? RarityType::Common : Data::Cards()->GetCardRarityByType(card_);
    }

    CardType card_;
    int quantity_;
};

class DailyGiftsShellReward final : public DailyGiftThroughRewards {
public:
    explicit DailyGiftsShellReward(Shell shell) : shell_(std::move(shell)) {}

    std::string AssetIcon() const override {
        return std::string(DailyGiftGenerator::PathIcon) + "Shell_" + NameOf(shell_.rarityType);
    }
    std::string Info() const override { return RarityCaption(shell_.rarityType) + "\nCAR"; }
    std::string AnalyticInfoRewardJson() const override {
        return OneMember("car_type", json::Value(NameOf(shell_.carType)));
    }

    const Shell& shell() const { return shell_; }

private:
    Shell shell_;
};

class DailyGiftsChestReward final : public DailyGiftThroughRewards {
public:
    DailyGiftsChestReward(std::string giverId, int league)
        : giverId_(std::move(giverId)),
          chestType_(Data::Chests()->GetChestGiverData(giverId_).GenerateChestType(league)) {}

    std::string AssetIcon() const override {
        return std::string(DailyGiftGenerator::PathIcon) + "Chest_" + NameOf(chestType_);
    }
    std::string Info() const override { return ChestCaption(chestType_) + "\nCHEST"; }
    std::string AnalyticInfoRewardJson() const override {
        json::Value object = json::Value::Dictionary();
        object.Set(json::Value(std::string("chest_id")), json::Value(giverId_));
        object.Set(json::Value(std::string("chest_type")), json::Value(NameOf(chestType_)));
        return json::Json::Serialize(object);
    }
    std::string AnalyticInfoChestTypeString() const override {
        return AnalyticsService::GetChestFirebaseParameter(chestType_);
    }

private:
    std::string giverId_;
    ChestType chestType_;
};

}  // namespace

const DailyGiftsData* Data::DailyGifts() { return Cached<DailyGiftsData>(&Data::dailyGifts, dailyGiftsData); }

const IDailyGiftReward* DailyGiftGenerator::DailyGiftReward(const ContentDraw& draw, MetaContext& meta) const {
    if (!dailyGiftReward_) dailyGiftReward_ = Make(draw, meta);
    return dailyGiftReward_.get();
}

std::shared_ptr<IDailyGiftReward> DailyGiftGenerator::Make(const ContentDraw& draw, MetaContext& meta) const {
    switch (mode) {
        case Mode::Currency: return std::make_shared<DailyGiftCurrencyReward>(meta, currencyType, quantity);
        case Mode::FixedChest:
            return std::make_shared<DailyGiftsChestReward>(Data::WithoutExtension(chestGiverPath), draw.league);
        case Mode::Shell:
            return std::make_shared<DailyGiftsShellReward>(
                shellRewardCardResult ? shellRewardCardResult->shell
                                      : Data::ShellsGeneration()->GenerateShellWithRarity(shellRarityType, draw.league,
                                                                                          draw.prefs, draw.random));
        case Mode::Card: return std::make_shared<DailyGiftsCardReward>(GetCardType(cardRarityType, draw), quantity);
        case Mode::LeagueBasedChest: return std::make_shared<DailyGiftsChestReward>(chestGiverID, draw.league);
        case Mode::None: break;
    }
    return nullptr;
}

CardType DailyGiftGenerator::GetCardType(RarityType rarityType, const ContentDraw& draw) {
    const CardsData& cards = *Data::Cards();
    for (RarityType rarity : {rarityType, RarityType::Common}) {
        const std::vector<CardType> collected =
            CardsDataExtension::GetCollectedCardsByRarity(cards, rarity, draw.prefs);
        if (!collected.empty()) return modules::general::ArrayExtension::RandomObject(collected, draw.random);
    }
    return CardType::None;
}

bool DailyGiftGenerator::ValidateChestGiverPath(const std::string& path) const {
    if (mode != Mode::FixedChest) return true;
    return Data::Load<IChestGiver>(Data::WithoutExtension(path)) != nullptr;
}

std::vector<const RewardDayInfo*> DailyGiftsData::GetRewardDays(int group) {
    engine::Resources* resources = engine::Resources::Current();
    if (!resources) return {};
    return resources->LoadFolder<RewardDayInfo>(RewardGroupsFolder + std::to_string(group) + "/");
}

std::vector<const RewardDayInfo*> DailyGiftsData::GetAllRewardDays() {
    engine::Resources* resources = engine::Resources::Current();
    if (!resources) return {};
    return resources->LoadFolder<RewardDayInfo>(RewardGroupsFolder);
}

void DailyGiftGenerator::Describe(engine::TypeBuilder<DailyGiftGenerator>& type) {
    type.Name("DailyGiftGenerator")
        .Constructor<>()
        .Field("mode", &DailyGiftGenerator::mode)
        .Field("quantity", &DailyGiftGenerator::quantity)
        .Field("currencyType", &DailyGiftGenerator::currencyType)
        .Field("chestGiverPath", &DailyGiftGenerator::chestGiverPath)
        .Field("shellRewardCardResult", &DailyGiftGenerator::shellRewardCardResult)
        .Field("shellRarityType", &DailyGiftGenerator::shellRarityType)
        .Field("cardRarityType", &DailyGiftGenerator::cardRarityType)
        .Field("chestType", &DailyGiftGenerator::chestType)
        .Field("chestGiverID", &DailyGiftGenerator::chestGiverID);
    type.Rule([](const DailyGiftGenerator& gift, engine::RuleSink& sink) {
        if (gift.mode == Mode::None) sink.Fail("mode", "a day without a gift");
        if (gift.ShowQuantity() && gift.quantity <= 0) sink.Fail("quantity", "a gift of nothing");
        if (gift.mode == Mode::Currency && gift.currencyType == CurrencyType::None)
            sink.Fail("currencyType", "no currency");
        if (gift.mode == Mode::LeagueBasedChest && gift.chestGiverID.empty()) sink.Fail("chestGiverID", "no chest");
        // Givers can be looked up only where the game's resources are in place.
        if (engine::Resources::Current() && !gift.ValidateChestGiverPath(gift.chestGiverPath)) {
            sink.Fail("chestGiverPath", "no chest giver at " + gift.chestGiverPath);
        }
    });
}

void Describe(engine::TypeBuilder<DailyGiftGenerator::Mode>& type) {
    using Mode = DailyGiftGenerator::Mode;
    type.Name("DailyGiftGenerator.Mode")
        .Value("None", Mode::None)
        .Value("Currency", Mode::Currency)
        .Value("FixedChest", Mode::FixedChest)
        .Value("Shell", Mode::Shell)
        .Value("Card", Mode::Card)
        .Value("LeagueBasedChest", Mode::LeagueBasedChest);
}

void RewardDayInfo::Describe(engine::TypeBuilder<RewardDayInfo>& type) {
    type.Name("RewardDayInfo").Constructor<>().Field("dailyGiftGenerator", &RewardDayInfo::dailyGiftGenerator);
}

void DailyGiftsData::Describe(engine::TypeBuilder<DailyGiftsData>& type) {
    type.Name("DailyGiftsData")
        .Constructor<>()
        .Field("numberGroups", &DailyGiftsData::numberGroups)
        .Field("showAfterRaces", &DailyGiftsData::showAfterRaces);
    type.Rule([](const DailyGiftsData& data, engine::RuleSink& sink) {
        engine::Resources* resources = engine::Resources::Current();
        for (int group = 1; resources && group <= data.numberGroups; ++group) {
            if (GetRewardDays(group).empty())
                sink.Fail("numberGroups", "group " + std::to_string(group) + " has no days");
        }
    });
}

void RegisterDailyGiftsDataTypes(engine::TypeRegistry& types) {
    RegisterModelEnumerations(types);
    types.Add<DailyGiftGenerator::Mode>();
    types.Add<DailyGiftGenerator>();
    types.Add<RewardDayInfo>();
    types.Add<DailyGiftsData>();
    Data::RequestSubAsset<DailyGiftsData>("dailyGifts", &Data::dailyGifts);
    engine::ContentRequests::Folder(DailyGiftsData::RewardGroupsFolder, engine::TypeOf<RewardDayInfo>(),
                                    "the daily gifts");
}

}  // namespace game
