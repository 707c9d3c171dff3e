/*
 * Compares composed asset paths and the path tables with literal strings. Car paths are put
 * together from the type's name on request, while screens, popups and effects sit in static tables
 * that RegisterViewPaths fills, so that call has to come before the lookups. The table sizes are
 * pinned, which means that adding or removing an entry calls for a new number here.
 */
#include "game/core/views/asset_paths.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/app/view_paths.h"

namespace game {
namespace {

TEST(AssetPathsTest, CarPathsAreBuiltFromTheCarsName) {
    EXPECT_EQ(AssetsPathCars::Cars().size(), 34u);
    // The type's name appears twice, once as a folder and once in the file name, which repeats the
    // folders joined by underscores.
    EXPECT_EQ(AssetsPathCars::GetHangar(CarType::MonsterTruck), "Cars/Hangar/MonsterTruck/Cars_Hangar_MonsterTruck");
    EXPECT_EQ(AssetsPathCars::GetGameKilled(CarType::SuperA), "Cars/Game/SuperA/Cars_Game_SuperA_killed");
    EXPECT_EQ(AssetsPathCars::GetEmitter(CarType::Police, EmitterType::Generator),
              "Cars/Game/Police/Emitters/Cars_Game_Police_Emitters_generator");
    // A value outside the enum does not throw: the ending stays empty and the path stops at its
    // last underscore.
    EXPECT_EQ(AssetsPathCars::GetEmitter(CarType::Police, static_cast<EmitterType>(7)),
              "Cars/Game/Police/Emitters/Cars_Game_Police_Emitters_");
    EXPECT_EQ(AssetsPathCars::GetUiElement(CarUiType::HealthBar), "GUI/Cars/GUI_Cars_ui");
    EXPECT_EQ(AssetsPathCars::GetUiElement(static_cast<CarUiType>(9)), "GUI/Cars/GUI_Cars_");
}

TEST(AssetPathsTest, TablesHoldEveryEntryAndOnlyThose) {
    RegisterViewPaths();
    EXPECT_EQ(AssetsPathScreens::Screens().size(), 10u);
    EXPECT_EQ(AssetsPathPopups::Popups().size(), 31u);
    EXPECT_EQ(AssetsPathVfx::Car().size(), 3u);
    EXPECT_EQ(AssetsPathVfx::Ability().size(), 71u);
    EXPECT_EQ(AssetsPathVfx::Ui().size(), 12u);
    EXPECT_EQ(AssetsPathVfx::Perk().size(), 6u);
    EXPECT_EQ(AssetsPathVfx::Announcers().size(), 1u);
    // These two popup types have no entry, so at() throws. The size above alone would not tell
    // which ones are absent.
    EXPECT_THROW(AssetsPathPopups::Popups().at(PopupType::ConnectionLost), std::out_of_range);
    EXPECT_THROW(AssetsPathPopups::Popups().at(PopupType::TrophyRewardCar), std::out_of_range);

    const auto& popups = AssetsPathPopups::Popups();
    // Both mini banks show the shop's own currency cell.
    const std::string shopCurrencyCell = "GUI/Screens/Shop/Cells/GUI_Screens_Shop_Cells_Currency";
    EXPECT_EQ(popups.at(PopupType::MiniBankCoins).elements.at(ScreenElementType::BankCell), shopCurrencyCell);
    EXPECT_EQ(popups.at(PopupType::MiniBankGems).elements.at(ScreenElementType::BankCell), shopCurrencyCell);
    EXPECT_EQ(popups.at(PopupType::SwitchPlane).popup, "GUI/Popups/SwitchPlane/GUI_Popups_SwitchPlane");
    // The whole entries are compared, so both types share the popup's path and its elements too.
    EXPECT_EQ(popups.at(PopupType::DailyGiftsContinue), popups.at(PopupType::DailyGifts));
    const auto& shop = AssetsPathScreens::Screens().at(ScreenType::Shop).elements;
    EXPECT_EQ(shop.at(ScreenElementType::ShopOfferLegendaryChest),
              "GUI/Screens/Shop/Cells/Offers/GUI_Screens_Shop_Cells_Offers_legendary_chest");
    EXPECT_EQ(AssetsPathScreens::Screens()
                  .at(ScreenType::Collection)
                  .elements.at(ScreenElementType::CollectionCarPremiumCell),
              "GUI/Screens/Collection/Cells/GUI_Screens_Collection_Cells_car_premium");
    // Two effect types may share one template: the conflict check goes by type, not by path.
    EXPECT_EQ(AssetsPathVfx::Ability().at(AbilityVfxType::AtomicRocketTrail),
              AssetsPathVfx::Ability().at(AbilityVfxType::SmartRocketTrail));
    EXPECT_EQ(AssetsPathVfx::Ability().at(AbilityVfxType::ShieldDestroy), "VFX/Shields/VFX_Shields_destruction");

    // Composing again names the same templates; a second, different template for one popup is refused and the
    // first stands.
    RegisterViewPaths();
    EXPECT_EQ(AssetsPathPopups::Popups().size(), 31u);
    // Message is registered already with another path, so this throws. The last check of the test
    // shows that the refused call left the table unchanged.
    EXPECT_THROW(AssetsPathPopups::Register(PopupType::Message, {"GUI/Popups/Other/GUI_Popups_Other", {}}),
                 std::logic_error);
    EXPECT_THROW(AssetsPathVfx::Register(UiVfxType::CoinNew, "VFX/GUI/VFX_GUI_Claim_Gems"), std::logic_error);
    EXPECT_EQ(AssetsPathPopups::Popups().at(PopupType::Message).popup, "GUI/Popups/Message/GUI_Popups_Message");
}

}  // namespace
}  // namespace game
