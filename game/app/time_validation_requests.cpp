#include "game/app/time_validation_requests.h"

#include <memory>

#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/daily_gift.h"
#include "game/model/meta.h"
#include "game/model/mission.h"
#include "game/model/proposal.h"
#include "game/model/shop.h"
#include "game/model/ui.h"

namespace game {

using engine::ecs::Matcher;

namespace {

template <class E, class Context>
void Add(TimeValidationRequestKinds& kinds, Context& context, const Matcher& asking, RequestWithdrawal withdrawnOn,
         const Matcher* withdrawable = nullptr) {
    kinds.push_back(std::make_unique<TimeValidationRequests<E>>(context, asking, withdrawnOn, withdrawable));
}

}  // namespace

TimeValidationRequestKinds TimeValidationRequesters(Contexts& contexts) {
    // What the hangar shows goes with it, and a popup over it takes it back too.
    constexpr RequestWithdrawal hangar = RequestWithdrawal::LeavingHangar | RequestWithdrawal::Popup;
    // A chest asks only while it is opening, a proposal only as one, and a Ui entity only as a mini event; one that is
    // going keeps what it asked.
    const Matcher chests = Matcher::AllOf({ChestMatcher::OpeningChest(), ChestMatcher::TimeValidationRequested()});
    const Matcher standingChests = chests.NoneOf({ChestMatcher::Destroyed()});
    const Matcher proposals = Matcher::AllOf({ProposalMatcher::Proposal(), ProposalMatcher::TimeValidationRequested()});
    const Matcher miniEvents = Matcher::AllOf({UiMatcher::MiniEventType(), UiMatcher::TimeValidationRequested()});
    const Matcher standingMiniEvents = miniEvents.NoneOf({UiMatcher::Destroyed()});

    TimeValidationRequestKinds kinds;
    Add<ChestEntity>(kinds, *contexts.chest, chests, hangar, &standingChests);
    Add<DailyGiftEntity>(kinds, *contexts.dailyGift, DailyGiftMatcher::TimeValidationRequested(),
                         RequestWithdrawal::Never);
    Add<MetaEntity>(kinds, *contexts.meta, MetaMatcher::TimeValidationRequested(), hangar);
    Add<MissionEntity>(kinds, *contexts.mission, MissionMatcher::TimeValidationRequested(),
                       RequestWithdrawal::DailyPanel);
    Add<ProposalEntity>(kinds, *contexts.proposal, proposals, hangar);
    Add<ShopEntity>(kinds, *contexts.shop, ShopMatcher::TimeValidationRequested(), RequestWithdrawal::Popup);
    Add<UiEntity>(kinds, *contexts.ui, miniEvents, hangar, &standingMiniEvents);
    return kinds;
}

}  // namespace game
