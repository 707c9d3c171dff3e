/*
 * Checks that the two adjusters work out the time left on a proposal and on bank cells from the
 * ends stored in the offers service, not from the time the entities carried. The test stores the
 * ends, runs both adjusters with one server time and reads the entities back.
 */
#include "game/economy/offers/offers_time_hack_adjusters.h"

#include <gtest/gtest.h>

#include "engine/types/type_registry.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/offers/offers_types.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "game/model/proposal.h"
#include "game/model/shop.h"
#include "game/storage/rank_service.h"
#include "tests/game/support/service_test.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

// At this size a float moves in steps of 128, so the differences must be taken before narrowing:
// as floats, the ends at +45 and +600 would leave 0 and 640.
constexpr std::int64_t kServerTime = 1'700'000'000;

// The proposal and the bank's offers end when the offers service says.
class OffersTimeHackAdjustersTest : public testsupport::ServiceTest {
protected:
    OffersTimeHackAdjustersTest() { RegisterOffersTypes(engine::Types()); }

    // The cell starts at 9999, which none of the stored ends gives, so a cell left alone can be
    // told from an adjusted one.
    ShopEntity& BankOffer(const std::string& offerId) {
        ShopEntity& cell = contexts_.shop->CreateEntity();
        cell.isBankCell(true);
        cell.AddOffer(offerId);
        cell.ReplaceTimeRemaining(9999);
        return cell;
    }

    testsupport::StepTime clock_;
    InternetService internet_{contexts_, clock_};
    ShopService shop_{contexts_, prefs_, internet_};
    RankService rank_{contexts_, prefs_};
    OffersService offers_{contexts_, shop_, prefs_, rank_};
};

TEST_F(OffersTimeHackAdjustersTest, OffersFollowTheirStoredEnds) {
    // This entity starts without a time, so the adjuster has to add one as well as replace it.
    ProposalEntity& proposal = contexts_.proposal->CreateEntity();
    proposal.AddProposal(ProposalComponent::Type::Offer);
    proposal.AddProductId("starter_pack");
    offers_.SetActiveOfferRemoveTimestamp("starter_pack", kServerTime + 45);
    ShopEntity& running = BankOffer("gears");
    offers_.SetActiveOfferRemoveTimestamp("gears", kServerTime + 600);
    ShopEntity& ended = BankOffer("gems");
    // An end equal to the server's time leaves 0 seconds, and the cell must then lose its time
    // instead of holding a zero.
    offers_.SetActiveOfferRemoveTimestamp("gems", kServerTime);
    ShopEntity& unknown = BankOffer("coins");

    ProposalTimeHackAdjuster(contexts_, offers_).Adjust(kServerTime);
    ShopOfferItemsTimeHackAdjuster(contexts_, offers_).Adjust(kServerTime);

    EXPECT_FLOAT_EQ(proposal.timeRemaining().value, 45.0f);
    EXPECT_FLOAT_EQ(running.timeRemaining().value, 600.0f);
    EXPECT_FALSE(ended.hasTimeRemaining());
    EXPECT_FLOAT_EQ(unknown.timeRemaining().value, 9999.0f);  // no end stored: left alone
}

}  // namespace
}  // namespace game
