#pragma once

#include <string>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/types/bank_cell_ribbon_type.h"
#include "game/types/chest_type.h"
#include "game/types/currency_type.h"

namespace game {

// Anything the shop shows in a cell.
class BaseShopItemData {
public:
    virtual ~BaseShopItemData() = default;

    static void Describe(engine::TypeBuilder<BaseShopItemData>& type);
};

// A shop item sold for real money: the store product it stands for.
class ShopItemData : public BaseShopItemData {
public:
    static void Describe(engine::TypeBuilder<ShopItemData>& type);

    std::string shopItemId;
};

// A pack of coins or gems for real money.
class ShopCurrencyData final : public ShopItemData {
public:
    static void Describe(engine::TypeBuilder<ShopCurrencyData>& type);

    CurrencyType currencyType = CurrencyType::None;
    int currencyAmount = 0;
    std::string mainSprite;
    std::string currencyIcon;
    std::string name;
    BankCellRibbonType ribbonType = BankCellRibbonType::None;
};

// A free item, claimed for watching a video, that stays closed for a while afterwards.
class ShopForAdsItemData : public BaseShopItemData {
public:
    static void Describe(engine::TypeBuilder<ShopForAdsItemData>& type);

    float closeTime = 0;  // seconds
};

class ShopCurrencyForAdsData final : public ShopForAdsItemData {
public:
    static void Describe(engine::TypeBuilder<ShopCurrencyForAdsData>& type);

    CurrencyType currencyType = CurrencyType::None;
    int currencyAmount = 0;
    std::string mainSprite;
    std::string currencyIcon;
    std::string name;
};

// The free chest, offered from a rank on.
class ShopChestForAdsData final : public ShopForAdsItemData {
public:
    static void Describe(engine::TypeBuilder<ShopChestForAdsData>& type);

    ChestType type = ChestType::Advertisement;
    std::string chestGiverId;
    std::string name;
    int rankForShow = 0;  // the highest rank reached from which the chest is offered
};

// A chest bought for gems or coins.
class ShopChestData final : public BaseShopItemData {
public:
    enum class Mode : int {
        Gems = 0,
        Coins = 1,
    };

    std::int64_t Price() const { return price; }
    game::CurrencyType CurrencyType() const;

    static void Describe(engine::TypeBuilder<ShopChestData>& type);

    ChestType type = ChestType::Common;
    std::string chestGiverId;
    int price = 0;
    Mode mode = Mode::Gems;
    std::string title;
    BankCellRibbonType ribbonType = BankCellRibbonType::None;
};

void Describe(engine::TypeBuilder<ShopChestData::Mode>& type);

// The shop's items, each kind read from its folder of the content on every call, in the folder's order.
class ShopItemsData {
public:
    static constexpr const char* ShopResourcesPrefix = "Data/Shop/";
    static constexpr const char* CoinsPrefix = "Currency/Coins/";
    static constexpr const char* GemsPrefix = "Currency/Gems/";
    static constexpr const char* ChestPrefix = "Chest/";

    std::vector<const ShopCurrencyData*> CoinsData() const;
    const ShopCurrencyForAdsData* CoinsForAdsData() const;
    std::vector<const ShopCurrencyData*> GemsData() const;
    const ShopCurrencyForAdsData* GemsForAdsData() const;
    std::vector<const ShopChestData*> ChestsData() const;
    const ShopChestForAdsData* ChestForAdsData() const;

    static void Describe(engine::TypeBuilder<ShopItemsData>& type);
};

}  // namespace game
