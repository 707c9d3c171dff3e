#include "game/economy/offers/offer_systems.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/application.h"
#include "engine/ecs/systems.h"
#include "engine/types/type_registry.h"
#include "game/app/view_paths.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/economy/offers/offer_purchase_feedback_system.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/offers/offers_types.h"
#include "game/economy/shop/shop_items_repository.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/shell.h"
#include "game/model/shop.h"
#include "game/model/stats.h"
#include "game/model/ui.h"
#include "game/storage/rank_service.h"
#include "game/storage/shells_storage.h"
#include "game/types/game_state.h"
#include "game/types/time_validation_status.h"
#include "modules/framework/abstraction/module_records.h"
#include "modules/framework/runtime/target_settings.h"
#include "tests/game/support/reward_content_types.h"
#include "tests/game/support/server_clock.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

// The offers' systems over the shipped offers, with the server's clock as the test sets it.
class OfferSystemsTest : public testsupport::ShippedContentTest {
protected:
    OfferSystemsTest() {
        RegisterViewPaths();
        RegisterOffersTypes(engine::Types());
        testsupport::RegisterRewardContentTypes();
        RegisterOffersDataTypes(engine::Types());
        application_.identifier = "com.example.racer";
        modules::general::TargetSettings::UseApplication(&application_);
        services_.Initialize(
            contexts_, testsupport::ServicesComposition([this](Contexts& made, Services::Properties& made_) {
                made_.prefsService = std::make_shared<PrefsService>(made);
                made_.internetService = std::make_shared<InternetService>(made, clock_);
                made_.shopService = std::make_shared<ShopService>(made, *made_.prefsService, *made_.internetService);
                made_.rankService = std::make_shared<RankService>(made, *made_.prefsService);
                made_.offersService =
                    std::make_shared<OffersService>(made, *made_.shopService, *made_.prefsService, *made_.rankService);
                made_.timeValidationService = server_;
            }));
        systems_ = std::make_unique<OfferSystems>(contexts_, services_);
        systems_->ActivateReactiveSystems();
    }
    ~OfferSystemsTest() override { modules::general::TargetSettings::UseApplication(nullptr); }

    void Frame() {
        systems_->Execute();
        systems_->Cleanup();
    }
    // The race counter as the stats keep it.
    void RacesPlayed(int count) {
        StatsEntity* races = contexts_.stats->raceCountEntity();
        if (!races) {
            contexts_.stats->isRaceCount(true);
            races = contexts_.stats->raceCountEntity();
        }
        races->ReplaceInteger(count);
        Frame();
    }
    std::vector<std::string> ActiveIds() {
        std::vector<std::string> ids;
        for (const auto& offer : Offers().activeOffers()) ids.push_back(offer->id);
        return ids;
    }
    // The server answers the offers' request.
    void ServerAnswers(TimeValidationStatus status) {
        ShopEntity* request = contexts_.shop->offerTimeValidationRequestEntity();
        ASSERT_NE(request, nullptr);
        ASSERT_TRUE(request->isTimeValidationRequested());
        request->AddTimeValidationStatus(status);
        Frame();
    }
    OffersService& Offers() { return *services_.offersService(); }
    PrefsService& Prefs() { return *services_.prefsService(); }

    engine::ApplicationInfo application_;
    testsupport::StepTime clock_;
    std::shared_ptr<testsupport::ServerClock> server_ = std::make_shared<testsupport::ServerClock>();
    Services services_;
    std::unique_ptr<OfferSystems> systems_;
};

TEST_F(OfferSystemsTest, TheDefaultOffersArriveOnceThePlayerHasRacedEnoughAndTheStarterPackOnlyOnce) {
    const OffersData& data = *Data::Offers();
    RacesPlayed(data.availableOffersAfterRaceCount - 1);
    EXPECT_TRUE(ActiveIds().empty());
    RacesPlayed(data.availableOffersAfterRaceCount);
    std::vector<std::string> defaults;
    for (const OfferType type : data.defaultAvailableOffers) defaults.push_back(data.GetShopOfferItemId(type));
    EXPECT_EQ(ActiveIds(), defaults);
    EXPECT_TRUE(Prefs().GetBool(OffersService::StarterPackReceivedKey, false));
    EXPECT_TRUE(contexts_.shop->offerTimeValidationRequestEntity()->isTimeValidationRequested());

    // More races with offers active give nothing; once every offer is gone the next race brings them back but for
    // the starter pack.
    RacesPlayed(data.availableOffersAfterRaceCount + 1);
    EXPECT_EQ(ActiveIds(), defaults);
    for (const std::string& id : defaults) Offers().RemoveOffer(id);
    RacesPlayed(data.availableOffersAfterRaceCount + 2);
    std::erase(defaults, data.GetShopOfferItemId(OfferType::StarterPack));
    EXPECT_EQ(ActiveIds(), defaults);
}

TEST_F(OfferSystemsTest, TheServersClockFixesWhenOffersLeaveAndTakesAwayThoseWhoseTimeIsUp) {
    Offers().GiveOffer(3600.5f, "legendary_chest_offer");
    Offers().GiveOffer(0, "gears_offer");
    Offers().GiveOffer(0, "noads");
    Offers().SetActiveOfferRemoveTimestamp("noads", 5000);
    Offers().CreateOfferTimeValidationRequest();

    // Without the server nothing is fixed and nothing leaves; the request is answered and goes.
    ServerAnswers(TimeValidationStatus::NoInternet);
    EXPECT_FALSE(Offers().HasActiveOfferRemoveTimestamp("legendary_chest_offer"));
    EXPECT_EQ(contexts_.shop->offerTimeValidationRequestEntity(), nullptr);

    // An offer whose removal time equals the server's time leaves: one second must remain for it to stay.
    server_->server = 5000;
    Offers().CreateOfferTimeValidationRequest();
    ServerAnswers(TimeValidationStatus::Success);
    EXPECT_EQ(Offers().GetActiveOfferRemoveTimestamp("legendary_chest_offer"), 8600);
    EXPECT_TRUE(Offers().IsActiveOfferValidated("legendary_chest_offer"));
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"legendary_chest_offer", "gears_offer"}));
}

// An offer given while the server's clock could not be asked waits for a race's result to ask again.
TEST_F(OfferSystemsTest, ARacesResultAsksTheServersClockOnlyWhileAnOfferWaitsForIt) {
    auto onResult = CreateStartOffersValidationOnResultSystem(contexts_, services_);
    onResult->ActivateReactiveSystems();
    contexts_.game->SetGameState(GameState::Result);
    onResult->Execute();
    EXPECT_EQ(contexts_.shop->offerTimeValidationRequestEntity(), nullptr) << "no offer waits";

    Offers().AddOfferTimeValidationRequest(3600, "legendary_chest_offer");
    contexts_.game->ReplaceGameState(GameState::Game);
    contexts_.game->ReplaceGameState(GameState::Result);
    onResult->Execute();
    ASSERT_NE(contexts_.shop->offerTimeValidationRequestEntity(), nullptr);
    EXPECT_TRUE(contexts_.shop->offerTimeValidationRequestEntity()->isTimeValidationRequested());
}

// A starter pack that the shop's restore gives back says so, and in the garage its car joins the list of cars. A
// payment that the store delivers again at a start, its run having ended before the game gave it, is a purchase like
// any other: the pack comes through its chests, with no word of a restore.
TEST_F(OfferSystemsTest, OnlyARestoreSaysThatTheStarterPackIsRestored) {
    using modules::general::abstraction::PurchaseTransactionState;
    OfferPurchaseFeedbackSystem system(contexts_, services_);
    engine::ecs::System& feedback = system;
    feedback.ActivateReactiveSystems();
    contexts_.game->SetGameState(GameState::HangarMain);
    ShellsStorage::Player(Prefs()).AddShells({Shell{"kept", CarType::Interceptor, RarityType::Rare, 3, {}}});
    auto answered = [&](PurchaseTransactionState state) {
        ShopEntity& cell = contexts_.shop->CreateEntity();
        cell.AddOffer("starter_pack");
        cell.AddProductId(ShopItemsRepository::GetProductId("starter_pack"));
        cell.AddPurchaseTransactionState(state);
        feedback.Execute();
    };
    auto said = [&] {
        int messages = 0;
        std::vector<engine::ecs::Ref<UiEntity>> buffer;
        for (const auto& entity : contexts_.ui->GetEntities(buffer)) {
            messages += entity->hasText() && entity->text().value == OfferPurchaseFeedbackSystem::RestoredMessage;
        }
        return messages;
    };
    auto& listed = contexts_.shell->GetGroup(ShellMatcher::ScrollIndex());

    answered(PurchaseTransactionState::RePurchased);
    EXPECT_EQ(said(), 0);
    EXPECT_EQ(listed.count(), 0u);

    answered(PurchaseTransactionState::Restored);
    EXPECT_EQ(said(), 1);
    ASSERT_EQ(listed.count(), 1u);
}

}  // namespace
}  // namespace game
