/*
 * Carries a rewarded video from request to answer. The request system hears entities of six
 * contexts gain a request, answers at once when there is no network or no video, and otherwise has
 * the video shown and leaves the request in place. The advertising manager's show and hide events
 * later swap the request for a result on every entity still waiting. Between those events the
 * video object keeps the placement, the reward text and the earlier game state, and that state
 * also marks that a video is on.
 */
#include "game/economy/ads/ads_rewarded_video.h"

#include <utility>

#include "game/analytics/analytics_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/internet/message_popup.h"
#include "game/core/required_service.h"
#include "game/core/services.h"
#include "game/core/utilities/sound_muter.h"
#include "game/economy/ads/ads_service.h"
#include "game/model/card.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/shop.h"
#include "game/model/stats.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"
#include "modules/framework/abstraction/contracts_advertising.h"
#include "modules/framework/ioc/services.h"

namespace game {

using modules::general::abstraction::AdActionResultType;
using modules::general::abstraction::AdModule;

namespace {

// Calls `visit` with the entity as its own context's class, when it is one of the six that may ask for a video.
template <class Visit>
bool VisitVideoRequester(engine::ecs::Entity& entity, Visit&& visit) {
    // The first cast that fits wins, and the comma operator drops what the visitor returns. The
    // visitor is compiled for all six classes, so its body may use just what they have in common.
    if (auto* card = dynamic_cast<CardEntity*>(&entity)) return visit(*card), true;
    if (auto* chest = dynamic_cast<ChestEntity*>(&entity)) return visit(*chest), true;
    if (auto* game = dynamic_cast<GameEntity*>(&entity)) return visit(*game), true;
    if (auto* meta = dynamic_cast<MetaEntity*>(&entity)) return visit(*meta), true;
    if (auto* shop = dynamic_cast<ShopEntity*>(&entity)) return visit(*shop), true;
    if (auto* ui = dynamic_cast<UiEntity*>(&entity)) return visit(*ui), true;
    return false;
}

// A request is answered by taking it away and leaving the result in its place, which the requester hears.
template <class Entity>
void Answer(Entity& entity, AdsResultComponent::Type result) {
    // The request goes first, so whoever reacts to the result finds the entity already free to ask
    // again.
    entity.RemoveAdsRewardedVideoRequested();
    entity.ReplaceAdsResult(result);
}

template <class Entity>
void AnswerEveryWaiting(engine::ecs::Group<Entity>& waiting, AdsResultComponent::Type result) {
    // The group is copied before the loop because Answer removes the very component that makes an
    // entity a member, which would change the group while it is being walked.
    std::vector<engine::ecs::Ref<Entity>> buffer;
    for (const auto& entity : waiting.GetEntities(buffer)) Answer(*entity, result);
}

// The answer goes to every entity that waits, not only to the one whose placement was shown.
void AnswerEveryWaiting(Contexts& contexts, AdsResultComponent::Type result) {
    // These six contexts must stay the same as those in VideoRequestCollectors and
    // VisitVideoRequester. A context that is collected but not listed here would have its
    // requesters wait on after the video has closed.
    AnswerEveryWaiting(contexts.chest->GetGroup(ChestMatcher::AdsRewardedVideoRequested()), result);
    AnswerEveryWaiting(contexts.game->GetGroup(GameMatcher::AdsRewardedVideoRequested()), result);
    AnswerEveryWaiting(contexts.shop->GetGroup(ShopMatcher::AdsRewardedVideoRequested()), result);
    AnswerEveryWaiting(contexts.meta->GetGroup(MetaMatcher::AdsRewardedVideoRequested()), result);
    AnswerEveryWaiting(contexts.ui->GetGroup(UiMatcher::AdsRewardedVideoRequested()), result);
    AnswerEveryWaiting(contexts.card->GetGroup(CardMatcher::AdsRewardedVideoRequested()), result);
}

// The collectors react to the request being added. Answer takes the component away, so the next
// request on the same entity is an addition again and is heard.
std::vector<std::unique_ptr<engine::ecs::CollectorBase>> VideoRequestCollectors(Contexts& contexts) {
    std::vector<std::unique_ptr<engine::ecs::CollectorBase>> collectors;
    collectors.push_back(contexts.card->CreateCollector({CardMatcher::AdsRewardedVideoRequested().Added()}));
    collectors.push_back(contexts.chest->CreateCollector({ChestMatcher::AdsRewardedVideoRequested().Added()}));
    collectors.push_back(contexts.game->CreateCollector({GameMatcher::AdsRewardedVideoRequested().Added()}));
    collectors.push_back(contexts.meta->CreateCollector({MetaMatcher::AdsRewardedVideoRequested().Added()}));
    collectors.push_back(contexts.shop->CreateCollector({ShopMatcher::AdsRewardedVideoRequested().Added()}));
    collectors.push_back(contexts.ui->CreateCollector({UiMatcher::AdsRewardedVideoRequested().Added()}));
    return collectors;
}

}  // namespace

AdsRewardedVideo::AdsRewardedVideo(Contexts& contexts, AdsService& adsService, AnalyticsService& analyticsService,
                                   SoundMuter& muter)
    : contexts_(contexts), adsService_(adsService), analyticsService_(analyticsService), muter_(muter) {
    // Without a manager no event is connected, which is why AdsService builds this object once the
    // manager is there. The handlers capture this, so their connections are kept for OnDestroy to
    // clear.
    const auto manager = modules::general::Services::AdvertisingManager();
    if (!manager) return;
    connections_.push_back(manager->onAdShow().Connect([this](AdModule m, AdActionResultType r) { OnAdShow(m, r); }));
    connections_.push_back(manager->onAdClick().Connect([this](AdModule m) { OnAdClick(m); }));
    connections_.push_back(manager->onAdHide().Connect([this](AdModule m, AdActionResultType r) { OnAdHide(m, r); }));
}

AdsRewardedVideo::~AdsRewardedVideo() = default;

bool AdsRewardedVideo::IsVideoAvailable(const std::string& placement) const {
    const auto manager = modules::general::Services::AdvertisingManager();
    return manager && manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, placement, nullptr);
}

void AdsRewardedVideo::ShowVideo(const std::string& placement, const std::string& rewardJson) {
    // The manager's events carry the module and the result but no placement, so both texts are
    // kept here for OnAdHide and OnAdClick. The next ShowVideo overwrites them.
    analyticPlace_ = placement;
    analyticRewardJson_ = rewardJson;
    // The loading view goes up before the manager is asked, so that a show event raised during the
    // call already finds it and can end it.
    contexts_.ui->isLoading(true);
    if (const auto manager = modules::general::Services::AdvertisingManager()) {
        manager->TryShowAdByModule(AdModule::RewardedVideo, placement, nullptr);
    }
}

void AdsRewardedVideo::ShowNoVideoAvailablePopup() {
    CreateMessagePopup(contexts_, PopupType::Message, NoVideoAvailableText);
}

void AdsRewardedVideo::OnDestroy() { connections_.clear(); }

void AdsRewardedVideo::OnAdShow(AdModule module, AdActionResultType result) {
    if (module != AdModule::RewardedVideo) return;
    // A failed show returns before the sound is muted and before beforeVideoGameState_ is set.
    // With that state still None, a hide event that follows is ignored by OnAdHide.
    if (result != AdActionResultType::Success) {
        // A video that could not be shown answers its requesters as having none, so that each may ask again.
        EndLoading();
        AnswerEveryWaiting(contexts_, AdsResultComponent::Type::NotAvailable);
        ShowNoVideoAvailablePopup();
        return;
    }
    muter_.Mute();
    analyticsService_.CreateAppsflyerEvent("video_show", "");
    analyticsService_.CreateAppsflyerEvent("af_show", "");
    // The count goes up when the video starts, so a video that is later skipped counts too. An
    // entity without an integer starts from 0: the first video stores 1, and a stored 4 becomes 5.
    if (StatsEntity* watched = contexts_.stats->videoWatchedEntity()) {
        const int count = (watched->hasInteger() ? watched->integer().value : 0) + 1;
        watched->ReplaceInteger(count);
        analyticsService_.CreateFirebaseUserProperty("video_impressions_count", std::to_string(count));
    }
    // The saved state does two jobs: it names the screen that OnAdHide reports on the way back,
    // and a value other than None tells OnAdHide that a video was shown.
    if (contexts_.game->hasGameState()) beforeVideoGameState_ = contexts_.game->gameState().state;
    analyticsService_.CreateFirebaseScreen("None", "Advertisement");
}

void AdsRewardedVideo::OnAdHide(AdModule module, AdActionResultType result) {
    // The state is reset to None further down, so a second hide event for the same video stops
    // here and nobody is answered twice.
    if (module != AdModule::RewardedVideo || beforeVideoGameState_ == GameState::None) return;
    const bool watched = result == AdActionResultType::Success;
    // Firebase gets video_show at the close, when it is known whether the video was completed,
    // while the AppsFlyer event of the same name went out at the start. A skipped video is
    // reported with an empty reward.
    analyticsService_.CreateFirebaseEvent("video_show", {{"placement", analyticPlace_},
                                                         {"reward", watched ? analyticRewardJson_ : std::string()},
                                                         {"show_type", std::string(watched ? "complete" : "skip")}});
    AnswerEveryWaiting(contexts_, watched ? AdsResultComponent::Type::Watched : AdsResultComponent::Type::Skipped);
    // A video watched to the end opens a new window without interstitials; a skipped one leaves
    // the current window as it is.
    if (watched) adsService_.SaveTimeNoShowInterstitial();
    EndLoading();
    // This reads the saved state, so it has to come before the reset below.
    analyticsService_.CreateFirebaseScreen("None", AnalyticsService::GetFirebaseScreenClass(beforeVideoGameState_));
    beforeVideoGameState_ = GameState::None;
    muter_.UnMute();
}

void AdsRewardedVideo::OnAdClick(AdModule module) {
    if (module != AdModule::RewardedVideo) return;
    analyticsService_.CreateFirebaseEvent("video_click", {{"placement", analyticPlace_}});
}

void AdsRewardedVideo::EndLoading() {
    // The loading entity may be gone already, and then there is nothing to end.
    if (UiEntity* loading = contexts_.ui->loadingEntity()) loading->isDestroyed(true);
}

AdsRewardedVideoRequestSystem::AdsRewardedVideoRequestSystem(Contexts& contexts, Services& services)
    : AdsRewardedVideoRequestSystem(
          contexts, RequiredService(services.adsService(), "rewarded videos", "ads service"),
          RequiredService(services.analyticsService(), "rewarded videos", "analytics service"),
          RequiredService(services.internetService(), "rewarded videos", "internet service")) {}

AdsRewardedVideoRequestSystem::AdsRewardedVideoRequestSystem(Contexts& contexts, AdsService& adsService,
                                                             AnalyticsService& analyticsService,
                                                             InternetService& internetService)
    : MultiReactiveSystem(VideoRequestCollectors(contexts)),
      adsService_(adsService),
      analyticsService_(analyticsService),
      internetService_(internetService) {}

bool AdsRewardedVideoRequestSystem::Filter(engine::ecs::Entity& entity) {
    // This stays false for an entity outside the six classes, since the visitor is not called for
    // it.
    bool requested = false;
    VisitVideoRequester(entity, [&](auto& requester) { requested = requester.hasAdsRewardedVideoRequested(); });
    return requested;
}

void AdsRewardedVideoRequestSystem::Execute(std::span<const engine::ecs::Ref<engine::ecs::Entity>> entities) {
    for (const auto& entity : entities) {
        VisitVideoRequester(*entity, [this](auto& requester) {
            // The request may have gone since the filter ran: if an earlier entity of this pass
            // sets off a failed show during ShowVideo, AnswerEveryWaiting also takes the request
            // off this one.
            if (!requester.hasAdsRewardedVideoRequested()) return;
            // These are copies because the component that holds them disappears with the request,
            // which can happen while ShowVideo is still using the placement.
            const std::string placement = requester.adsRewardedVideoRequested().analyticPlacement;
            const std::string chestType = requester.adsRewardedVideoRequested().analyticChestTypeString;
            const std::string rewardJson = requester.adsRewardedVideoRequested().analyticRewardJson;
            // The network is checked before anything is reported, so a request made offline sends
            // no video_request event.
            if (!internetService_.IsInternetAvailable()) {
                internetService_.ShowNoInternetPopup();
                Answer(requester, AdsResultComponent::Type::NoInternet);
                return;
            }
            analyticsService_.CreateFirebaseEvent("video_request",
                                                  {{"placement", placement}, {"chest_type", chestType}});
            AdsRewardedVideo* video = adsService_.rewardedVideo();
            if (video && video->IsVideoAvailable(placement)) {
                // The request waits on the entity until the video closes.
                video->ShowVideo(placement, rewardJson);
                // No answer is given here. OnAdShow gives it if the show fails, and OnAdHide gives
                // it when the video closes.
                return;
            }
            analyticsService_.CreateFirebaseEvent("video_popup", {{"placement", placement}});
            // The video object owns the popup, so while the advertising module has not come up the
            // request is answered without a message.
            if (video) video->ShowNoVideoAvailablePopup();
            Answer(requester, AdsResultComponent::Type::NotAvailable);
        });
    }
}

}  // namespace game
