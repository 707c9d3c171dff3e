/*
 * Plays the offer button's countdown frame by frame and checks what its end leaves behind. The
 * fixture composes real services over a clock that the test steps by hand, then builds two systems
 * on them: one takes the frame's time off the buttons, the other destroys an offer's button and
 * requests a time validation. Both work on the same contexts, where the test reads the outcome.
 */
#include "game/economy/proposals/proposal_systems.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/application.h"
#include "engine/ecs/systems.h"
#include "engine/types/type_registry.h"
#include "game/app/view_paths.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/data/offers/offers_data.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/offers/offers_types.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "game/model/proposal.h"
#include "game/model/shop.h"
#include "game/storage/rank_service.h"
#include "modules/framework/runtime/target_settings.h"
#include "tests/game/support/reward_content_types.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

// The offer button's countdown and its end, over the shipped offers.
class ProposalSystemsTest : public testsupport::ShippedContentTest {
protected:
    ProposalSystemsTest() {
        RegisterViewPaths();
        RegisterOffersTypes(engine::Types());
        testsupport::RegisterRewardContentTypes();
        RegisterOffersDataTypes(engine::Types());
        application_.identifier = "com.example.racer";
        modules::general::TargetSettings::UseApplication(&application_);
        // The order of the assignments matters: the shop dereferences the prefs and internet
        // pointers, and the offers service those of the shop, prefs and rank, so each must be
        // filled before it is used.
        services_.Initialize(
            contexts_, testsupport::ServicesComposition([this](Contexts& made, Services::Properties& made_) {
                made_.timeService = time_;
                made_.prefsService = std::make_shared<PrefsService>(made);
                made_.internetService = std::make_shared<InternetService>(made, *time_);
                made_.shopService = std::make_shared<ShopService>(made, *made_.prefsService, *made_.internetService);
                made_.rankService = std::make_shared<RankService>(made, *made_.prefsService);
                made_.offersService =
                    std::make_shared<OffersService>(made, *made_.shopService, *made_.prefsService, *made_.rankService);
            }));
        // Both systems are made from services_, so they come after Initialize has filled it.
        countdown_ = std::make_unique<ProposalSystems>(contexts_, services_);
        buttonEnd_ = CreateDestroyOfferButtonByTimeSystem(contexts_, services_);
        // Activated before a test makes its buttons, so that their changes fall within what the
        // reactive system watches.
        buttonEnd_->ActivateReactiveSystems();
    }
    // UseApplication was given the address of a member, so it is withdrawn before that member
    // goes.
    ~ProposalSystemsTest() override { modules::general::TargetSettings::UseApplication(nullptr); }

    ProposalEntity& Button(const char* productId, float seconds) {
        ProposalEntity& button = contexts_.proposal->CreateEntity();
        button.AddProposal(ProposalComponent::Type::Offer);
        button.AddProductId(productId);
        button.AddTimeRemaining(seconds);
        button.isButton(true);
        return button;
    }
    // The delta is set before the systems run, and the countdown runs before the button's end, so
    // that a button reaching zero is marked destroyed in the same frame and not one later.
    void Frame(float seconds) {
        time_->delta = seconds;
        countdown_->Execute();
        buttonEnd_->Execute();
    }

    engine::ApplicationInfo application_;
    // The services share this clock, and the fixture keeps its own pointer to change the delta
    // between frames.
    std::shared_ptr<testsupport::StepTime> time_ = std::make_shared<testsupport::StepTime>();
    Services services_;
    std::unique_ptr<ProposalSystems> countdown_;
    std::unique_ptr<engine::ecs::System> buttonEnd_;
};

TEST_F(ProposalSystemsTest, TheButtonCountsDownAndGoesAtZeroAskingTheServersClockWhetherItsOfferHasGone) {
    // The times are exact in binary, so the starter goes from 1.5 to 1.0 to exactly 0, while the
    // unknown product reaches 0 in the first frame.
    ProposalEntity& starter = Button("starter_pack", 1.5f);
    ProposalEntity& unknown = Button("no_such_offer", 0.5f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(starter.timeRemaining().value, 1.0f);
    EXPECT_FALSE(unknown.hasTimeRemaining());
    EXPECT_FALSE(unknown.isDestroyed()) << "a product that is no offer is left alone";
    // Checked while only the unknown product has ended, so the request found after the next frame
    // can come only from the starter's end.
    EXPECT_EQ(contexts_.shop->offerTimeValidationRequestEntity(), nullptr);

    // Reaching exactly zero ends the countdown in that frame.
    Frame(1.0f);
    EXPECT_FALSE(starter.hasTimeRemaining());
    // Destruction is a mark here: the entity can still be read through its reference after the
    // frame.
    EXPECT_TRUE(starter.isDestroyed());
    ASSERT_NE(contexts_.shop->offerTimeValidationRequestEntity(), nullptr);
    EXPECT_TRUE(contexts_.shop->offerTimeValidationRequestEntity()->isTimeValidationRequested());
}

}  // namespace
}  // namespace game
