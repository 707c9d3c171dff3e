/*
 * Drives the subscription offers' systems frame by frame against a fake store, a scripted
 * subscription service and a scripted purchase history. A test opens or waits for an offer, sets
 * flags on its entities as a tap or a closing would, calls Execute, and reads the outcome from the
 * contexts, the prefs and the launch counter. Purchases and history reads stay pending until the
 * test answers them, so what happens before, during and after an answer can be checked apart. The
 * last tests cover the running subscription's flag and the event sent when an offer is left.
 */
#include "game/economy/subscription/subscription_systems.h"
#include "game/app/view_paths.h"
#include "game/economy/subscription/active_subscription_control_system.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "game/analytics/analytics_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/internet/message_popup.h"
#include "game/core/service_initialization.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/engine_view_service.h"
#include "game/economy/subscription/subscription_popups.h"
#include "game/economy/subscription/subscription_restore.h"
#include "game/economy/subscription/subscription_service.h"
#include "game/model/analytics.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/stats.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/scheduler.h"
#include "tests/game/economy/shop/fake_store.h"
#include "tests/game/support/service_test.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

using modules::general::abstraction::SubscriptionType;

constexpr const char* kWeeklyId = "com.example.iap.diamondweekly";

// The least a running subscription needs: a type, and the claim that it is verified.
class Subscription final : public ISubscription {
public:
    explicit Subscription(SubscriptionType type) : type_(type) {}
    SubscriptionType Type() const override { return type_; }
    bool IsVerified() const override { return true; }

private:
    SubscriptionType type_;
};

// A history whose reads end as the test says, each when the test answers it.
class History final : public ISubscriptionHistory {
public:
    bool IsFetched() const override { return fetched; }
    // Does not merge calls: two calls give a count of 2 and two waiting callbacks. A count of 1
    // therefore shows that the systems themselves held a second read back.
    void Fetch(std::function<void(SubscriptionHistoryFetchStatus)> callback) override {
        ++fetches;
        waiting.push_back(std::move(callback));
    }
    // Answers the same whether or not a read has succeeded: true for the weekly type, false for
    // the others.
    bool WasPurchasedEarlier(SubscriptionType type) const override { return type == SubscriptionType::Weekly; }
    void Answer(SubscriptionHistoryFetchStatus status) {
        // Set before the callbacks run, so that one asking IsFetched already sees the outcome of
        // this read.
        fetched = status == SubscriptionHistoryFetchStatus::Success;
        // The callbacks are taken out first because one of them may call Fetch again. That would
        // append to the vector being walked and could invalidate the loop; this way the new
        // callback waits for the next Answer.
        auto callbacks = std::move(waiting);
        waiting.clear();
        for (const auto& callback : callbacks) callback(status);
    }

    bool fetched = false;
    int fetches = 0;
    std::vector<std::function<void(SubscriptionHistoryFetchStatus)>> waiting;
};

// The subscriptions as the test sets them; purchases wait for the test's answer.
class Subscriptions final : public ISubscriptionService {
public:
    engine::Signal<ISubscriptionService&, std::shared_ptr<const ISubscription>>& OnActiveSubscriptionChanged()
        override {
        return changed;
    }
    // Throws, so that a system under test that reaches for rewards fails its test instead of going
    // unnoticed.
    ISubscriptionRewardFactory& RewardFactory() override { throw std::logic_error("no rewards here"); }
    ISubscriptionHistory& History() override { return history; }
    std::shared_ptr<const ISubscription> GetActive() override { return active; }
    // Keeps every requested type in order but only the latest callback. The test ends the purchase
    // by calling that callback with a result of its choice.
    void Purchase(SubscriptionType type, PurchaseCallback callback) override {
        bought.push_back(type);
        purchase = std::move(callback);
    }
    bool TryInject(SubscriptionType) override { return false; }

    // Sets the subscription before the signal goes out, so a listener that asks GetActive gets the
    // new one. Tests that write active directly change it without telling anybody.
    void Activate(SubscriptionType type) {
        active = std::make_shared<Subscription>(type);
        changed.Emit(*this, active);
    }

    engine::Signal<ISubscriptionService&, std::shared_ptr<const ISubscription>> changed;
    // The word class is needed: inside this class the name History means the member function,
    // which hides the type of the same name.
    class History history;
    std::shared_ptr<const ISubscription> active;
    std::vector<SubscriptionType> bought;
    PurchaseCallback purchase;
};

class SubscriptionSystemsTest : public testsupport::ServiceTest {
protected:
    // The store starts with the weekly product alone; a test that needs other periods adds them
    // itself.
    SubscriptionSystemsTest() {
        game::RegisterViewPaths();
        auto weekly = std::make_shared<fakestore::Product>(kWeeklyId, "4.99");
        weekly->subscriptionType_ = SubscriptionType::Weekly;
        store_->items.push_back(weekly);
    }
    // The services are shared by the whole process, so they are cleared for the next test.
    ~SubscriptionSystemsTest() override { modules::general::Services::Reset(); }

    std::vector<UiEntity*> Popups(PopupType type) {
        std::vector<UiEntity*> found;
        std::vector<engine::ecs::Ref<UiEntity>> buffer;
        for (const auto& popup : contexts_.ui->GetGroup(UiMatcher::Popup()).GetEntities(buffer)) {
            // A popup that is only marked with isDestroyed still counts, as it stays in the
            // context until Destroy is called. The tests rely on this to read the mark after a
            // closing.
            if (popup->popup().type == type) found.push_back(popup.get());
        }
        return found;
    }

    engine::ecs::Ref<SubscriptionEntity> ProductOf(const UiEntity& popup) {
        std::vector<engine::ecs::Ref<SubscriptionEntity>> buffer;
        for (const auto& product :
             contexts_.subscription->GetGroup(SubscriptionMatcher::UiHandler()).GetEntities(buffer)) {
            // Matched by the popup's address, so two offers of the same kind are told apart. For
            // an offer with several products this gives the first one found, and for one without
            // products an empty reference.
            if (product->uiHandler().handler.get() == &popup) return product;
        }
        return {};
    }

    // By default going on to the game does nothing; tests that care pass a counter.
    SubscriptionSystemsServices Services(std::function<void()> launchGame = [] {}) {
        return {prefs_, subscriptions_, internet_, nullptr, std::move(launchGame)};
    }
    std::vector<engine::ecs::Ref<SubscriptionEntity>> Products() {
        std::vector<engine::ecs::Ref<SubscriptionEntity>> buffer;
        contexts_.subscription->GetGroup(SubscriptionMatcher::ProductId()).GetEntities(buffer);
        return buffer;
    }
    // Scheduled work runs only when a test calls this, so a test can tell what happened at once
    // from what was put off to the next pass.
    static void NextSchedulerPass() {
        static_cast<modules::general::Scheduler&>(*modules::general::Scheduler::Instance()).FrameStep(0.02f, 0.02f);
    }

    std::shared_ptr<fakestore::FakeStore> store_ = fakestore::FakeStore::Install();
    testsupport::StepTime clock_;
    // Stands after clock_, which it is built from: members are initialised in the order of their
    // declaration.
    InternetService internet_{contexts_, clock_};
    Subscriptions subscriptions_;
};

TEST_F(SubscriptionSystemsTest, TheWeeklyOfferWaitsForTheStoreAndOpensWithItsOneProductChosen) {
    // A copy, as the store's own list is emptied two lines below and filled again from this one.
    const auto products = store_->items;
    store_->initialized = false;
    store_->items.clear();
    SubscriptionWeekPopupSystems systems(contexts_, Services());
    systems.Initialize();
    for (int frame = 0; frame < 3; ++frame) systems.Execute();
    EXPECT_TRUE(Popups(PopupType::SubscriptionWeek).empty()) << "opened before the store knew its products";

    store_->items = products;  // the store holds its products before it reports itself initialised
    // The store still reports itself as not initialised, so it is the products' arrival that opens
    // the offer. The second pass checks that it does not open twice.
    systems.Execute();
    systems.Execute();
    const auto opened = Popups(PopupType::SubscriptionWeek);
    ASSERT_EQ(opened.size(), 1u) << "the offer opens once";
    const std::string& path = AssetsPathPopups::Popups().at(PopupType::SubscriptionWeek).popup;
    EXPECT_EQ(opened[0]->asset().name, path);

    std::vector<engine::ecs::Ref<SubscriptionEntity>> buffer;
    const auto offered = contexts_.subscription->GetGroup(SubscriptionMatcher::ProductId()).GetEntities(buffer);
    ASSERT_EQ(offered.size(), 1u);
    const SubscriptionEntity& weekly = *offered[0];
    EXPECT_EQ(weekly.subscriptionType().value, SubscriptionType::Weekly);
    EXPECT_EQ(weekly.productId().value, kWeeklyId);
    EXPECT_TRUE(weekly.isSelected());
    // The product's view is named after the popup's own path, so a changed path in the table
    // changes both.
    EXPECT_EQ(weekly.asset().name, path + "_price_label");
    EXPECT_EQ(weekly.uiHandler().handler.get(), opened[0]);
    EXPECT_EQ(weekly.purchasePlacement().value, "start");
}

// A player whose subscription runs, bought in a run that ended before its offer closed, is not offered it again: the
// game goes on as if the offer had been closed.
TEST_F(SubscriptionSystemsTest, ASubscriberIsNotOfferedTheWeeklySubscriptionAgain) {
    store_->initialized = true;
    // Comes before the systems exist, so they cannot have heard the signal and have to ask the
    // service.
    subscriptions_.Activate(SubscriptionType::Weekly);
    int launches = 0;
    SubscriptionWeekPopupSystems systems(contexts_, Services([&launches] { ++launches; }));
    systems.Initialize();
    systems.Execute();
    EXPECT_TRUE(Popups(PopupType::SubscriptionWeek).empty());
    // The fallback is false, so true here means that the key was really written.
    EXPECT_TRUE(prefs_.GetBool(ServiceInitialization::kSubscriptionBuyPopupClosed, false));
    EXPECT_EQ(launches, 1);
}

// A subscription that the store's restore finds while the weekly offer is open closes the offer.
TEST_F(SubscriptionSystemsTest, ASubscriptionFoundWhileTheWeeklyOfferIsOpenClosesIt) {
    store_->initialized = true;
    SubscriptionWeekPopupSystems systems(contexts_, Services());
    systems.Initialize();
    systems.Execute();
    ASSERT_EQ(Popups(PopupType::SubscriptionWeek).size(), 1u);
    // A pass without a subscription must leave the offer open; otherwise the closing below would
    // prove nothing.
    systems.Execute();
    EXPECT_FALSE(Popups(PopupType::SubscriptionWeek)[0]->isDestroyed()) << "closed with no subscription";

    subscriptions_.Activate(SubscriptionType::Weekly);
    systems.Execute();
    EXPECT_TRUE(Popups(PopupType::SubscriptionWeek)[0]->isDestroyed());
    systems.TearDown();
}

// A restore that the player asked for says so first: the offer waits until its message is closed, so that the message
// does not stay over the garage or the race that the game goes on to.
TEST_F(SubscriptionSystemsTest, ARestoredSubscriptionClosesTheWeeklyOfferOnlyOnceItsMessageIsClosed) {
    store_->initialized = true;
    SubscriptionWeekPopupSystems systems(contexts_, Services());
    systems.Initialize();
    systems.Execute();
    ASSERT_EQ(Popups(PopupType::SubscriptionWeek).size(), 1u);
    // Stands for the restore in progress: the subscription arrives while the loading view is still
    // up.
    contexts_.ui->isLoading(true);
    subscriptions_.Activate(SubscriptionType::Weekly);
    systems.Execute();
    contexts_.ui->loadingEntity()->Destroy();
    // Made before the next Execute, so that no pass finds the subscription running with neither
    // the loading view nor the message on screen. Such a pass would have no reason left to keep
    // the offer open.
    UiEntity& message = CreateMessagePopup(contexts_, PopupType::RestorePurchase, "Your purchases are restored!");
    systems.Execute();
    EXPECT_FALSE(Popups(PopupType::SubscriptionWeek)[0]->isDestroyed()) << "closed under the restore's message";

    // The message is marked but not yet removed, so a marked message has to count as closed
    // already.
    message.isDestroyed(true);
    systems.Execute();
    EXPECT_TRUE(Popups(PopupType::SubscriptionWeek)[0]->isDestroyed());
    systems.TearDown();
}

// Closing an offer takes its products along and keeps the game from opening on it again; only a game that opened on
// the weekly offer goes on from there.
TEST_F(SubscriptionSystemsTest, ClosingAnOfferTakesItsProductsAndGoesOnOnlyFromTheOpeningState) {
    struct Case {
        GameState state;
        int launches;
    };
    for (const Case& c : {Case{GameState::SubscriptionWeek, 1}, Case{GameState::HangarMain, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // The first case leaves this true, so it is put back for the check in the second.
        prefs_.SetBool(ServiceInitialization::kSubscriptionBuyPopupClosed, false);
        contexts_.game->ReplaceGameState(c.state);
        int launches = 0;
        SubscriptionCommonSystems systems(contexts_, Services([&] { ++launches; }));
        systems.ActivateReactiveSystems();
        UiEntity& closed = SubscriptionPopups::CreateSubscriptionWeekPopup(contexts_, nullptr);
        UiEntity& other = SubscriptionPopups::CreateSubscriptionWeekPopup(contexts_, nullptr);
        // Looked up by popup, because two equal offers are open at once and the first case's
        // entities are still in the context during the second.
        const engine::ecs::Ref<SubscriptionEntity> closedProduct = ProductOf(closed);
        const engine::ecs::Ref<SubscriptionEntity> otherProduct = ProductOf(other);
        ASSERT_TRUE(closedProduct && otherProduct);
        systems.Execute();
        EXPECT_EQ(launches, 0) << "nothing was closed yet";

        // Only one of the two offers closes. That is enough to set the saved flag and, from the
        // opening state, to launch the game, though the other offer stays open.
        closed.isDestroyed(true);
        systems.Execute();
        EXPECT_TRUE(closedProduct->isDestroyed());
        EXPECT_FALSE(otherProduct->isDestroyed()) << "another offer's product went with it";
        EXPECT_TRUE(prefs_.GetBool(ServiceInitialization::kSubscriptionBuyPopupClosed, false));
        EXPECT_EQ(launches, c.launches);
        systems.DeactivateReactiveSystems();
    }
}

// The full offer shows the three periods, the weekly one chosen; choosing another leaves only that one chosen.
TEST_F(SubscriptionSystemsTest, TheFullOfferShowsThreePeriodsAndOneIsChosenAtATime) {
    for (const auto type : {SubscriptionType::Monthly, SubscriptionType::Yearly}) {
        // The type's number ends the id, which keeps the two products' ids different.
        auto product = std::make_shared<fakestore::Product>(std::string("com.example.iap.p") +
                                                            std::to_string(static_cast<int>(type)));
        product->subscriptionType_ = type;
        store_->items.push_back(product);
    }
    SubscriptionCommonSystems systems(contexts_, Services());
    systems.ActivateReactiveSystems();
    UiEntity& popup = SubscriptionPopups::CreateSubscriptionFullPopup(contexts_, "bank", nullptr);
    systems.Execute();
    auto products = Products();
    ASSERT_EQ(products.size(), 3u);
    const std::string path = popup.asset().name;
    struct Shown {
        SubscriptionType type;
        const char* badge;
        bool selected;
    };
    // Listed in the offer's order, yearly, weekly, monthly, and compared by position, so a
    // reordering fails even if the same three products are shown.
    const Shown shown[] = {{SubscriptionType::Yearly, "Save 70%", false},
                           {SubscriptionType::Weekly, "Most popular", true},
                           {SubscriptionType::Monthly, "Save 30%", false}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(products[i]->subscriptionType().value, shown[i].type);
        EXPECT_EQ(products[i]->text().value, shown[i].badge);
        EXPECT_EQ(products[i]->isSelected(), shown[i].selected);
        EXPECT_EQ(products[i]->asset().name, path + "_buy_button");
        EXPECT_EQ(products[i]->purchasePlacement().value, "bank");
        EXPECT_FALSE(products[i]->productId().value.empty());
    }
    // Nothing here clears the weekly choice at index 1. Two products are chosen until the next
    // pass, which has to keep the newer one.
    products[2]->isSelected(true);
    systems.Execute();
    EXPECT_FALSE(products[1]->isSelected()) << "the weekly period stayed chosen";
    EXPECT_TRUE(products[2]->isSelected());
    EXPECT_FALSE(products[0]->isSelected());
    systems.DeactivateReactiveSystems();
}

// A purchase runs under the loading view. A success closes every offer; a failure keeps them open and says why, in
// the popup that closes the offers when it goes while a subscription runs; a purchase the player called off keeps
// them open and says nothing.
TEST_F(SubscriptionSystemsTest, APurchaseEndsTheLoadingViewAndClosesTheOffersOnlyWhenItSucceeded) {
    // offersClosed is the state right after the store's answer, before any message goes. Where
    // said is false, message names the type of popup that must not appear.
    struct Case {
        SubscriptionPurchaseResult result;
        bool offersClosed;
        PopupType message;
        bool said;
    };
    SubscriptionPurchaseResult success;
    success.isSuccess = true;
    const Case cases[] = {{success, true, PopupType::Message, false},
                          {CreateWithError(SubscriptionPurchaseError::StoreError), false, PopupType::Message, true},
                          {CreateWithError(SubscriptionPurchaseError::AlreadyHaveSubscription), false,
                           PopupType::AlreadyHaveSubscription, true},
                          {CreateWithError(SubscriptionPurchaseError::Canceled), false, PopupType::Message, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result.errorType));
        SubscriptionCommonSystems systems(contexts_, Services());
        systems.ActivateReactiveSystems();
        UiEntity& week = SubscriptionPopups::CreateSubscriptionWeekPopup(contexts_, nullptr);
        UiEntity& unlimited = SubscriptionPopups::CreateSubscriptionUnlimitedPopup(contexts_, nullptr, nullptr);
        const auto product = ProductOf(week);
        product->isPurchaseRequested(true);
        systems.Execute();
        EXPECT_TRUE(contexts_.ui->isLoading());
        ASSERT_EQ(subscriptions_.bought, std::vector{SubscriptionType::Weekly});
        // The answer arrives between frames. With no Execute before the checks that follow, the
        // cleared request, the ended loading view, the closed offers and the message must all come
        // from the callback itself.
        subscriptions_.purchase(c.result);
        EXPECT_FALSE(product->isPurchaseRequested());
        EXPECT_TRUE(product->hasSubscriptionPurchaseResult());
        EXPECT_TRUE(contexts_.ui->loadingEntity()->isDestroyed());
        EXPECT_EQ(week.isDestroyed(), c.offersClosed);
        EXPECT_EQ(unlimited.isDestroyed(), c.offersClosed);
        const auto messages = Popups(c.message);
        if (!c.said) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            // Reading the error text is limited to the cases that show a message; the optional is
            // not touched for a success or a called-off purchase.
            EXPECT_EQ(messages[0]->text().value, *c.result.errorMessage);
            // The message closes while a subscription runs: only the already-subscribed one takes the offers along.
            subscriptions_.active = std::make_shared<Subscription>(SubscriptionType::Weekly);
            messages[0]->isDestroyed(true);
        }
        systems.Execute();
        // The result component has to last through Execute, so that systems can react to it, and
        // is removed in Cleanup.
        systems.Cleanup();
        EXPECT_FALSE(product->hasSubscriptionPurchaseResult()) << "the outcome outlived its frame";
        // For StoreError both parts are false, so the offers outlive their message. For
        // AlreadyHaveSubscription the first part is false and the second true: the answer left the
        // offers open and the message's closing took them along.
        const bool closed = c.offersClosed || c.message == PopupType::AlreadyHaveSubscription;
        EXPECT_EQ(week.isDestroyed(), closed);
        EXPECT_EQ(unlimited.isDestroyed(), closed);
        // Deactivated before the leftovers are destroyed, so that clearing up is not taken for
        // offers being closed.
        systems.DeactivateReactiveSystems();
        // Destroy removes the entities for good, where the mark alone would leave them to be
        // counted in the next case. The purchase list and the running subscription are emptied for
        // the same reason.
        for (UiEntity* popup : Popups(c.message)) popup->Destroy();
        for (const auto& left : Products()) left->Destroy();
        contexts_.ui->loadingEntity()->Destroy();
        week.Destroy();
        unlimited.Destroy();
        subscriptions_.bought.clear();
        subscriptions_.active.reset();
    }
}

// The prices wait for the purchase history; a failed read is tried again at the next scheduler pass while offers are
// shown, and once read each product learns whether the player bought it before.
TEST_F(SubscriptionSystemsTest, TheOffersLearnThePurchaseHistoryAndAFailedReadIsTriedAgain) {
    SubscriptionCommonSystems systems(contexts_, Services());
    systems.ActivateReactiveSystems();
    systems.Initialize();
    EXPECT_EQ(subscriptions_.history.fetches, 0) << "read with no offer shown";
    UiEntity& week = SubscriptionPopups::CreateSubscriptionWeekPopup(contexts_, nullptr);
    systems.Execute();
    // The first read is still unanswered during this pass, so the pass must not start another.
    systems.Execute();
    ASSERT_EQ(subscriptions_.history.fetches, 1) << "one read at a time";
    subscriptions_.history.Answer(SubscriptionHistoryFetchStatus::NoInternet);
    // The failed read is not repeated from within its own callback; the retry waits for the
    // scheduler.
    EXPECT_EQ(subscriptions_.history.fetches, 1);
    NextSchedulerPass();
    ASSERT_EQ(subscriptions_.history.fetches, 2) << "not read again after the failure";
    subscriptions_.history.Answer(SubscriptionHistoryFetchStatus::Success);
    const auto weekly = ProductOf(week);
    // No Execute runs after the successful answer, so the callback itself marks the products
    // already on show.
    EXPECT_TRUE(weekly->isHistoryVerified());
    EXPECT_TRUE(weekly->isPurchasedEarlier());

    // An offer opened later takes the history known already.
    UiEntity& unlimited = SubscriptionPopups::CreateSubscriptionUnlimitedPopup(contexts_, nullptr, nullptr);
    systems.Execute();
    EXPECT_TRUE(ProductOf(unlimited)->isHistoryVerified());
    EXPECT_FALSE(ProductOf(unlimited)->isPurchasedEarlier());
    // The count stays at 2, one failed read and one good one: the later offer was served without a
    // third.
    EXPECT_EQ(subscriptions_.history.fetches, 2);
    systems.DeactivateReactiveSystems();
}

TEST_F(SubscriptionSystemsTest, TheRunningSubscriptionsFlagFollowsTheService) {
    // Written without a signal, so Initialize has to ask the service for the state it starts from.
    subscriptions_.active = std::make_shared<Subscription>(SubscriptionType::Monthly);
    ActiveSubscriptionControlSystem system(contexts_, subscriptions_, nullptr);
    system.Initialize();
    ASSERT_TRUE(contexts_.subscription->isActiveSubscription());
    EXPECT_EQ(contexts_.subscription->activeSubscriptionEntity()->subscriptionType().value, SubscriptionType::Monthly);

    // Cleared before the signal goes out, so that the service and the signal's null agree
    // whichever of them the system reads.
    subscriptions_.active.reset();
    subscriptions_.changed.Emit(subscriptions_, nullptr);
    system.Execute();
    EXPECT_FALSE(contexts_.subscription->isActiveSubscription());
    subscriptions_.Activate(SubscriptionType::Yearly);
    // The signal has been sent, but the flag and its type are checked only after Execute. The
    // whole path is monthly, none, yearly, so a type kept from the first subscription would show
    // here.
    system.Execute();
    EXPECT_EQ(contexts_.subscription->activeSubscriptionEntity()->subscriptionType().value, SubscriptionType::Yearly);
    system.TearDown();
}

// Leaving an offer without buying tells the analytics how far the player has played and which periods, in order,
// the offer showed them.
TEST_F(SubscriptionSystemsTest, LeavingAnOfferReportsThePlayersRacesAndThePeriodsItShowed) {
    EngineViewService views(contexts_);
    TutorialService tutorial(contexts_, prefs_, views);
    AnalyticsService analytics(contexts_, prefs_, tutorial);
    StatsEntity& races = contexts_.stats->CreateEntity();
    races.isRaceCount(true);
    // The race count is the entity that carries both the flag and the integer; the 7 comes back
    // below as the match number.
    races.AddInteger(7);

    SubscriptionPopups::SendSkip(contexts_, &analytics, nullptr, SubscriptionPopups::FullPopupTypesOrder);

    // Declared outside the loop because sent points to parameters owned by one of these entities,
    // and the references held here last until the test ends.
    std::vector<engine::ecs::Ref<AnalyticsEntity>> buffer;
    const AnalyticsParameters* sent = nullptr;
    for (const auto& entity : contexts_.analytics->GetEntities(buffer)) {
        if (entity->hasFirebaseEvent() && entity->firebaseEvent().name == "subscription_skip") {
            sent = entity->firebaseEvent().parameters.get();
        }
    }
    ASSERT_NE(sent, nullptr);
    // any_cast needs the exact stored type and throws otherwise, so these lines also fix that the
    // match number is a 64-bit integer and the minutes are text.
    EXPECT_EQ(std::any_cast<std::int64_t>(sent->At("match_number")), 7);
    EXPECT_EQ(std::any_cast<std::string>(sent->At("total_minutes_in_game")), "0");
    // "subsсription_type" with the Cyrillic es, numbered from 1 in the offer's order.
    EXPECT_EQ(std::any_cast<std::string>(sent->At("subs\u0441ription_type1")), "Yearly");
    EXPECT_EQ(std::any_cast<std::string>(sent->At("subs\u0441ription_type2")), "Weekly");
    EXPECT_EQ(std::any_cast<std::string>(sent->At("subs\u0441ription_type3")), "Monthly");
    // Match number, minutes and three periods make five, so an extra parameter fails the test as
    // well.
    EXPECT_EQ(sent->size(), 5u);
}

}  // namespace
}  // namespace game
