/*
 * Checks how the offers service gives, stores, times, counts and removes offers, over the shipped
 * content and with nothing but stored preferences surviving a restart. An offer given with a
 * duration first waits as a request for the server's time; once it has a removal timestamp it
 * counts as timed. The tests set those timestamps by hand, so no server answer is played through
 * here. The entity contexts and the preferences are shared by the services, and the assertions
 * read both to see what a call left behind.
 */
#include "game/economy/offers/offers_service.h"
#include "game/app/view_paths.h"

#include <gtest/gtest.h>

#include "engine/base/application.h"
#include "engine/types/type_registry.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/league/rank_data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/economy/offers/offers_types.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "game/model/proposal.h"
#include "game/model/shop.h"
#include "game/model/ui.h"
#include "game/storage/rank_service.h"
#include "game/storage/shells_storage.h"
#include "game/types/popup_type.h"
#include "modules/framework/runtime/target_settings.h"
#include "tests/game/support/reward_content_types.h"
#include "tests/game/support/server_clock.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

// One service over fresh preferences, with a device clock that moves only when a test moves it.
// The services are members, so they are built before the constructor's body runs: the type
// registrations need only come before a test first reads or writes offers.
class OffersServiceTest : public testsupport::ShippedContentTest {
protected:
    OffersServiceTest() {
        game::RegisterViewPaths();
        RegisterOffersTypes(engine::Types());
        testsupport::RegisterRewardContentTypes();
        RegisterOffersDataTypes(engine::Types());
        // This identifier is part of the purchased keys that Purchased() builds, so the two must
        // change together.
        application_.identifier = "com.example.racer";
        modules::general::TargetSettings::UseApplication(&application_);
        // Removal times in the tests are judged against this moment: 2000 is still ahead of it.
        clock_.timestamp = 1000;
    }
    // The settings hold a pointer to a member of this fixture, so it is taken back before the
    // member goes.
    ~OffersServiceTest() override { modules::general::TargetSettings::UseApplication(nullptr); }

    // The product id given here is the offer's own id, such as "noads" or a group's id, and
    // RemoveOffer finds the buttons to destroy by it.
    ProposalEntity& Button(const std::string& productId) {
        ProposalEntity& button = contexts_.proposal->CreateEntity();
        button.AddProposal(ProposalComponent::Type::Offer);
        button.AddProductId(productId);
        return button;
    }
    std::string Purchased(const std::string& shopItemId) { return "purchased_com.example.racer.iap." + shopItemId; }

    engine::ApplicationInfo application_;
    testsupport::StepTime clock_;
    // Each service takes the ones declared above it, and members are built in order of
    // declaration, so this order has to stay.
    InternetService internet_{contexts_, clock_};
    ShopService shop_{contexts_, prefs_, internet_};
    RankService rank_{contexts_, prefs_};
    OffersService offers_{contexts_, shop_, prefs_, rank_};
};

TEST_F(OffersServiceTest, GivenOffersAndGroupsAreKeptAcrossRestarts) {
    EXPECT_FALSE(offers_.areOffersAvailable());
    offers_.GiveOffer(0.0f, "starter_pack");
    offers_.GiveGroupOffer(3600.0f, {"gears_offer", "legendary_chest_offer"});
    EXPECT_TRUE(offers_.IsActiveOfferValidated("starter_pack"));  // an untimed offer needs no server time

    // A second service over the same preferences stands for the restart: what it lists can only
    // have come from storage.
    OffersService again(contexts_, shop_, prefs_, rank_);
    const auto& active = again.activeOffers();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0]->id, "starter_pack");
    // The casts show that the stored list keeps the kind of each entry: a single offer must not
    // come back as a group, nor a group as a single offer.
    EXPECT_EQ(dynamic_cast<const SavedOfferGroup*>(active[0].get()), nullptr);
    const auto* group = dynamic_cast<const SavedOfferGroup*>(active[1].get());
    ASSERT_NE(group, nullptr);
    // The caller gives no id for a group; the service makes one, so the test fixes its length and
    // reads the value back.
    EXPECT_EQ(group->id.size(), 36u);
    EXPECT_EQ(group->offerShopItemsIds, (std::vector<std::string>{"gears_offer", "legendary_chest_offer"}));
    // Only the group left a request: the starter pack was given with a duration of 0, which asks
    // for no server time.
    ASSERT_EQ(again.savedTimeValidationOfferRequests().size(), 1u);
    EXPECT_EQ(again.savedTimeValidationOfferRequests()[0].offerId, group->id);
    EXPECT_FLOAT_EQ(again.savedTimeValidationOfferRequests()[0].timeToRemove, 3600.0f);
    EXPECT_FALSE(again.IsActiveOfferValidated(group->id));
}

TEST_F(OffersServiceTest, AnUnreadableListStartsEmpty) {
    // The array is never closed, so the text cannot be parsed as a list.
    const std::string broken = "[{\"id\": 5}";
    prefs_.SetData(OffersService::ActiveOffersKey, std::as_bytes(std::span(broken.data(), broken.size())));
    // The list is read on first use, not when the service is built, so the broken data written
    // above is still met and the error is logged inside this scope.
    testsupport::ExpectedError damaged("active_offers");
    EXPECT_TRUE(offers_.activeOffers().empty());
}

TEST_F(OffersServiceTest, RemovalTimesAndTheTimedOfferKey) {
    offers_.GiveOffer(0.0f, "noads");
    offers_.GiveOffer(60.0f, "gears_offer");
    // A duration alone does not make an offer the timed one: until a removal timestamp is set the
    // key is empty and the timestamp reads as 0.
    EXPECT_EQ(offers_.GetTimedShopOfferKey(), "");
    EXPECT_EQ(offers_.GetActiveOfferRemoveTimestamp("gears_offer"), 0);
    offers_.SetActiveOfferRemoveTimestamp("gears_offer", 5000);
    EXPECT_TRUE(offers_.HasActiveOfferRemoveTimestamp("gears_offer"));
    EXPECT_EQ(offers_.GetActiveOfferRemoveTimestamp("gears_offer"), 5000);
    // The untimed "noads" comes first in the list but is passed over, as it has no timestamp.
    EXPECT_EQ(offers_.GetTimedShopOfferKey(), "gears_offer");
}

TEST_F(OffersServiceTest, TheBadgeCountsTheFirstRunningOfferOnlyAfterTheAutoPopup) {
    testsupport::ServerClock server;
    offers_.GiveOffer(0.0f, "noads");
    offers_.GiveGroupOffer(60.0f, {"gears_offer", "legendary_chest_offer"});
    const std::string groupId = offers_.activeOffers()[1]->id;
    offers_.SetActiveOfferRemoveTimestamp(groupId, 2000);
    EXPECT_EQ(offers_.GetOffersCountForGameNotifications(server, clock_), 0);

    prefs_.SetBool(OffersService::StarterPackAutoPopupShowedKey, true);
    // The two counted are the members of the one group, which runs until 2000; the untimed "noads"
    // adds nothing.
    EXPECT_EQ(offers_.GetOffersCountForGameNotifications(server, clock_), 2);  // device clock 1000
    server.server = 2500;                                                      // server time wins over the device clock
    EXPECT_EQ(offers_.GetOffersCountForGameNotifications(server, clock_), 0);
    // At 1500 the group is running again, so the zero below comes from the seen flag alone.
    server.server = 1500;
    prefs_.SetBool(OffersService::TimedOffersNotificationShowedKey, true);
    EXPECT_EQ(offers_.GetOffersCountForGameNotifications(server, clock_), 0);
}

TEST_F(OffersServiceTest, OneServerTimeRequestAtATime) {
    offers_.CreateOfferTimeValidationRequest();
    ShopEntity* request = contexts_.shop->offerTimeValidationRequestEntity();
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->isTimeValidationRequested());
    // While a request is waiting, a second call leaves it in place, hence the same entity below.
    offers_.CreateOfferTimeValidationRequest();
    EXPECT_EQ(contexts_.shop->offerTimeValidationRequestEntity(), request);
}

// Removing a group clears every member and then the group itself; the starter pack alone keeps its purchased flag,
// and the hangar's buttons for the offer go, active or not.
TEST_F(OffersServiceTest, RemovingAnOfferClearsWhatItLeftBehind) {
    offers_.GiveOffer(60.0f, "starter_pack");
    offers_.GiveGroupOffer(60.0f, {"gears_offer", "legendary_chest_offer"});
    const std::string groupId = offers_.activeOffers()[1]->id;
    for (const std::string id : {"starter_pack", "gears_offer", "legendary_chest_offer"}) {
        offers_.SetActiveOfferRemoveTimestamp(id, 5000);
        prefs_.SetBool(Purchased(id), true);
    }
    offers_.SetActiveOfferRemoveTimestamp(groupId, 5000);
    // A member gets a request of its own beside the group's, so that removing the group has both
    // to clear.
    offers_.AddOfferTimeValidationRequest(30.0f, "gears_offer");
    prefs_.SetBool(OffersService::TimedOffersNotificationShowedKey, true);
    ProposalEntity& groupButton = Button(groupId);
    ProposalEntity& otherButton = Button("starter_pack");

    offers_.RemoveOffer(groupId);
    ASSERT_EQ(offers_.activeOffers().size(), 1u);
    // The literals are wrapped because a braced list in a range-for needs elements of one type,
    // and groupId is a std::string.
    for (const std::string& id : {std::string("gears_offer"), std::string("legendary_chest_offer"), groupId}) {
        EXPECT_FALSE(offers_.HasActiveOfferRemoveTimestamp(id)) << id;
        // An offer reads as validated when no request waits for it, even after it has left the
        // list, so true here means that the requests are gone.
        EXPECT_TRUE(offers_.IsActiveOfferValidated(id)) << id;
    }
    EXPECT_FALSE(prefs_.HasKey(Purchased("gears_offer")));
    // Removal marks a button as destroyed and leaves the entity readable, which is why these
    // references can still be asked.
    EXPECT_TRUE(groupButton.isDestroyed());
    EXPECT_FALSE(otherButton.isDestroyed());
    // The starter pack is still timed, so the badge's seen flag stays.
    EXPECT_TRUE(prefs_.HasKey(OffersService::TimedOffersNotificationShowedKey));

    offers_.RemoveOffer("starter_pack");
    EXPECT_FALSE(offers_.areOffersAvailable());
    EXPECT_TRUE(prefs_.GetBool(Purchased("starter_pack"), false));
    EXPECT_TRUE(otherButton.isDestroyed());
    // With the last timed offer gone the seen flag goes too; left set, it would keep the badge at
    // zero for the next timed offer.
    EXPECT_FALSE(prefs_.HasKey(OffersService::TimedOffersNotificationShowedKey));

    ProposalEntity& stray = Button("noads");
    offers_.RemoveOffer("noads");
    EXPECT_TRUE(stray.isDestroyed());
}

// A restored starter pack gives again only its car, and only to a player who has no car of that model anywhere.
TEST_F(OffersServiceTest, ARestoredStarterPackGivesItsCarOnce) {
    const OfferInfo& starter = Data::Offers()->GetOfferInfo(OfferType::StarterPack);
    const std::size_t before = ShellsStorage::Player(prefs_).SavedShells().size();
    offers_.GiveNonConsumableOfferContent(starter);
    ASSERT_EQ(ShellsStorage::Player(prefs_).SavedShells().size(), before + 1);
    // A new car is added at the end of the saved list, so the last entry is the one just given.
    const CarType car = ShellsStorage::Player(prefs_).SavedShells().back().carType;
    EXPECT_TRUE(prefs_.GetBool(OffersService::StarterPackReceivedKey, false));
    EXPECT_TRUE(contexts_.shop->offerTimeValidationRequestEntity()->isTimeValidationRequested());

    offers_.GiveNonConsumableOfferContent(starter);
    EXPECT_EQ(ShellsStorage::Player(prefs_).SavedShells().size(), before + 1);
    // Counting by model over the whole list, not just comparing sizes, also shows that the player
    // had no such car before the first restore.
    EXPECT_EQ(std::ranges::count(ShellsStorage::Player(prefs_).SavedShells(), car, &Shell::carType), 1);
}

// The type, the view's asset and the blur all sit on the single popup entity, so one entity is all
// there is to find.
TEST_F(OffersServiceTest, TheStarterPackPopupOpensOverABlur) {
    offers_.CreateStarterPackPopup();
    std::vector<engine::ecs::Ref<UiEntity>> popups;
    contexts_.ui->GetGroup(UiMatcher::Popup()).GetEntities(popups);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->popup().type, PopupType::StarterPack);
    EXPECT_FALSE(popups[0]->asset().name.empty());
    EXPECT_TRUE(popups[0]->isBlur());
}

}  // namespace
}  // namespace game
