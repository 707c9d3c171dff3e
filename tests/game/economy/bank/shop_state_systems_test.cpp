// The shop's tabs and cells on the game's own shop controller, over the shipped content: what each tab holds, in
// which places, with and without a subscription, and the badges that opening a tab marks as seen.
#include "game/economy/bank/shop_state_systems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/scoped_install.h"
#include "game/core/game_state_features_controller.h"
#include "game/core/game_state_features_controllers_cache.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/core/views/asset_paths.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/shop/shop_cards_generation_data.h"
#include "game/data/shop/shop_data.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/shop/shop_offers_storage.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/shell.h"
#include "game/model/shop.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/types/game_state.h"
#include "game/types/saved_shop_car.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"
#include "game/types/shell.h"
#include "game/types/shop_type.h"
#include "tests/game/support/game_services.h"
#include "tests/modules/analytics/support/http_test_loop.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;
using Update = GameStateFeaturesController::UpdateType;
using E = ScreenElementType;

class ShopStateSystemsTest : public testsupport::GameServicesTest {
protected:
    // The shop opens as the game opens it: its screen exists before its controller starts, on the tab asked for.
    UiEntity& Open(ShopType tab) {
        UiEntity& screen = contexts_.ui->CreateEntity();
        screen.AddScreen(ScreenType::Shop);
        contexts_.ui->ReplaceShopScreenType(tab);
        controller_ = cache_.GetController(GameState::Shop);
        controller_->ActivateReactiveSystems();
        controller_->Initialize();
        Frame();
        return screen;
    }

    void Frame() {
        controller_->Execute(Update::Update);
        controller_->Cleanup(Update::Update);
    }

    // Each cell of the page in its creation order: its template's kind and its place in the pop-in.
    std::vector<std::pair<E, int>> Page() {
        const auto& paths = AssetsPathScreens::Screens().at(ScreenType::Shop).elements;
        std::vector<std::pair<E, int>> page;
        std::vector<Ref<ShopEntity>> cells;
        for (const auto& cell :
             contexts_.shop->GetGroup(Matcher::AllOf({ShopMatcher::BankCell()})).GetEntities(cells)) {
            if (cell->isDestroyed()) continue;
            for (const auto& [element, path] : paths) {
                if (cell->hasAsset() && cell->asset().name == path) {
                    page.emplace_back(element, cell->hasActiveInScroll() ? cell->activeInScroll().index : -1);
                }
            }
        }
        return page;
    }

    GameStateFeaturesControllersCache cache_{contexts_, services_, composition_};
    GameStateFeaturesController* controller_ = nullptr;
};

TEST_F(ShopStateSystemsTest, TheShopOpensWithItsTabsOnTheTabAskedFor) {
    UiEntity& screen = Open(ShopType::Gem);
    EXPECT_EQ(screen.shopType().value, ShopType::Gem);
    std::vector<ShopType> tabs;
    std::vector<int> places;
    std::vector<Ref<UiEntity>> buttons;
    for (const auto& button : contexts_.ui->GetGroup(Matcher::AllOf({UiMatcher::ShopButton()})).GetEntities(buttons)) {
        tabs.push_back(button->shopType().value);
        places.push_back(button->activeInScroll().index);
        EXPECT_EQ(button->uiHandler().handler.get(), &screen);
    }
    EXPECT_EQ(tabs, Data::ShopData()->buttonsOrder);
    EXPECT_EQ(places, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ShopStateSystemsTest, EachTabHoldsItsCellsInTheirPlacesAndASubscriptionTakesTheFreeOnesAway) {
    struct Case {
        ShopType tab;
        bool subscribed;
        std::vector<std::pair<E, int>> page;
    };
    const std::vector<std::pair<E, int>> sixChests = {{E::ShopChestCell, 0}, {E::ShopChestCell, 1},
                                                      {E::ShopChestCell, 2}, {E::ShopChestCell, 3},
                                                      {E::ShopChestCell, 4}, {E::ShopChestCell, 5}};
    std::vector<std::pair<E, int>> freeAndChests = {{E::ShopChestForFreeCell, 0}};
    for (const auto& [element, index] : sixChests) freeAndChests.emplace_back(element, index + 1);
    const Case cases[] = {
        // No offer is listed before the starter pack has opened by itself: only the subscription.
        {ShopType::Offer, false, {{E::ShopOfferSubscriptionFull, 0}}},
        {ShopType::Chest, false, freeAndChests},
        {ShopType::Chest, true, sixChests},
        {ShopType::Gem,
         false,
         {{E::ShopCurrencyForAdsCell, 0},
          {E::ShopCurrencyCell, 1},
          {E::ShopCurrencyCell, 2},
          {E::ShopCurrencyCell, 3},
          {E::ShopCurrencyCell, 4},
          {E::ShopCurrencyCell, 5},
          {E::ShopCurrencyCell, 6}}},
        {ShopType::Coin,
         true,
         {{E::ShopCurrencyCell, 1},
          {E::ShopCurrencyCell, 2},
          {E::ShopCurrencyCell, 3},
          {E::ShopCurrencyCell, 4},
          {E::ShopCurrencyCell, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.tab)) + (c.subscribed ? " subscribed" : ""));
        contexts_.subscription->isActiveSubscription(c.subscribed);
        UiEntity& screen = Open(ShopType::Offer);
        screen.ReplaceShopType(c.tab);
        std::vector<Ref<ShopEntity>> old;
        for (const auto& cell : contexts_.shop->GetEntities(old)) cell->isDestroyed(true);
        Frame();
        EXPECT_EQ(Page(), c.page);
        controller_->TearDown();
        controller_->DeactivateReactiveSystems();
        screen.isDestroyed(true);
        screen.RemoveScreen();
    }
}

TEST_F(ShopStateSystemsTest, TheCardsTabLeavesOutTheCardForAVideoWhileSubscribed) {
    for (const bool subscribed : {false, true}) {
        SCOPED_TRACE(subscribed ? "subscribed" : "not subscribed");
        contexts_.subscription->isActiveSubscription(subscribed);
        UiEntity& screen = Open(ShopType::Card);
        auto page = Page();
        ASSERT_GE(page.size(), 2u);
        EXPECT_EQ(page.front(), std::make_pair(E::ShopCardHeader, -1));
        // The shipped places: the card for a video first, then the cards for coins and gems in their places.
        EXPECT_EQ(page[1] == std::make_pair(E::ShopCardForAds, 0), !subscribed);
        for (std::size_t i = subscribed ? 1 : 2; i < page.size(); ++i) {
            EXPECT_EQ(page[i].first, E::ShopCard);
            EXPECT_EQ(page[i].second, static_cast<int>(i) - (subscribed ? 0 : 1));
        }
        std::vector<Ref<CardEntity>> pictures;
        std::size_t shown = 0;
        for (const auto& card : contexts_.card->GetGroup(CardMatcher::ShopCardHandler()).GetEntities(pictures)) {
            shown += card->isDestroyed() ? 0 : 1;
        }
        EXPECT_EQ(shown, page.size() - 1);
        controller_->TearDown();
        controller_->DeactivateReactiveSystems();
        std::vector<Ref<ShopEntity>> old;
        for (const auto& cell : contexts_.shop->GetEntities(old)) cell->Destroy();
        screen.isDestroyed(true);
        screen.RemoveScreen();
    }
}

// The cards tab's header counts down to the next set from the start of the set on show: a first visit starts a whole
// period, a later one shows what is left of it, and one after the period was restarted (a paid refresh) a whole
// period again.
TEST_F(ShopStateSystemsTest, TheCardsHeaderCountsDownFromTheStartOfTheSetOnShow) {
    // A clock some way into a period of the card offers, so that a count from no start at all would show.
    engine::VirtualClock clock{1'767'230'000};
    engine::ScopedInstall<engine::FrameLoop*, const engine::Clock*> installed{&EngineTimeService::UseEngine, nullptr,
                                                                              &clock};
    const int period = Data::ShopData()->Cards()->refreshTime;
    const auto header = [&] {
        const std::string& path = AssetsPathScreens::Screens().at(ScreenType::Shop).elements.at(E::ShopCardHeader);
        std::vector<Ref<ShopEntity>> cells;
        for (const auto& cell :
             contexts_.shop->GetGroup(Matcher::AllOf({ShopMatcher::BankCell()})).GetEntities(cells)) {
            if (!cell->isDestroyed() && cell->hasAsset() && cell->asset().name == path) {
                return cell->timeRemaining().value;
            }
        }
        ADD_FAILURE() << "no header on the cards tab";
        return 0.0f;
    };
    UiEntity& screen = Open(ShopType::Card);
    EXPECT_FLOAT_EQ(header(), static_cast<float>(period)) << "the first visit";
    const auto reopen = [&] {
        std::vector<Ref<ShopEntity>> old;
        for (const auto& cell : contexts_.shop->GetEntities(old)) cell->isDestroyed(true);
        screen.ReplaceShopType(ShopType::Card);
        Frame();
    };
    ShopCardsOffers offers(*Data::ShopData()->Cards(), Prefs());
    offers.SetFirstGenerationTime(offers.FirstGenerationTime() - 1000);
    reopen();
    EXPECT_FLOAT_EQ(header(), static_cast<float>(period - 1000)) << "a visit 1000 s into the set";
    offers.ResetFirstGenerationTime();
    reopen();
    EXPECT_FLOAT_EQ(header(), static_cast<float>(period)) << "the visit after a restart";
}

TEST_F(ShopStateSystemsTest, TheCarsTabShowsEachCarWithItsPictureAndBuiltInCards) {
    Open(ShopType::Car);
    std::vector<Ref<ShellEntity>> shells;
    contexts_.shell->GetGroup(Matcher::AllOf({ShellMatcher::ShopCardHandler()})).GetEntities(shells);
    ASSERT_FALSE(shells.empty());
    std::vector<Ref<CardEntity>> cards;
    contexts_.card->GetGroup(Matcher::AllOf({CardMatcher::ShellHandler()})).GetEntities(cards);
    for (const auto& shell : shells) {
        const SavedShopCar& offer = *shell->shopCardHandler().handler->shopCarData().value;
        EXPECT_EQ(shell->shell().value, *offer.shell);
        EXPECT_EQ(shell->isShirt(), offer.isHidden);
        // Its built-in cards in their order, at the levels that the car's level gives them.
        std::vector<CardType> builtIn;
        for (const auto& card : cards) {
            if (card->shellHandler().handler.get() != shell.get()) continue;
            const int position = static_cast<int>(builtIn.size());
            builtIn.push_back(card->card().type);
            EXPECT_EQ(card->level().value,
                      BuiltInCardLevel(offer.shell->level, position, Data::Cards()->GetMaxLevel(card->card().type)));
        }
        EXPECT_EQ(builtIn, offer.shell->abilities);
    }
    // Leaving the shop takes the pictures and their cards along.
    controller_->TearDown();
    for (const auto& shell : shells) EXPECT_TRUE(shell->isDestroyed());
    for (const auto& card : cards) EXPECT_TRUE(card->isDestroyed());
}

TEST_F(ShopStateSystemsTest, AnOfferIsListedWithItsTimeLeftOnceTheStarterPackHasShownItself) {
    OffersService& offers = *services_.offersService();
    offers.GiveOffer(0, "gears_offer");
    offers.GiveOffer(0, "starter_pack");
    const std::int64_t now = services_.timeService()->Timestamp();
    offers.SetActiveOfferRemoveTimestamp("starter_pack", now + 3600);
    offers.GiveOffer(0, "legendary_chest_offer");
    offers.SetActiveOfferRemoveTimestamp("legendary_chest_offer", now);
    Prefs().SetBool(OffersService::StarterPackAutoPopupShowedKey, true);
    Open(ShopType::Offer);
    // The legendary chest's time is up: it has no cell, and the subscription comes after all three places.
    EXPECT_EQ(Page(), (std::vector<std::pair<E, int>>{
                          {E::ShopOfferGears, 0}, {E::ShopOfferStarterPack, 1}, {E::ShopOfferSubscriptionFull, 3}}));
    std::vector<Ref<ShopEntity>> cells;
    for (const auto& cell : contexts_.shop->GetGroup(Matcher::AllOf({ShopMatcher::Offer()})).GetEntities(cells)) {
        EXPECT_EQ(cell->hasTimeRemaining(), cell->offer().offerId == "starter_pack");
    }
}

TEST_F(ShopStateSystemsTest, OpeningATabWithItsFreeItemReadyMarksItsBadgeSeenOnce) {
    UiEntity& screen = Open(ShopType::Gem);
    EXPECT_TRUE(Prefs().GetBool("game_notification_showed_timed_gems", false));
    EXPECT_FALSE(Prefs().HasKey("game_notification_showed_timed_coins"));
    // A coins item that waits out its cooling time is not ready: its badge stays unseen.
    Prefs().SetLong("ads_coins_open_time", 4'000'000'000);
    screen.ReplaceShopType(ShopType::Coin);
    Frame();
    EXPECT_FALSE(Prefs().HasKey("game_notification_showed_timed_coins"));
}

}  // namespace
}  // namespace game
