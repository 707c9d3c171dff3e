// The game's tools in the developer menu, pressed as a developer presses them over the running game.
#include "game/devcontent/brakkon_dev_content.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/core/services.h"
#include "game/economy/subscription/subscription_service.h"
#include "game/model/car.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/model/meta.h"
#include "game/model/ua.h"
#include "game/progression/chests/chests_service.h"
#include "game/progression/map/map_service.h"
#include "game/race/cars/car_context_extension.h"
#include "game/storage/card_storage.h"
#include "game/storage/shells_storage.h"
#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/game_mode.h"
#include "modules/devmenu/widgets/dev_content.h"
#include "modules/devmenu/widgets/tabs_widget.h"
#include "modules/devmenu/widgets/widget_models.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/utilities/value_extensions.h"
#include "tests/tools/drive/driven_game.h"

namespace game {
namespace {

using modules::devmenu::DevContent;
using modules::general::CustomPlayerPrefs;

class BrakkonDevContentTest : public testing::Test {
protected:
    drive::DrivenGame game;

    BrakkonDevContentTest() {
        drive::PlayCases(game, {{"pref subscription_buy_popup_closed 1 int"},
                                {"pref is_complete_main_chain_tutorial 1 int"},
                                {"until state HangarMain 10"},
                                {"run 1"}});
    }
    // Opens the menu on one of its six tabs.
    void Open(int tab) {
        DevContent::Instance().SetActive(true);
        DevContent::Instance().tabs->SelectedTab(tab);
        drive::PlayCases(game, {{"run 0.2"}});
    }
    template <class T>
    std::shared_ptr<T> Widget(const std::string& label) {
        for (const auto& model : DevContent::Instance().widgets()) {
            if (auto kind = std::dynamic_pointer_cast<T>(model); kind && kind->Label() == label) return kind;
        }
        return nullptr;
    }
    MetaContext& meta() { return *Contexts::sharedInstance().meta; }
};

TEST_F(BrakkonDevContentTest, AFreshGameShowsTheMenuHalfSeeThroughWithItsFieldsDefaults) {
    DevContent& menu = DevContent::Instance();
    EXPECT_EQ(menu.tabs->tabCount(), 6);
    EXPECT_FLOAT_EQ(menu.menuObject->alpha(), 0.75f);
    EXPECT_FLOAT_EQ(menu.tabsBackground->alpha(), 0.75f);
    EXPECT_FLOAT_EQ(Widget<modules::devmenu::SliderModel>("Прозрачность меню")->Value(), 0.75f);
    EXPECT_EQ(Widget<modules::devmenu::IntInputModel>("Add hours time")->Value(), 1);
    EXPECT_EQ(Widget<modules::devmenu::IntInputModel>("Add shells")->Value(), 4);
    EXPECT_EQ(Widget<modules::devmenu::IntInputModel>("Add gears")->Value(), 4);
    EXPECT_FALSE(menu.IsActive());
}

TEST_F(BrakkonDevContentTest, WithoutTheDebugSwitchF1OpensNothing) {
    drive::PlayCases(game, {{"key F1"}, {"run 0.5"}});
    EXPECT_FALSE(DevContent::Instance().IsActive());
}

TEST_F(BrakkonDevContentTest, CoinsAreSetToAMillionAndTheRankMovesByTwenty) {
    meta().coinsEntity()->ReplaceLong(2'500'000);
    const std::int64_t rank = meta().rankEntity()->longValue().value;
    Open(1);
    drive::PlayCases(game,
                     {{"press \"+1M Coins\""}, {"press \"Rank +20\""}, {"press \"Rank +20\""}, {"press \"Rank -20\""}});
    EXPECT_EQ(meta().coinsEntity()->longValue().value, 1'000'000);
    EXPECT_EQ(meta().rankEntity()->longValue().value, rank + 20);
}

TEST_F(BrakkonDevContentTest, SavingTheHoursTwiceShiftsTheClockTwiceAndRemembersTheHours) {
    Open(0);
    drive::PlayCases(game, {{"tap widget_3/Field"},
                            {"key Backspace"},
                            {"type 2"},
                            {"key Return"},
                            {"press Сохранить"},
                            {"press Сохранить"}});
    UaEntity* offset = Contexts::sharedInstance().ua->uaTimeOffsetEntity();
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->integer().value, 14400);
    EXPECT_EQ(CustomPlayerPrefs::GetInt(BrakkonDevContent::TimeAddHoursKey), 2);
}

TEST_F(BrakkonDevContentTest, AChestButtonAddsAChestToAFreeSlot) {
    const auto chests = [] {
        return Contexts::sharedInstance().chest->GetGroup(ChestMatcher::ChestHangarState()).count();
    };
    const auto before = chests();
    Open(3);
    drive::PlayCases(game, {{"press \"Add Rare Chest\""}, {"run 0.5"}});
    EXPECT_EQ(chests(), before + 1);
}

// "Skip chest time" ends the count of a chest that waits in the garage: it stands ready to open.
TEST_F(BrakkonDevContentTest, SkippingTheChestTimeLeavesTheWaitingChestReadyToOpen) {
    Open(3);
    drive::PlayCases(game, {{"press \"Add Rare Chest\""}, {"run 0.5"}});
    ChestsService& chests = *Services::sharedInstance().chestsService();
    ASSERT_NE(chests.GetChestWithTimeRemaining(), nullptr);
    Open(0);
    drive::PlayCases(game, {{"press \"Skip chest time\""}, {"run 0.5"}});
    EXPECT_EQ(chests.GetChestWithTimeRemaining(), nullptr);
    EXPECT_GT(Contexts::sharedInstance().chest->GetGroup(ChestMatcher::ChestHangarState()).count(), 0u);
}

// "Open chest all content" unlocks every card with one copy more and gives rewards of every currency.
TEST_F(BrakkonDevContentTest, OpeningAllChestContentUnlocksEveryCardAndGivesEveryCurrency) {
    PrefsService& prefs = *Services::sharedInstance().prefsService();
    std::vector<CardType> cards = modules::general::BaseExtension::GetEnumValues<CardType>();
    std::erase(cards, CardType::None);
    std::map<CardType, int> copies;
    for (CardType card : cards) copies[card] = CardsProgress::GetPrefsStorage(card, prefs).Quantity();
    const std::int64_t coins = meta().coinsEntity()->longValue().value;
    Open(0);
    drive::PlayCases(game, {{"press \"Open chest all content\""}, {"run 1"}});
    for (CardType card : cards) {
        const CardPrefsStorage& storage = CardsProgress::GetPrefsStorage(card, prefs);
        EXPECT_TRUE(storage.IsUnlocked()) << int(card);
        EXPECT_GT(storage.Quantity(), copies[card]) << int(card);
    }
    EXPECT_GT(meta().coinsEntity()->longValue().value, coins);
}

// "Add all type shells" stores one car of every kind but the police's; "Add gears" saved adds its count of gears.
TEST_F(BrakkonDevContentTest, TheEconomyTabStoresACarOfEveryKindAndAddsTheGearsItSays) {
    ShellsStorage& storage = ShellsStorage::Player(*Services::sharedInstance().prefsService());
    const std::size_t stored = storage.SavedShells().size();
    const std::int64_t gears = meta().gearsEntity()->longValue().value;
    Open(1);
    // The tab's last rows lie below the page's fold: the page is scrolled up to them first.
    drive::PlayCases(
        game,
        {{"drag 640 560 640 160"}, {"run 0.5"}, {"press \"Add all type shells\""}, {"press Сохранить 2"}, {"run 0.5"}});
    std::set<CarType> kinds;
    for (std::size_t i = stored; i < storage.SavedShells().size(); ++i) kinds.insert(storage.SavedShells()[i].carType);
    std::vector<CarType> expected = modules::general::BaseExtension::GetEnumValues<CarType>();
    std::erase(expected, CarType::Police);
    EXPECT_EQ(storage.SavedShells().size() - stored, expected.size());
    EXPECT_EQ(kinds, std::set<CarType>(expected.begin(), expected.end()));
    EXPECT_EQ(meta().gearsEntity()->longValue().value, gears + 4);
}

// "Pursuit" starts a police chase from the garage.
TEST_F(BrakkonDevContentTest, PursuitStartsAPoliceChaseFromTheGarage) {
    Open(2);
    drive::PlayCases(game, {{"press Pursuit"}, {"until state Start 5"}});
    GameContext& context = *Contexts::sharedInstance().game;
    ASSERT_TRUE(context.isActiveRace());
    EXPECT_EQ(context.activeRaceEntity()->gameMode().value, GameMode::Pursuit);
}

// "Kill any enemy" does nothing during the start's countdown; after it, one rival loses its health and no other.
TEST_F(BrakkonDevContentTest, KillAnyEnemyWaitsForTheCountdownAndThenTakesOneRivalsHealth) {
    drive::PlayCases(game, {{"race Default"}, {"run 0.5"}});
    std::shared_ptr<modules::devmenu::ButtonModel> kill;
    for (const auto& model : DevContent::Instance().widgets()) {
        auto button = std::dynamic_pointer_cast<modules::devmenu::ButtonModel>(model);
        if (button && button->Button() == "Kill any enemy") kill = button;
    }
    ASSERT_NE(kill, nullptr);
    const auto alive = [] {
        return CarContextExtension::GetAliveNotFinishedEnemies(*Contexts::sharedInstance().car).count();
    };
    const auto rivals = alive();
    ASSERT_GT(rivals, 0u);
    ASSERT_TRUE(Contexts::sharedInstance().game->hasTimeToStartGame());
    kill->onClick.Emit();
    EXPECT_EQ(alive(), rivals);
    drive::PlayCases(game, {{"run 5"}});
    ASSERT_FALSE(Contexts::sharedInstance().game->hasTimeToStartGame());
    kill->onClick.Emit();
    EXPECT_EQ(alive(), rivals - 1);
}

// "To chapter" wins the races of the chapter the player is in that are still to win, and each press moves on one
// chapter more, over the map without leaving it: the second press once won chapter 1 again and went nowhere. The map
// wins count each race once: chapter 1's first race, won before, is not counted again.
TEST_F(BrakkonDevContentTest, ToChapterMovesOnAChapterAtEachPress) {
    drive::PlayCases(game, {{"pref race_finished_c1_plain_1 1 int"},
                            {"pref total_finished_races 1 int"},
                            {"press HangarButtonsBehaviour.ShowMap"},
                            {"until state Map 5"},
                            {"run 1"}});
    MapService& map = *Services::sharedInstance().mapService();
    Open(2);
    drive::PlayCases(game, {{"press Сохранить"}, {"run 0.2"}});
    EXPECT_TRUE(map.IsAllRacesInChapterFinished(1));
    EXPECT_EQ(map.ActualChapterNumber(), 2);
    EXPECT_EQ(Contexts::sharedInstance().map->chapterNumber().value, 2);
    EXPECT_EQ(map.FinishStorage().TotalFinishedRaces(), 5) << "chapter 1's five races";

    drive::PlayCases(game, {{"press Сохранить"}, {"run 0.2"}, {"state", true, "/state", "Map"}});
    EXPECT_TRUE(map.IsAllRacesInChapterFinished(2));
    EXPECT_EQ(map.ActualChapterNumber(), 3);
    EXPECT_EQ(Contexts::sharedInstance().map->chapterNumber().value, 3);
    EXPECT_EQ(map.FinishStorage().TotalFinishedRaces(), 10) << "and chapter 2's five";
}

// The switch names the kind after the one to buy and changes it without changing its caption: the purchase button,
// which names the first kind, then buys the monthly subscription.
TEST_F(BrakkonDevContentTest, TheSwitchedKindIsTheOneThePurchaseButtonBuys) {
    Open(2);
    drive::PlayCases(game, {{"store approve"}, {"press \"Switch to Monthly\""}, {"press \"Switch to Monthly\""}});
    Open(3);
    drive::PlayCases(game, {{"press \"Purchase Weekly\""}, {"run 2"}});
    const auto active = Services::sharedInstance().subscriptionService()->GetActive();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Type(), modules::general::abstraction::SubscriptionType::Monthly);
}

// The reset clears the settings store and the game starts again on it, as a first start: nothing of the running
// game's state comes back.
TEST_F(BrakkonDevContentTest, ResettingTheProgressStartsTheGameAgainAsAFirstStart) {
    meta().coinsEntity()->ReplaceLong(5000);
    drive::PlayCases(game, {{"pref ua_menu_time_add_hour 5 int"}, {"run 1.5"}});
    Open(0);
    drive::PlayCases(game, {{"press \"Сбросить прогресс\""},
                            {"run 1"},
                            {"until state SubscriptionWeek 10"},
                            {"pref ua_menu_time_add_hour", true, "/value", nullptr},
                            {"pref subscription_buy_popup_closed", true, "/value", nullptr}});
    EXPECT_NE(meta().coinsEntity()->longValue().value, 5000);
    EXPECT_EQ(Widget<modules::devmenu::IntInputModel>("Add hours time")->Value(), 1);
}

}  // namespace
}  // namespace game
