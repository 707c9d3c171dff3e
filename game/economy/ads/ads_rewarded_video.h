#pragma once

#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "engine/ecs/reactive_system.h"
#include "game/types/game_state.h"
#include "modules/framework/abstraction/module_records.h"

namespace game {

class AdsService;
class AnalyticsService;
class Contexts;
class InternetService;
class Services;
class SoundMuter;

// A rewarded video, from the game's side. A feature that offers something for a video puts the request on one of its
// own entities; the video is shown for the request's placement, and when it closes every entity still waiting hears
// whether it was watched to the end or skipped. Nothing is given here: each requester grants its own reward.
class AdsRewardedVideo {
public:
    static constexpr const char* NoVideoAvailableText = "No video available";

    AdsRewardedVideo(Contexts& contexts, AdsService& adsService, AnalyticsService& analyticsService, SoundMuter& muter);
    ~AdsRewardedVideo();

    bool IsVideoAvailable(const std::string& placement) const;
    // Shows the video under the loading view, which holds touches until the video is over.
    void ShowVideo(const std::string& placement, const std::string& rewardJson);
    void ShowNoVideoAvailablePopup();
    void OnDestroy();

private:
    void OnAdShow(modules::general::abstraction::AdModule module,
                  modules::general::abstraction::AdActionResultType result);
    void OnAdHide(modules::general::abstraction::AdModule module,
                  modules::general::abstraction::AdActionResultType result);
    void OnAdClick(modules::general::abstraction::AdModule module);
    void EndLoading();

    Contexts& contexts_;
    AdsService& adsService_;
    AnalyticsService& analyticsService_;
    SoundMuter& muter_;
    GameState beforeVideoGameState_ = GameState::None;
    std::string analyticPlace_;
    std::string analyticRewardJson_;
    std::vector<engine::Connection> connections_;
};

// Answers each request for a rewarded video: without a network or without a video at once, with a message, and
// otherwise by showing the video, whose end answers the request.
class AdsRewardedVideoRequestSystem final : public engine::ecs::MultiReactiveSystem {
public:
    AdsRewardedVideoRequestSystem(Contexts& contexts, Services& services);
    AdsRewardedVideoRequestSystem(Contexts& contexts, AdsService& adsService, AnalyticsService& analyticsService,
                                  InternetService& internetService);

protected:
    bool Filter(engine::ecs::Entity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<engine::ecs::Entity>> entities) override;

private:
    AdsService& adsService_;
    AnalyticsService& analyticsService_;
    InternetService& internetService_;
};

}  // namespace game
