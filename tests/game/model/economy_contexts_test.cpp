/*
 * Checks the contexts of the economy: meta, shop, subscription and proposal, plus one negative
 * capability check on stats. The event tests attach recorders or counters through listener
 * components, change entities, run the context's event systems and then look at what was heard.
 * Other tests deal with unique components, which are set through the context and live on a single
 * entity that disappears when the component is removed. The last test follows the proposal index
 * as an entity enters and leaves it.
 */
#include <gtest/gtest.h>

#include "tests/game/model/system_order.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/entity_index.h"
#include "engine/ecs/error.h"
#include "game/model/contexts.h"
#include "game/model/entity_capabilities.h"
#include "game/model/meta.h"
#include "game/model/proposal.h"
#include "game/model/shop.h"
#include "game/model/shop_events.h"
#include "game/model/stats.h"
#include "game/model/subscription.h"
#include "game/types/settings_type.h"
#include "game/types/time_validation_status.h"
#include "modules/framework/abstraction/module_records.h"

namespace game {
namespace {

// The systems that serve several contexts reach these entities through their shared components.
static_assert(IViewableEntity<MetaEntity> && IDestroyableViewEntity<MetaEntity> && IParentableEntity<MetaEntity>);
// Meta entities can ask for both kinds of advertisement, while the shop is checked below for the
// rewarded video alone.
static_assert(IAdsRewardedVideoRequester<MetaEntity> && IAdsInterstitialRequester<MetaEntity>);
static_assert(ITimeValidationRequester<MetaEntity>);
// The negated part is a check too: giving shop entities a parent would break the build here and
// call for a decision on the systems that select entities by that capability.
static_assert(IViewableEntity<ShopEntity> && IDestroyableViewEntity<ShopEntity> && !IParentableEntity<ShopEntity>);
static_assert(IAdsRewardedVideoRequester<ShopEntity> && IPriceableEntity<ShopEntity>);
static_assert(ITimeValidationRequester<ShopEntity>);
static_assert(IViewableEntity<SubscriptionEntity> && IDestroyableViewEntity<SubscriptionEntity>);
static_assert(IParentableEntity<SubscriptionEntity> && ITextableEntity<SubscriptionEntity>);
static_assert(IPriceableEntity<SubscriptionEntity>);
static_assert(IViewableEntity<ProposalEntity> && IDestroyableViewEntity<ProposalEntity>);
static_assert(IParentableEntity<ProposalEntity> && ITimeValidationRequester<ProposalEntity>);
// StatsEntity must not match, so code constrained by IIntegerDynamic cannot be instantiated for it
// by accident.
static_assert(IIntegerDynamic<MetaEntity> && IIntegerDynamic<ProposalEntity> && !IIntegerDynamic<StatsEntity>);

// Listener components sort among the others by their class names, so a name can land after a longer one.
TEST(EconomyContexts, NumberTheirComponentsByClassName) {
    // The purchase rows depend on ignoring case: PurchasedEarlier, PurchasePlacement and
    // PurchaseRequested differ first at d, p and r, giving 12, 13 and 14. With case, the capitals
    // P and R would come before the small d. ProposalComponent lands between its listeners because
    // a, c and l follow the shared word Proposal.
    struct Case {
        int index;
        int expected;
    } cases[] = {
        {MetaComponentsLookup::AdsResult, 3},
        {MetaComponentsLookup::Music, 48},
        {MetaComponentsLookup::View, 61},
        {ShopComponentsLookup::ShopCarData, 38},
        {ShopComponentsLookup::ShopCardData, 40},
        {ShopComponentsLookup::Unavailable, 57},
        {SubscriptionComponentsLookup::PurchasedEarlier, 12},
        {SubscriptionComponentsLookup::PurchasePlacement, 13},
        {SubscriptionComponentsLookup::PurchaseRequested, 14},
        {ProposalComponentsLookup::ProposalAnyButtonListener, 15},
        {ProposalComponentsLookup::Proposal, 16},
        {ProposalComponentsLookup::ProposalLongListener, 17},
    };
    for (const auto& [index, expected] : cases) EXPECT_EQ(index, expected);
    EXPECT_EQ(ProposalComponentsLookup::componentNames[16], "Proposal");
    // The type table must agree with the name table at the same index.
    EXPECT_EQ(ProposalComponentsLookup::componentTypes[16], &typeid(ProposalComponent));
}

// The rewarded-video answer is heard after every other event of the shop, and a shared component's any events come
// before its own.
TEST(EconomyContexts, TheShopHearsItsAdsResultLast) {
    Contexts contexts;
    ShopEventSystems shop(contexts);
    // Apart from the last entry, the systems follow the names of their data components, from
    // ActiveInScroll to Unavailable. AdsResult would stand near the top by that rule, so sorting
    // this list would be wrong.
    const std::vector<const std::type_info*> expected = {
        &typeid(ShopActiveInScrollEventSystem),
        &typeid(ShopActiveInScrollRemovedEventSystem),
        &typeid(AnyBankCellEventSystem),
        &typeid(AnyBankCellRemovedEventSystem),
        &typeid(ShopLongEventSystem),
        &typeid(OfferEventSystem),
        &typeid(ShopPriceStringEventSystem),
        &typeid(PurchaseTransactionStateEventSystem),
        &typeid(AnyRibbonEventSystem),
        &typeid(ShopAnySelectedEventSystem),
        &typeid(ShopAnySelectedRemovedEventSystem),
        &typeid(ShopSelectedEventSystem),
        &typeid(ShopSelectedRemovedEventSystem),
        &typeid(ShopCarDataEventSystem),
        &typeid(ShopCardDataEventSystem),
        &typeid(AnyShopItemDataEventSystem),
        &typeid(ShopTimeRemainingEventSystem),
        &typeid(ShopTimeRemainingRemovedEventSystem),
        &typeid(ShopTimeValidationRequestedRemovedEventSystem),
        &typeid(ShopTimeValidationStatusEventSystem),
        &typeid(ShopAnyUiHandlerEventSystem),
        &typeid(ShopUiHandlerEventSystem),
        &typeid(ShopAnyUnavailableEventSystem),
        &typeid(ShopAnyUnavailableRemovedEventSystem),
        &typeid(ShopAdsResultEventSystem),
    };
    ExpectSystemOrder(shop, expected);
}

// Writes down what the views of the currencies, the fuel and the rank would hear, in order.
class MetaRecorder final : public engine::Trackable,
                           public IMetaAdsResultListener,
                           public IMetaIntegerListener,
                           public IMetaAnyLaunchedListener,
                           public IMetaLaunchedListener,
                           public IAnyMusicListener {
public:
    // The result's value is left out of the text, because the test is about when the call comes.
    void OnAdsResult(MetaEntity& entity, AdsResultComponent::Type value) override { calls.push_back("ads result"); }
    void OnInteger(MetaEntity& entity, std::int32_t value) override {
        // Written as fuel because the test registers the integer listener on the fuel entity
        // alone; the callback itself does not check which entity it was given.
        calls.push_back("fuel " + std::to_string(value));
    }
    void OnAnyLaunched(MetaEntity& entity) override { calls.push_back("any launched"); }
    void OnLaunched(MetaEntity& entity) override { calls.push_back("launched"); }
    void OnAnyMusic(MetaEntity& entity, bool isSelected) override {
        // The std::string is needed for the concatenation, as two plain character pointers cannot
        // be added.
        calls.push_back(std::string("music ") + (isSelected ? "on" : "off"));
    }

    std::vector<std::string> calls;
};

// Three entities change before a single pass, and the calls come out by component: Integer,
// Launched, Music and finally AdsResult, which the meta feature also keeps for the end.
TEST(EconomyContexts, MetaListenersHearTheRewardedVideoAfterTheFuelAndTheLeagueUp) {
    Contexts contexts;
    auto& meta = *contexts.meta;
    MetaEventSystems events(contexts);
    MetaRecorder recorder;
    const engine::Handle<MetaRecorder> listener(&recorder);

    meta.isFuelWhole(true);
    // The entity exists because the flag was set on the context just before; that call creates it.
    MetaEntity& fuel = *meta.fuelWholeEntity();
    fuel.AddMetaAdsResultListener(listener);
    fuel.AddMetaIntegerListener(listener);
    // Added before the integer, yet expected last in the list, which shows that the order of
    // changes has no influence.
    fuel.AddAdsResult(AdsResultComponent::Type::Watched);
    fuel.AddInteger(3);
    // Both values are given before the pass, so the listener is called once, with the current
    // value 5; the 3 is not reported.
    fuel.ReplaceInteger(5);
    meta.isRank(true);
    MetaEntity& rank = *meta.rankEntity();
    // The entity's own listener is registered before the any listener, but the any event is still
    // heard first.
    rank.AddMetaLaunchedListener(listener);
    rank.AddMetaAnyLaunchedListener(listener);
    rank.isLaunched(true);
    // The listener sits on a separate entity, not on the one SetMusic creates on the next line.
    meta.CreateEntity().AddAnyMusicListener(listener);
    meta.SetMusic(true);
    events.Execute();

    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"fuel 5", "any launched", "launched", "music on", "ads result"}));
}

TEST(EconomyContexts, ASecondMusicSettingIsRefusedAndRemovingItDropsTheSettingsEntity) {
    Contexts contexts;
    auto& meta = *contexts.meta;
    MetaEntity& settings = meta.SetMusic(true);
    // Gives the settings entity a second component, so the removal below has to drop more than the
    // music flag.
    settings.AddSettingsType(SettingsType::Music);
    try {
        // Tries the opposite value, so a call that overwrote the setting before throwing would
        // show up in the check of isSelected below.
        meta.SetMusic(false);
        FAIL() << "a second music setting was made";
    } catch (const engine::ecs::EntityError& error) {
        EXPECT_EQ(error.message(), "Could not set Music!\nMeta already has an entity with MusicComponent!");
        EXPECT_EQ(error.hint(),
                  "You should check if the context already has a musicEntity before setting it or use "
                  "context.ReplaceMusic().");
    }
    EXPECT_TRUE(meta.music().isSelected);
    // The refused call must not leave a second entity in the context.
    EXPECT_EQ(meta.entityCount(), 1u);

    // Destroys the whole entity, including its settings type; the settings reference is no longer
    // usable after this.
    meta.RemoveMusic();
    EXPECT_FALSE(meta.hasMusic());
    EXPECT_EQ(meta.entityCount(), 0u);
    // With no vibration present, Replace creates the entity. It does not add a settings type, so
    // whoever creates a setting this way has to add the type separately, as done for the music
    // above.
    meta.ReplaceVibration(false);
    EXPECT_FALSE(meta.vibrationEntity()->hasSettingsType());
}

// Hears the shop's cells coming and going, as the shop screen does, and a cell's own timer.
class CellWatcher final : public engine::Trackable,
                          public IAnyBankCellRemovedListener,
                          public IShopTimeRemainingRemovedListener {
public:
    void OnAnyBankCellRemoved(ShopEntity& entity) override { ++cellsGone; }
    void OnTimeRemainingRemoved(ShopEntity& entity) override { ++timersGone; }
    int cellsGone = 0;
    int timersGone = 0;
};

// Destroying an entity removes its data and its listener components together. By the time the pass
// runs, the cell has no timer listener left to call, while the screen's listener lives on another
// entity and is still reached.
TEST(EconomyContexts, ADestroyedBankCellIsHeardByTheScreenButNotByItsOwnTimer) {
    Contexts contexts;
    auto& shop = *contexts.shop;
    ShopEventSystems events(contexts);
    CellWatcher watcher;
    const engine::Handle<CellWatcher> listener(&watcher);
    // Stands for the screen: an entity of its own that outlives the cell.
    shop.CreateEntity().AddAnyBankCellRemovedListener(listener);
    ShopEntity& cell = shop.CreateEntity();
    cell.isBankCell(true);
    cell.AddTimeRemaining(60);
    cell.AddShopTimeRemainingRemovedListener(listener);
    // Lets the adding of the cell and its timer pass first. The counters are not reset, so the
    // totals below also show that nothing was heard here.
    events.Execute();

    // Takes away the bank cell flag and the time remaining in one step; the cell reference must
    // not be used afterwards.
    cell.Destroy();
    events.Execute();
    EXPECT_EQ(watcher.cellsGone, 1);
    EXPECT_EQ(watcher.timersGone, 0);
}

// A flag set on the context stands for a whole entity: switching it on creates the entity, and
// switching it off destroys it.
TEST(EconomyContexts, TheOffersTimeRequestIsOneEntityThatGoesWithItsStatus) {
    Contexts contexts;
    auto& shop = *contexts.shop;
    shop.isOfferTimeValidationRequest(true);
    // Setting the flag again must not create a second request, which the count on the next line
    // confirms.
    shop.isOfferTimeValidationRequest(true);
    ASSERT_EQ(shop.entityCount(), 1u);
    ShopEntity& request = *shop.offerTimeValidationRequestEntity();
    request.isTimeValidationRequested(true);
    request.AddTimeValidationStatus(TimeValidationStatus::Success);
    // The request and its status go along with the flag, so no old status can be found when the
    // next request is made. The request reference ends here too.
    shop.isOfferTimeValidationRequest(false);
    EXPECT_EQ(shop.entityCount(), 0u);
    EXPECT_FALSE(shop.isOfferTimeValidationRequest());
}

// Hears the player's subscription start and end, as the views that switch with it do.
class SubscriptionWatcher final : public engine::Trackable,
                                  public IAnyActiveSubscriptionListener,
                                  public IAnyActiveSubscriptionRemovedListener {
public:
    void OnAnyActiveSubscription(SubscriptionEntity& entity) override { ++started; }
    void OnAnyActiveSubscriptionRemoved(SubscriptionEntity& entity) override {
        ++ended;
        // Asks the entity during the callback, when the removal is already complete, to learn
        // whether its other components can still be read.
        endedWithPeriod = entity.hasSubscriptionType();
    }
    int started = 0;
    int ended = 0;
    // Starts as true so that the expected false can only come from a callback that really ran.
    bool endedWithPeriod = true;
};

// The listeners sit on a holder entity, which stays alive when the subscription's own entity is
// destroyed and so can hear the end.
TEST(EconomyContexts, TheActiveSubscriptionStartsAndEndsWithItsEntity) {
    Contexts contexts;
    auto& subscription = *contexts.subscription;
    SubscriptionEventSystems events(contexts);
    SubscriptionWatcher watcher;
    const engine::Handle<SubscriptionWatcher> listener(&watcher);
    SubscriptionEntity& holder = subscription.CreateEntity();
    holder.AddAnyActiveSubscriptionListener(listener);
    holder.AddAnyActiveSubscriptionRemovedListener(listener);

    subscription.isActiveSubscription(true);
    // Repeating the flag must neither raise a second start nor create another entity.
    subscription.isActiveSubscription(true);
    subscription.activeSubscriptionEntity()->AddSubscriptionType(
        modules::general::abstraction::SubscriptionType::Weekly);
    events.Execute();
    EXPECT_EQ(watcher.started, 1);

    subscription.isActiveSubscription(false);
    events.Execute();
    EXPECT_EQ(watcher.ended, 1);
    // Listeners to the end of a subscription cannot read its period from the entity any more; a
    // view that needs it has to remember it from earlier.
    EXPECT_FALSE(watcher.endedWithPeriod);
    // The holder remains as the single entity.
    EXPECT_EQ(subscription.entityCount(), 1u);
}

TEST(EconomyContexts, TheProposalIndexFilesTheOfferButtonUnderItsKind) {
    Contexts contexts;
    auto& proposal = *contexts.proposal;
    // Looking up a kind that nobody has filed gives an empty result, not an error.
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithProposal(proposal, ProposalComponent::Type::Offer).empty());
    ProposalEntity& button = proposal.CreateEntity();
    button.AddProposal(ProposalComponent::Type::Offer);
    button.isButton(true);
    // A button without a proposal, which the index must leave out; the size check below would
    // otherwise find two.
    proposal.CreateEntity().isButton(true);
    const auto offers = ContextsExtensions::GetEntitiesWithProposal(proposal, ProposalComponent::Type::Offer);
    // Must stop the test on failure, since the first element is read next.
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0], &button);
    EXPECT_EQ(proposal.GetEntityIndex(Contexts::Proposal).name(), "Proposal");

    // Destroying the entity must take it out of the index as well, or the lookup would return a
    // destroyed entity.
    button.Destroy();
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithProposal(proposal, ProposalComponent::Type::Offer).empty());
}

}  // namespace
}  // namespace game
