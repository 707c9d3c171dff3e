/*
 * Checks the whole life of a rewarded video request, from the component on an entity to the result
 * put back on it. The request system's pass either answers at once, when there is no network or no
 * video, or hands the placement to a fake manager and raises the loading view. The test then
 * raises the show and hide events itself, and these drive the muting, the watched count, the
 * analytics and the answer to the requesters. The clock and the reachability are set by hand, so
 * cached readings and time windows can be crossed without waiting.
 */
#include "game/economy/ads/ads_rewarded_video.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/base/application.h"
#include "engine/types/type_registry.h"
#include "game/analytics/analytics_service.h"
#include "game/app/view_paths.h"
#include "game/core/internet/internet_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/economy/ads/ads_interstitial.h"
#include "game/economy/ads/ads_service.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/analytics.h"
#include "game/model/card.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/shop.h"
#include "game/model/sound.h"
#include "game/model/stats.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/popup_type.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/target_settings.h"
#include "tests/game/economy/ads/fake_advertising.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

using modules::general::abstraction::AdActionResultType;
using modules::general::abstraction::AdModule;
using Result = AdsResultComponent::Type;
using modules::general::TargetSettings;

// The fake manager is declared before the services, so it is already installed when the ads
// service is constructed. Network state comes from a flag that a test may flip at any moment.
class RewardedVideoTest : public testsupport::ShippedContentTest {
protected:
    RewardedVideoTest() {
        RegisterOffersDataTypes(engine::Types());
        // The callback reads the flag through this fixture, so it must be withdrawn before the
        // fixture goes; the destructor does that.
        modules::http::HttpEnvironment::UseReachability([this] { return reachable_; });
        RegisterViewPaths();
        application_.identifier = "com.example.racer";
        TargetSettings::UseApplication(&application_);
        // The placement shop_gems is left out on purpose of this set: the test of an unavailable
        // video asks for it and relies on its absence.
        manager_->available = {"result_chest", "fuel_refill", "reward_screen"};
        contexts_.game->ReplaceGameState(GameState::HangarMain);
    }
    ~RewardedVideoTest() override {
        // Both the application pointer and the reachability callback refer to this object, so they
        // are cleared here while its members are still alive.
        TargetSettings::UseApplication(nullptr);
        modules::general::Services::Reset();
        modules::http::HttpEnvironment::UseReachability(nullptr);
    }

    // The text parameters of the analytics events of a name, in the order sent.
    std::vector<std::map<std::string, std::string>> Events(const std::string& name) const {
        std::vector<std::map<std::string, std::string>> found;
        std::vector<engine::ecs::Ref<AnalyticsEntity>> buffer;
        for (const auto& entity : contexts_.analytics->GetEntities(buffer)) {
            if (!entity->hasFirebaseEvent() || entity->firebaseEvent().name != name) continue;
            std::map<std::string, std::string>& texts = found.emplace_back();
            for (const auto& [key, value] : *entity->firebaseEvent().parameters) {
                // The pointer form of the cast gives null for a value of another type, so
                // parameters that are not strings are skipped instead of throwing.
                if (const auto* text = std::any_cast<std::string>(&value)) texts[key] = *text;
            }
        }
        return found;
    }
    void Request() { static_cast<engine::ecs::System&>(requests_).Execute(); }
    // Popups whose text equals the given one exactly; an entity with a text but no popup does not
    // count.
    std::vector<const UiEntity*> MessagePopups(const std::string& text) const {
        std::vector<const UiEntity*> found;
        std::vector<engine::ecs::Ref<UiEntity>> buffer;
        for (const auto& entity : contexts_.ui->GetEntities(buffer)) {
            if (entity->hasPopup() && entity->hasText() && entity->text().value == text) found.push_back(entity.get());
        }
        return found;
    }

    bool reachable_ = true;
    engine::ApplicationInfo application_;
    std::shared_ptr<fakeads::FakeAdvertisingManager> manager_ = fakeads::FakeAdvertisingManager::Install();
    testsupport::StepTime clock_;
    InternetService internet_{contexts_, clock_};
    EngineViewService views_{contexts_};
    TutorialService tutorial_{contexts_, prefs_, views_};
    AnalyticsService analytics_{contexts_, prefs_, tutorial_};
    ShopService shop_{contexts_, prefs_, internet_};
    AdsService ads_{contexts_, analytics_, clock_, shop_, prefs_};
    AdsRewardedVideoRequestSystem requests_{contexts_, ads_, analytics_, internet_};
};

TEST_F(RewardedVideoTest, AVideoThatClosesAnswersEveryWaitingRequesterAndOnlyAWatchedOneOpensTheAdvertWindow) {
    // Sets up the unique entity whose integer is read as the watched count after the show.
    contexts_.stats->isVideoWatched(true);
    // Two features ask in the same frame; the video shown is the last one asked for.
    CardEntity& card = contexts_.card->CreateEntity();
    card.AddAdsRewardedVideoRequested("reward_screen", "", "");
    ChestEntity& chest = contexts_.chest->CreateEntity();
    chest.AddAdsRewardedVideoRequested("result_chest", "Common", "{\"chest\":1}");
    Request();
    // Both requests reach the manager, in the order card then chest, and each sends its own
    // video_request event, so index 1 below belongs to the chest.
    ASSERT_EQ(manager_->shown.size(), 2u);
    EXPECT_EQ(manager_->shown.back().second, "result_chest");
    EXPECT_TRUE(contexts_.ui->isLoading());
    ASSERT_EQ(Events("video_request").size(), 2u);
    EXPECT_EQ(Events("video_request")[1].at("chest_type"), "Common");

    // The sound group is made after the request and before the show, so the muting seen below
    // comes from the show event and not from the asking.
    SoundEntity& group = contexts_.sound->CreateEntity();
    group.isSoundGroup(true);
    manager_->Show(AdModule::RewardedVideo, AdActionResultType::Success);
    EXPECT_TRUE(group.isSoundMuted());
    EXPECT_EQ(contexts_.stats->videoWatchedEntity()->integer().value, 1);
    // The answer is given on hide, not on show. One hide event answers both the chest and the
    // card, although just one video was last asked for.
    manager_->Hide(AdModule::RewardedVideo, AdActionResultType::Success);

    EXPECT_EQ(chest.adsResult().value, Result::Watched);
    EXPECT_FALSE(chest.hasAdsRewardedVideoRequested());
    EXPECT_EQ(card.adsResult().value, Result::Watched);
    EXPECT_FALSE(group.isSoundMuted());
    // The loading entity is marked as destroyed but still present in the context, which is why it
    // can be read here.
    EXPECT_TRUE(contexts_.ui->loadingEntity()->isDestroyed());
    EXPECT_EQ(Events("video_show")[0].at("show_type"), "complete");
    EXPECT_EQ(Events("video_show")[0].at("reward"), "{\"chest\":1}");
    // A watched video opens a window of 120 seconds. For a window opened at time 0, a clock of
    // 119.5 leaves half a second, and the expected 1 shows that a part of a second counts as a
    // whole one.
    EXPECT_EQ(ads_.GetSaveTimeNoShowInterstitial(), 120);
    clock_.realtime = 119.5f;
    EXPECT_EQ(ads_.GetSaveTimeNoShowInterstitial(), 1);

    // A skipped video answers Skipped and leaves the window where it was.
    clock_.realtime = 200;
    // The earlier Watched is taken off first, so the Skipped read below can only come from this
    // second video.
    chest.RemoveAdsResult();
    chest.AddAdsRewardedVideoRequested("result_chest", "", "");
    Request();
    manager_->Show(AdModule::RewardedVideo, AdActionResultType::Success);
    // The show succeeded and the hide reports the skip, so the outcome is decided by the hide's
    // result.
    manager_->Hide(AdModule::RewardedVideo, AdActionResultType::Skip);
    EXPECT_EQ(chest.adsResult().value, Result::Skipped);
    EXPECT_EQ(Events("video_show")[1].at("show_type"), "skip");
    // At 200 the first window of 120 seconds has run out. A skip that opened a new window would
    // give about 120 here, so zero or less shows that it did not.
    EXPECT_LE(ads_.GetSaveTimeNoShowInterstitial(), 0);
}

TEST_F(RewardedVideoTest, WithoutANetworkOrAVideoTheRequestIsAnsweredAtOnceWithAMessage) {
    reachable_ = false;
    clock_.realtime = 1;  // past the reachability's cached reading
    ShopEntity& cell = contexts_.shop->CreateEntity();
    cell.AddAdsRewardedVideoRequested("shop_gems", "", "");
    Request();
    // Without a network the answer is on the entity after a single pass, with no show or hide
    // event raised.
    EXPECT_EQ(cell.adsResult().value, Result::NoInternet);
    EXPECT_EQ(MessagePopups("No Internet connection").size(), 1u);
    // The lost network is found before the request is reported, so no video_request event is sent.
    EXPECT_TRUE(Events("video_request").empty());

    reachable_ = true;
    // The clock moves on again, so that the cached reading of no network is not used for the
    // second request.
    clock_.realtime = 2;
    cell.RemoveAdsResult();
    cell.AddAdsRewardedVideoRequested("shop_gems", "", "");
    Request();
    // The network is back but shop_gems is not among the available placements, so the same request
    // now ends as NotAvailable, with a different message and a video_popup event.
    EXPECT_EQ(cell.adsResult().value, Result::NotAvailable);
    EXPECT_EQ(MessagePopups(AdsRewardedVideo::NoVideoAvailableText).size(), 1u);
    EXPECT_EQ(Events("video_popup").size(), 1u);
    // Neither of the two refusals may reach the manager or leave the loading view up, since no
    // later event would take it down.
    EXPECT_TRUE(manager_->shown.empty());
    EXPECT_FALSE(contexts_.ui->isLoading());
}

TEST_F(RewardedVideoTest, AVideoThatFailsToShowFreesItsRequesterAndAHideWithoutAShowChangesNothing) {
    UiEntity& panel = contexts_.ui->CreateEntity();
    panel.AddAdsRewardedVideoRequested("fuel_refill", "", "");
    Request();
    // A hide counts only after a show. This one arrives while the video is still awaited, so the
    // request must stay and no result may appear.
    manager_->Hide(AdModule::RewardedVideo, AdActionResultType::Success);
    EXPECT_TRUE(panel.hasAdsRewardedVideoRequested());
    EXPECT_FALSE(panel.hasAdsResult());

    // A failed show ends the request by itself: the result is set and the loading view goes
    // without a hide event.
    manager_->Show(AdModule::RewardedVideo, AdActionResultType::Error);
    EXPECT_EQ(panel.adsResult().value, Result::NotAvailable);
    EXPECT_TRUE(contexts_.ui->loadingEntity()->isDestroyed());
    // It may ask again.
    panel.RemoveAdsResult();
    panel.AddAdsRewardedVideoRequested("fuel_refill", "", "");
    Request();
    // The count goes from 1 to 2, which shows that the failure left nothing behind that would
    // block a new request.
    EXPECT_EQ(manager_->shown.size(), 2u);
}

TEST_F(RewardedVideoTest, NoAdsComeWithTheNoAdsPurchaseOrASubscription) {
    EXPECT_FALSE(ads_.IsNoAds());
    contexts_.subscription->isActiveSubscription(true);
    EXPECT_TRUE(ads_.IsNoAds());
    // The subscription is ended before the purchase is recorded, so the last check rests on the
    // purchase alone.
    contexts_.subscription->isActiveSubscription(false);
    shop_.itemsRepository().SetPurchased(
        ShopItemsRepository::GetProductId(Data::Offers()->GetShopOfferItemId(OfferType::NoAds)));
    EXPECT_TRUE(ads_.IsNoAds());
}

TEST_F(RewardedVideoTest, EverySuccessfulAdvertCountsAndTheMarkedCountsTellAttribution) {
    // Eleven successful shows and one failed one give a stored count of 11, since the failure is
    // not counted.
    for (int shown = 0; shown < 11; ++shown) manager_->Show(AdModule::Interstitial, AdActionResultType::Success);
    manager_->Show(AdModule::Interstitial, AdActionResultType::Error);
    EXPECT_EQ(prefs_.GetInt(ShowAnalytics::ShowCountKey, 0), 11);
    std::vector<std::string> marks;
    std::vector<engine::ecs::Ref<AnalyticsEntity>> buffer;
    for (const auto& entity : contexts_.analytics->GetEntities(buffer)) {
        // Of the eleven counts just the tenth is marked, so the filter by prefix must find one
        // event, show_10.
        if (entity->hasAppsflyerEvent() && entity->appsflyerEvent().name.starts_with("show_")) {
            marks.push_back(entity->appsflyerEvent().name);
        }
    }
    EXPECT_EQ(marks, std::vector<std::string>{"show_10"});
}

}  // namespace
}  // namespace game
