/*
 * Runs the life of the garage's offer button. UpdateButton asks the offers service for a key and
 * creates, retargets or destroys the button to match it; ProposalReduceTimeSystem then counts its
 * TimeRemaining down. Removing that component is the signal for DestroyOfferButtonByTimeSystem,
 * which marks the button destroyed and asks for a new time validation. A status set on an offer
 * validation request leads back to UpdateButton, which can then show the next offer. At teardown
 * the proposals' views are released.
 */
#include "game/economy/proposals/proposal_systems.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/services.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/view_service.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/shop/badge_recounts.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/proposal.h"
#include "game/model/proposal_context_extension.h"
#include "game/model/shop.h"
#include "game/types/game_notification_type.h"
#include "game/types/game_state.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"
#include "game/types/time_validation_status.h"

namespace game {

using engine::ecs::Matcher;
using engine::ecs::Ref;

namespace {

// A proposal's countdown runs in true time, whatever the game's time scale; its end is what the garage hears.
class ProposalReduceTimeSystem final : public engine::ecs::System {
public:
    ProposalReduceTimeSystem(Contexts& contexts, ITimeService& time)
        : time_(time), timers_(contexts.proposal->GetGroup(ProposalMatcher::TimeRemaining())) {}

    // Entities come through buffer_ because removing TimeRemaining takes a proposal out of the
    // very group being walked.
    void Execute() override {
        const float delta = time_.UnscaledDeltaTime();
        for (const Ref<ProposalEntity>& proposal : timers_.GetEntities(buffer_)) {
            if (const auto left = CountDown(proposal->timeRemaining().value, delta)) {
                proposal->ReplaceTimeRemaining(*left);
            } else {
                // An empty result from CountDown means the time is up. The component is removed,
                // not set to zero, since DestroyOfferButtonByTimeSystem collects on the removal.
                proposal->RemoveTimeRemaining();
            }
        }
        buffer_.clear();
    }

private:
    ITimeService& time_;
    engine::ecs::Group<ProposalEntity>& timers_;
    std::vector<Ref<ProposalEntity>> buffer_;
};

// Puts the garage's offer button on the first offer that has an end: as the garage opens, and whenever the server's
// clock answers the offers while the garage's front is shown. Either way only once the starter pack's popup has
// opened by itself, as the shop lists the offers only from then on: a button that the clock's answer made before
// would be gone the next time the garage opens.
class CheckOfferButtonSystem final : public engine::ecs::ReactiveSystem<ShopEntity> {
public:
    CheckOfferButtonSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.shop->CreateCollector({ShopMatcher::TimeValidationStatus().Added()})),
          contexts_(contexts),
          time_(*services.timeService()),
          clock_(*services.timeValidationService()),
          offers_(*services.offersService()),
          notifications_(*services.badgeRecounts()),
          prefs_(*services.prefsService()),
          buttons_(ProposalContextExtension::GetButtonsWithProductId(*contexts.proposal)) {}

    void Initialize() override {
        // No validation request is at hand here, so Now() picks between the server's and the
        // device's clock.
        if (OffersShown()) UpdateButton(Now());
    }

protected:
    bool Filter(ShopEntity& entity) override {
        // The collector fires for a status on any shop entity, so the offer requests are picked
        // out here. The game state entity can be absent, in which case the answer is ignored.
        const GameEntity* state = contexts_.game->gameStateEntity();
        return entity.isOfferTimeValidationRequest() && entity.isTimeValidationRequested() &&
               entity.hasTimeValidationStatus() && state && state->gameState().state == GameState::HangarMain &&
               OffersShown();
    }
    void Execute(std::span<const Ref<ShopEntity>> requests) override {
        // One request is enough for the whole batch, as UpdateButton works everything out again
        // from the offers service. With any status other than Success the device's clock stands in
        // for the server's.
        UpdateButton(requests.front()->timeValidationStatus().value == TimeValidationStatus::Success
                         ? clock_.ServerTimestamp()
                         : time_.Timestamp());
    }

private:
    std::int64_t Now() const { return ServerOrDeviceTimestamp(clock_, time_); }
    bool OffersShown() const {
        // A flag that was never saved reads as false, so a new player gets no button yet.
        return ReadSavedFlag(prefs_, OffersService::StarterPackAutoPopupShowedKey, false, "Offers");
    }

    // Brings the one button in line with the offers service. An empty key means that there is no
    // timed offer to show. Times are in seconds: with an end of 1000 and now at 940, a new button
    // starts with 60 left; at 1000 nothing is left and none is created.
    void UpdateButton(std::int64_t now) {
        const std::string key = offers_.GetTimedShopOfferKey();
        const auto& buttons = buttons_.GetEntities(buffer_);
        if (!buttons.empty()) {
            ProposalEntity& button = *buttons.front();
            // The button is only marked here; a key equal to the one it already shows changes
            // nothing, so its running countdown is not restarted.
            if (key.empty()) {
                button.isDestroyed(true);
            } else if (key != button.productId().value) {
                // Product and countdown change together, as the time left belongs to the product
                // it was computed for.
                button.ReplaceProductId(key);
                button.ReplaceTimeRemaining(static_cast<float>(offers_.GetActiveOfferRemoveTimestamp(key) - now));
            }
        } else if (!key.empty()) {
            const std::int64_t left = offers_.GetActiveOfferRemoveTimestamp(key) - now;
            if (left > 0) {
                ProposalEntity& button = contexts_.proposal->CreateEntity();
                button.AddAsset(AssetsPathScreens::Screens()
                                    .at(ScreenType::Hangar)
                                    .elements.at(ScreenElementType::OfferProposalButton));
                button.AddProposal(ProposalComponent::Type::Offer);
                button.AddProductId(key);
                // The countdown has to be in place before DestroyOfferButtonByTimeSystem filters
                // the new button, since a button with a product but no TimeRemaining counts as run
                // out.
                button.AddTimeRemaining(static_cast<float>(left));
                button.isButton(true);
                button.isPoolView(true);
            }
        }
        buffer_.clear();
        // The shop badge is recounted on every path, even when the button stayed as it was.
        notifications_.CreateGameNotificationUpdate(GameNotificationType::ShopItems);
    }

    Contexts& contexts_;
    ITimeService& time_;
    ITimeValidationService& clock_;
    OffersService& offers_;
    BadgeRecounts& notifications_;
    PrefsService& prefs_;
    engine::ecs::Group<ProposalEntity>& buttons_;
    std::vector<Ref<ProposalEntity>> buffer_;
};

// Closing the garage gives the proposals' views back before the garage's buttons go with their entities.
class ProposalViewTearDownSystem final : public engine::ecs::System {
public:
    ProposalViewTearDownSystem(Contexts& contexts, IViewService& views)
        : views_(views),
          shown_(contexts.proposal->GetGroup(Matcher::AllOf({ProposalMatcher::Proposal(), ProposalMatcher::View()}))) {}

    void TearDown() override {
        // Only proposals that already have a view are in this group; one that has just an asset is
        // left untouched.
        for (const Ref<ProposalEntity>& proposal : shown_.GetEntities(buffer_)) {
            views_.DestroyView(*proposal);
            if (proposal->hasAsset()) proposal->RemoveAsset();
        }
        buffer_.clear();
    }

private:
    IViewService& views_;
    engine::ecs::Group<ProposalEntity>& shown_;
    std::vector<Ref<ProposalEntity>> buffer_;
};

// Turns a finished countdown into the button's removal. The Button and ProductId triggers also
// catch a button that never had a countdown, while one still counting is turned away by the
// filter.
class DestroyOfferButtonByTimeSystem final : public engine::ecs::ReactiveSystem<ProposalEntity> {
public:
    DestroyOfferButtonByTimeSystem(Contexts& contexts, OffersService& offers)
        : ReactiveSystem(contexts.proposal->CreateCollector({ProposalMatcher::Button().Added(),
                                                             ProposalMatcher::ProductId().Added(),
                                                             ProposalMatcher::TimeRemaining().Removed()})),
          offers_(offers) {}

protected:
    bool Filter(ProposalEntity& entity) override {
        // Without the offers data no product can be recognised as an offer, so every button stays.
        // Buttons already marked destroyed are skipped too, which keeps them from causing another
        // validation request.
        const OffersData* data = Data::Offers();
        if (!data || !entity.isButton() || !entity.hasProductId() || entity.hasTimeRemaining() ||
            entity.isDestroyed()) {
            return false;
        }
        const auto type = OffersDataExtension::TryGetOfferTypeByShopItemId(*data, entity.productId().value);
        // A product that is unknown to the offers data, or listed with type None, keeps its
        // button.
        return type && *type != OfferType::None;
    }
    void Execute(std::span<const Ref<ProposalEntity>> buttons) override {
        for (const auto& button : buttons) button->isDestroyed(true);
        // Asked once per batch, however many buttons ran out together.
        offers_.CreateOfferTimeValidationRequest();
    }

private:
    OffersService& offers_;
};

// Stops construction with a message that names what is missing, before a null service pointer can
// be dereferenced.
void Require(bool present, const char* what) {
    if (!present) throw std::logic_error(std::string("The proposals' systems need ") + what);
}

}  // namespace

ProposalSystems::ProposalSystems(Contexts& contexts, Services& services) : Feature("ProposalSystems") {
    Require(services.timeService(), "the time service");
    Add<ProposalReduceTimeSystem>(contexts, *services.timeService());
}

ProposalViewSystems::ProposalViewSystems(Contexts& contexts, Services& services) : Feature("ProposalViewSystems") {
    // Has to come before the systems are added: CheckOfferButtonSystem dereferences these pointers
    // in its initializer list without testing them.
    Require(services.timeService() && services.timeValidationService() && services.offersService() &&
                services.badgeRecounts() && services.prefsService() && services.viewService(),
            "the time, time validation, offers, badge, prefs and view services");
    Add<CheckOfferButtonSystem>(contexts, services);
    Add<ProposalViewTearDownSystem>(contexts, *services.viewService());
}

std::unique_ptr<engine::ecs::System> CreateDestroyOfferButtonByTimeSystem(Contexts& contexts, Services& services) {
    Require(services.offersService(), "the offers service");
    return std::make_unique<DestroyOfferButtonByTimeSystem>(contexts, *services.offersService());
}

}  // namespace game
