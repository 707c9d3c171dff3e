/*
 * Brings the countdowns of shop items, proposals, missions and mini events back in line with a
 * server timestamp. Each adjuster pairs a group of entities with the service that knows when their
 * time ends, and Adjust works out the time left anew instead of trusting the running countdown.
 * Shop items and proposals hand their end time to CheckTimeRemaining, while missions and mini
 * events set their components here, as running out changes more than their time. The adjusters
 * share no state with one another.
 */
#include "game/core/time/time_hack_adjusters.h"

#include <algorithm>
#include <vector>

#include "game/core/prefs/prefs_service.h"
#include "game/economy/offers/offers_service.h"
#include "game/model/contexts.h"
#include "game/model/mission.h"
#include "game/model/proposal.h"
#include "game/model/shop.h"
#include "game/model/ui.h"
#include "game/progression/mini_events/mini_events_service.h"
#include "game/progression/missions/missions_service.h"
#include "game/types/mini_event_type.h"
#include "game/types/mission_state.h"

namespace game {

using engine::ecs::Matcher;

namespace {

// An adjuster's entities and the buffer it walks them in.
template <class E>
struct AdjustedGroup {
    engine::ecs::Group<E>& entities;
    // Filled by GetEntities and cleared after each walk, so that no Refs to entities are held
    // between adjustments.
    std::vector<Ref<E>> buffer;
};

}  // namespace

// The Group types are completed here, which keeps the ECS group and its matchers out of the class
// definitions.
struct ShopAdsAndFreeItemsTimeHackAdjuster::Group : AdjustedGroup<ShopEntity> {};
struct ProposalTimeHackAdjuster::Group : AdjustedGroup<ProposalEntity> {};
struct MissionCooldownTimeHackAdjuster::Group : AdjustedGroup<MissionEntity> {};
struct ShopOfferItemsTimeHackAdjuster::Group : AdjustedGroup<ShopEntity> {};
struct MiniEventsTimeHackAdjuster::Group : AdjustedGroup<UiEntity> {};

ShopAdsAndFreeItemsTimeHackAdjuster::ShopAdsAndFreeItemsTimeHackAdjuster(Contexts& contexts, PrefsService& prefsService)
    : freeItems_(std::make_unique<Group>(
          Group{{contexts.shop->GetGroup(Matcher::AnyOf({ShopMatcher::CoinsForAds(), ShopMatcher::GemsForAds(),
                                                         ShopMatcher::ChestForFree(), ShopMatcher::CardForAds()})),
                 {}}})),
      prefsService_(prefsService) {}

// Defaulted here and not in the class, because unique_ptr needs the complete Group to delete it.
// The same holds for the other adjusters' destructors.
ShopAdsAndFreeItemsTimeHackAdjuster::~ShopAdsAndFreeItemsTimeHackAdjuster() = default;

void ShopAdsAndFreeItemsTimeHackAdjuster::Adjust(std::int64_t serverTimestamp) {
    for (const auto& entity : freeItems_->entities.GetEntities(freeItems_->buffer)) {
        // An item that is several kinds at once keeps the cooldown of the first.
        const std::string_view key = entity->isCoinsForAds()    ? CoinsKey
                                     : entity->isGemsForAds()   ? GemsKey
                                     : entity->isChestForFree() ? ChestKey
                                                                : CardKey;
        // The group admits only items with at least one of the four kinds, so CardKey is left for
        // the ads card. A key with nothing saved is passed on as an end time of 0.
        CheckTimeRemaining(*entity, prefsService_.GetLong(key, 0), serverTimestamp);
    }
    freeItems_->buffer.clear();
}

// Leaving out Destroyed entities keeps a proposal on its way out from counting beside its
// successor, which the single-entity lookup in Adjust depends on.
ProposalTimeHackAdjuster::ProposalTimeHackAdjuster(Contexts& contexts, OffersService& offersService)
    : offerButtons_(std::make_unique<Group>(
          Group{{contexts.proposal->GetGroup(Matcher::AllOf({ProposalMatcher::Proposal(), ProposalMatcher::ProductId()})
                                                 .NoneOf({ProposalMatcher::Destroyed()})),
                 {}}})),
      offersService_(offersService) {}

ProposalTimeHackAdjuster::~ProposalTimeHackAdjuster() = default;

// There is at most one proposal at a time.
void ProposalTimeHackAdjuster::Adjust(std::int64_t serverTimestamp) {
    ProposalEntity* proposal = offerButtons_->entities.GetSingleEntity();
    if (proposal == nullptr) return;
    CheckTimeRemaining(*proposal, offersService_.GetActiveOfferRemoveTimestamp(proposal->productId().value),
                       serverTimestamp);
}

// The group takes in missions in every state; Adjust picks out the inactive ones itself.
MissionCooldownTimeHackAdjuster::MissionCooldownTimeHackAdjuster(Contexts& contexts, MissionsService& missionsService)
    : timedMissions_(std::make_unique<Group>(
          Group{{contexts.mission->GetGroup(Matcher::AllOf({MissionMatcher::MissionState()})), {}}})),
      missionsService_(missionsService) {}

MissionCooldownTimeHackAdjuster::~MissionCooldownTimeHackAdjuster() = default;

// A slot is found among the saved missions by its index; one that was never saved is left to its own countdown.
void MissionCooldownTimeHackAdjuster::Adjust(std::int64_t serverTimestamp) {
    // With nothing saved the list is empty and no mission is changed.
    const std::vector<BaseMission> saved = missionsService_.GetSavedMissions().value_or(std::vector<BaseMission>{});
    for (const auto& mission : timedMissions_->entities.GetEntities(timedMissions_->buffer)) {
        if (mission->missionState().value != MissionState::Inactive) continue;
        const int index = mission->integer().value;
        const auto record =
            std::ranges::find_if(saved, [index](const BaseMission& candidate) { return candidate.index == index; });
        if (record == saved.end()) continue;
        const std::int64_t left = record->reloadTime - serverTimestamp;
        // With a reloadTime of 1000, a server time of 940 leaves 60 and the countdown is set to
        // that; at 1000 or later nothing is left and the cooldown is over.
        if (left >= 1) {
            // Replacing also gives a countdown to a mission that had none.
            mission->ReplaceTimeRemaining(static_cast<float>(left));
            mission->isTimeValidationRequested(false);
        } else if (mission->hasTimeRemaining()) {
            // Removing the countdown makes this branch run once: a later Adjust finds no
            // TimeRemaining and does not mark the mission as replaced again.
            mission->RemoveTimeRemaining();
            mission->isReplaced(true);
        }
    }
    timedMissions_->buffer.clear();
}

ShopOfferItemsTimeHackAdjuster::ShopOfferItemsTimeHackAdjuster(Contexts& contexts, OffersService& offersService)
    : offerItems_(std::make_unique<Group>(
          Group{{contexts.shop->GetGroup(Matcher::AllOf({ShopMatcher::BankCell(), ShopMatcher::Offer()})), {}}})),
      offersService_(offersService) {}

ShopOfferItemsTimeHackAdjuster::~ShopOfferItemsTimeHackAdjuster() = default;

void ShopOfferItemsTimeHackAdjuster::Adjust(std::int64_t serverTimestamp) {
    for (const auto& entity : offerItems_->entities.GetEntities(offerItems_->buffer)) {
        const std::string& offerId = entity->offer().offerId;
        // An offer without a recorded removal time keeps the countdown it has.
        if (!offersService_.HasActiveOfferRemoveTimestamp(offerId)) continue;
        CheckTimeRemaining(*entity, offersService_.GetActiveOfferRemoveTimestamp(offerId), serverTimestamp);
    }
    offerItems_->buffer.clear();
}

MiniEventsTimeHackAdjuster::MiniEventsTimeHackAdjuster(Contexts& contexts, MiniEventsService& miniEventsService)
    : openingMiniEvents_(std::make_unique<Group>(Group{
          {contexts.ui->GetGroup(Matcher::AllOf({UiMatcher::MiniEventType()}).NoneOf({UiMatcher::Destroyed()})), {}}})),
      miniEventsService_(miniEventsService) {}

MiniEventsTimeHackAdjuster::~MiniEventsTimeHackAdjuster() = default;

void MiniEventsTimeHackAdjuster::Adjust(std::int64_t serverTimestamp) {
    for (const auto& entity : openingMiniEvents_->entities.GetEntities(openingMiniEvents_->buffer)) {
        const MiniEventType current = miniEventsService_.GetMiniEventFromTime(serverTimestamp);
        // No event is due at the server's time: a running countdown drops to 0, but the entity
        // keeps its event type.
        if (current == MiniEventType::None) {
            if (entity->hasTimeRemaining()) entity->ReplaceTimeRemaining(0);
            continue;
        }
        const float remaining = miniEventsService_.GetTimeRemaining(serverTimestamp);
        // The entity still shows another event than the one due at the server's time, so the due
        // event is claimed and takes its place. The time left, set below, belongs to the due event
        // as well.
        if (current != entity->miniEventType().value) {
            miniEventsService_.ClaimEvent(current);
            entity->ReplaceMiniEventType(current);
        }
        // A positive time is set even on an entity without a countdown. Otherwise only an existing
        // countdown is changed, and it stays on the entity at 0, unlike a mission's, which is
        // removed.
        if (remaining > 0) {
            entity->ReplaceTimeRemaining(remaining);
        } else if (entity->hasTimeRemaining()) {
            entity->ReplaceTimeRemaining(0);
        }
    }
    openingMiniEvents_->buffer.clear();
}

}  // namespace game
