#include "desktop/standins/ads/ad_network_stand_in.h"

#include <cmath>

#include "desktop/standins/platform/dialog_layer.h"
#include "engine/base/main_thread.h"
#include "modules/framework/runtime/scheduler.h"

namespace desktop::standins {

using modules::advertising::MediationAdEvents;
using modules::advertising::MediationAdInfo;
using modules::advertising::MediationError;

namespace {
constexpr const char* kNetworkName = "house";
constexpr const char* kNoFill = "No fill";
}  // namespace

// The card on screen: the ad unit and placement it answers for, and the seconds still to watch.
struct AdNetworkStandIn::Card {
    MediationAdEvents* events;
    std::string adUnit;
    std::string placement;
    bool rewarded;
    double secondsLeft;
    std::uint64_t number;  // so that the countdown of an earlier card does not run this one
    DialogId dialog = 0;
};

AdNetworkStandIn::AdNetworkStandIn(DialogLayer* dialogs) : dialogs_(dialogs) {}

AdNetworkStandIn::~AdNetworkStandIn() {
    *alive_ = false;
    if (card_ && dialogs_) dialogs_->Close(card_->dialog);
}

void AdNetworkStandIn::Later(std::function<void()> action, float seconds) {
    // Unscaled, so that the game's pause does not hold the card; a stand-in that has gone answers nothing.
    modules::general::Scheduler::Instance()->CallMethodWithDelay(
        this, modules::general::SchedulerAction([alive = std::weak_ptr<bool>(alive_), action = std::move(action)] {
            if (const auto live = alive.lock(); live && *live) action();
        }),
        seconds, true);
}

MediationAdInfo AdNetworkStandIn::Info(const std::string& adUnit, const std::string& placement) const {
    MediationAdInfo info;
    info.adUnitIdentifier = adUnit;
    info.networkName = kNetworkName;
    info.placement = placement;
    info.creativeIdentifier = adUnit + "-card";
    return info;
}

void AdNetworkStandIn::InitializeSdk() {
    // The game's start waits on this answer, so it comes at the frame's next drain of the main thread's queue rather
    // than at the scheduler's next step; still never within the call.
    engine::MainThreadQueue::PostTo(engine::MainThreadQueue::OfThisThread(),
                                    [this, alive = std::weak_ptr<bool>(alive_)] {
                                        if (const auto live = alive.lock(); live && *live) {
                                            initialized_.Emit(configuration());
                                        }
                                    });
}

modules::advertising::MediationConfiguration AdNetworkStandIn::configuration() const {
    return {"", modules::advertising::ConsentFlowUserGeography::Other};
}

void AdNetworkStandIn::ShowCmpForExistingUser(std::function<void(std::optional<std::string>)> completion) {
    Later([completion = std::move(completion)] { completion(std::string("This region has no consent form")); });
}

void AdNetworkStandIn::Load(MediationAdEvents& events, const std::string& adUnit, bool filled) {
    Later([this, &events, adUnit, filled] {
        if (filled && answer_ != AdAnswer::None) {
            loaded_[adUnit] = true;
            events.loaded.Emit(adUnit, Info(adUnit, ""));
        } else {
            events.loadFailed.Emit(adUnit, MediationError{kNoFill, "no ad for this unit"});
        }
    });
}

void AdNetworkStandIn::LoadInterstitial(const std::string& adUnit) { Load(interstitial_, adUnit, interstitialFill_); }
void AdNetworkStandIn::LoadRewardedAd(const std::string& adUnit) { Load(rewarded_, adUnit, true); }
void AdNetworkStandIn::CreateBanner(const std::string& adUnit, modules::advertising::MediationBannerPosition) {
    Load(banner_, adUnit, bannerFill_);
}

void AdNetworkStandIn::ShowInterstitial(const std::string& adUnit, const std::string& placement) {
    Show(interstitial_, adUnit, placement, false);
}

void AdNetworkStandIn::ShowRewardedAd(const std::string& adUnit, const std::string& placement) {
    Show(rewarded_, adUnit, placement, true);
}

void AdNetworkStandIn::Show(MediationAdEvents& events, const std::string& adUnit, const std::string& placement,
                            bool rewarded) {
    const bool loaded = loaded_[adUnit];
    loaded_[adUnit] = false;
    const AdAnswer answer = card_ ? AdAnswer::Fail : answer_;
    Later([this, &events, adUnit, placement, rewarded, loaded, answer] {
        const MediationAdInfo info = Info(adUnit, placement);
        if (!loaded || answer == AdAnswer::Fail || answer == AdAnswer::None) {
            events.displayFailed.Emit(adUnit, MediationError{"The ad could not be shown", "display failed"}, info);
            return;
        }
        events.displayed.Emit(adUnit, info);
        if (answer == AdAnswer::Card && dialogs_) {
            card_ = std::make_unique<Card>(Card{&events, adUnit, placement, rewarded, kVideoSeconds, ++cards_});
            OpenCard();
            Later([this, number = cards_] { Tick(number); }, 1.0f);
            return;
        }
        if (answer != AdAnswer::Skip && rewarded) events.rewardReceived.Emit(adUnit, info);
        events.hidden.Emit(adUnit, info);
    });
}

void AdNetworkStandIn::OpenCard() {
    DialogRequest request;
    request.title = card_->rewarded ? "Rewarded video" : "Advertisement";
    request.message = CardMessage();
    // Skipping a rewarded video gives up its reward, and the button says so. It is the card's only way out, so
    // Escape presses it, as it closes any popup on top.
    request.buttons.push_back(DialogButton{card_->rewarded ? "Skip, no reward" : "Skip", [this] { EndCard(false); },
                                           DialogButtonStyle::Secondary, "Escape"});
    card_->dialog = dialogs_->Show(std::move(request));
}

std::string AdNetworkStandIn::CardMessage() const {
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(card_->secondsLeft)));
    return card_->rewarded ? "Test ad. Your reward comes in " + seconds + " s"
                           : "Test ad. It closes in " + seconds + " s";
}

void AdNetworkStandIn::Tick(std::uint64_t number) {
    if (!card_ || card_->number != number) return;
    card_->secondsLeft -= 1.0;
    if (card_->secondsLeft <= 0) return EndCard(true);
    // The countdown is rewritten on the card that is up, so that its Skip stays the one under the player's pointer.
    dialogs_->SetMessage(card_->dialog, CardMessage());
    Later([this, number] { Tick(number); }, 1.0f);
}

void AdNetworkStandIn::EndCard(bool watched) {
    if (!card_) return;
    const auto card = std::move(card_);
    if (dialogs_->isOpen(card->dialog)) dialogs_->Close(card->dialog);
    const MediationAdInfo info = Info(card->adUnit, card->placement);
    if (watched && card->rewarded) card->events->rewardReceived.Emit(card->adUnit, info);
    card->events->hidden.Emit(card->adUnit, info);
}

bool AdNetworkStandIn::isCardShowing() const { return card_ != nullptr; }

std::int32_t AdNetworkStandIn::cardSecondsLeft() const {
    return card_ ? static_cast<std::int32_t>(std::ceil(card_->secondsLeft)) : 0;
}

void AdNetworkStandIn::SkipCard() { EndCard(false); }

}  // namespace desktop::standins
