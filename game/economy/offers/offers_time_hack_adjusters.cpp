/*
 * Compares the countdowns of timed offers with a server timestamp. One adjuster handles the offer
 * proposal's button, the other walks the bank cells that carry an offer. Both ask the offers
 * service when the offer is to be removed and pass that end, the entity and the timestamp to
 * CheckTimeRemaining, so neither stores a time of its own.
 */
#include "game/economy/offers/offers_time_hack_adjusters.h"

#include "game/economy/offers/offers_service.h"
#include "game/model/contexts.h"
#include "game/model/proposal.h"
#include "game/model/proposal_context_extension.h"
#include "game/model/shop.h"

namespace game {

using engine::ecs::Matcher;

ProposalTimeHackAdjuster::ProposalTimeHackAdjuster(Contexts& contexts, OffersService& offersService)
    : offerButtons_(ProposalContextExtension::GetButtonsWithProductId(*contexts.proposal)),
      offersService_(offersService) {}

// There is at most one proposal at a time.
void ProposalTimeHackAdjuster::Adjust(std::int64_t serverTimestamp) {
    ProposalEntity* proposal = offerButtons_.GetSingleEntity();
    if (proposal == nullptr) return;
    CheckTimeRemaining(*proposal, offersService_.GetActiveOfferRemoveTimestamp(proposal->productId().value),
                       serverTimestamp);
}

ShopOfferItemsTimeHackAdjuster::ShopOfferItemsTimeHackAdjuster(Contexts& contexts, OffersService& offersService)
    : offerItems_(contexts.shop->GetGroup(Matcher::AllOf({ShopMatcher::BankCell(), ShopMatcher::Offer()}))),
      offersService_(offersService) {}

void ShopOfferItemsTimeHackAdjuster::Adjust(std::int64_t serverTimestamp) {
    for (const auto& entity : offerItems_.GetEntities(buffer_)) {
        const std::string& offerId = entity->offer().offerId;
        if (!offersService_.HasActiveOfferRemoveTimestamp(offerId)) continue;
        CheckTimeRemaining(*entity, offersService_.GetActiveOfferRemoveTimestamp(offerId), serverTimestamp);
    }
    // The references are dropped after the pass, so none is held between calls, while the vector
    // keeps its capacity.
    buffer_.clear();
}

}  // namespace game
