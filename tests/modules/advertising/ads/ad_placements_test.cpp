/*
 * Checks how a placement decides whether its ad may show: by rules looked up by name, inherited
 * from a base placement and run in priority order. The table-driven part starts a manager, puts
 * the game into one state and asks a single placement for its answer. The remaining tests cover
 * the fallback to "Default", rule order, replacing a built-in rule, a missing base and the reward
 * schedule by level. Apart from the cases about missing ads, the ads are loaded first, so that a
 * refusal can be put down to a rule.
 */
#include "modules/advertising/ads/ad_placements.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modules/advertising/ads/advertising_manager.h"
#include "tests/modules/advertising/ads/ad_fixture.h"

namespace modules::advertising {
namespace {

using testing::AdManagerFixture;
using testing::FakeNetwork;

// One state of the game and the answer a placement must give in it.
struct RuleCase {
    // Has no effect on the test; it is the text printed for the case when it fails.
    const char* what;
    AdModule module;
    const char* placement;
    // Runs after the manager has started, so it may lock ads, show one or move the clock as well
    // as set fields.
    std::function<void(AdManagerFixture&, FakeNetwork&)> arrange;
    bool expected;
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const RuleCase& rule) { return out << rule.what; }

// Takes the fixture it does not use so that its signature fits RuleCase::arrange and it can be
// named directly in the table.
void LoadAll(AdManagerFixture&, FakeNetwork& network) {
    network.interstitial->loaded = true;
    network.video->loaded = true;
    network.banner->loaded = true;
}

// An interstitial has just been shown and closed.
void AfterInterstitial(AdManagerFixture& f, FakeNetwork& network) {
    // The ad stays loaded after the hide and the clock does not move, so a refusal that follows is
    // due to the delay between interstitials.
    LoadAll(f, network);
    // The events are raised on the module itself, as a network would, without asking the manager
    // to show anything.
    network.interstitial->InvokeOnAdShow(AdActionResultType::Success, 0, "", "unit");
    network.interstitial->InvokeOnAdHide(AdActionResultType::Success, "", "unit");
}

class AdAvailabilityRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(AdAvailabilityRulesTest, PlacementAnswersByItsRules) {
    AdManagerFixture fixture;
    auto network = std::make_shared<FakeNetwork>();
    // Start adds the fixture's A/B object only to an empty list, so it is named here next to the
    // per-placement data.
    std::vector<std::shared_ptr<IAdvertisingAbTestData>> abTest{
        fixture.abTest, std::make_shared<DefaultInterstitialForPlacementsTestData>()};
    fixture.Start({network}, abTest);
    GetParam().arrange(fixture, *network);
    EXPECT_EQ(fixture.manager->IsAdModuleByPlacementAvailable(GetParam().module, GetParam().placement, nullptr),
              GetParam().expected);
}

// Wraps a change so that all ads are loaded before it is applied, leaving the change as the one
// difference from a state in which ads are ready. The change is captured by value because the
// returned function is kept in the table long after this call has ended.
const auto set = [](auto change) {
    return [change](AdManagerFixture& f, FakeNetwork& n) {
        LoadAll(f, n);
        change(f, n);
    };
};

// Several rows work in pairs around a limit. With the player at level 10, a minimum of 10 refuses
// and a minimum of 9 passes, so the level must be strictly above the minimum. The banner behaves
// likewise: level 10 fails against 2000 and 2001 passes.
INSTANTIATE_TEST_SUITE_P(
    Rules, AdAvailabilityRulesTest,
    ::testing::Values(
        RuleCase{"a loaded video shows", AdModule::RewardedVideo, "Default", LoadAll, true},
        RuleCase{"no video loaded", AdModule::RewardedVideo, "Default", [](auto&, auto&) {}, false},
        RuleCase{"the game's rewarded placement acts as Default", AdModule::RewardedVideo, "shop_gems", LoadAll, true},
        RuleCase{"the game's rewarded placement without an ad", AdModule::RewardedVideo, "fuel_refill",
                 [](auto&, auto&) {}, false},
        RuleCase{"deleted personal data stops videos", AdModule::RewardedVideo, "double_reward",
                 set([](auto& f, auto&) { f.player->personalDataDeleted = true; }), false},
        RuleCase{"a subscription does not stop videos", AdModule::RewardedVideo, "result_chest",
                 set([](auto& f, auto&) { f.player->subscription = true; }), true},
        RuleCase{"a locked kind fails", AdModule::RewardedVideo, "daily_gifts",
                 set([](auto& f, auto&) { f.manager->LockAd(AdModule::RewardedVideo, "tutorial"); }), false},
        RuleCase{"a lock released passes again", AdModule::RewardedVideo, "daily_gifts",
                 set([](auto& f, auto&) {
                     f.manager->LockAd(AdModule::RewardedVideo, "tutorial");
                     // The key must match the one used for locking.
                     f.manager->UnlockAd(AdModule::RewardedVideo, "tutorial");
                 }),
                 true},
        RuleCase{"a video while an interstitial shows", AdModule::RewardedVideo, "reward_screen",
                 set([](auto& f, auto&) { f.manager->TryShowAdByModule(AdModule::Interstitial, "shop_chest", nullptr); }),
                 false},
        RuleCase{"a loaded interstitial shows", AdModule::Interstitial, "chest_timer", LoadAll, true},
        RuleCase{"an active subscription stops interstitials", AdModule::Interstitial, "shop_cards",
                 set([](auto& f, auto&) { f.player->subscription = true; }), false},
        RuleCase{"bought no-ads stops interstitials", AdModule::Interstitial, "Default",
                 set([](auto& f, auto&) { f.player->noAds = true; }), false},
        RuleCase{"a subscription offer on screen stops interstitials", AdModule::Interstitial, "Default",
                 set([](auto& f, auto&) { f.manager->SetIsSubscriptionShowing(true); }), false},
        RuleCase{"the level must pass the minimum", AdModule::Interstitial, "Default",
                 set([](auto& f, auto&) { f.abTest->minLevelForInterstitialShowing_ = 10; }), false},
        RuleCase{"a level above the minimum passes", AdModule::Interstitial, "Default",
                 set([](auto& f, auto&) { f.abTest->minLevelForInterstitialShowing_ = 9; }), true},
        RuleCase{"right after an interstitial the delay holds", AdModule::Interstitial, "Default", AfterInterstitial, false},
        RuleCase{"once the delay has passed", AdModule::Interstitial, "Default",
                 [](auto& f, auto& n) {
                     AfterInterstitial(f, n);
                     // Exactly the configured delay of 8, so the row also fixes the boundary: a
                     // wait equal to the delay is long enough.
                     f.Pass(8);
                 },
                 true},
        RuleCase{"the delay-free default ignores the delay", AdModule::Interstitial,
                 "Default_WithoutTimeAndMinLevelLimit", AfterInterstitial, true},
        RuleCase{"the nine-chest interstitial ignores delay and level", AdModule::Interstitial, "9ChestInterstitial",
                 [](auto& f, auto& n) {
                     AfterInterstitial(f, n);
                     // Far above the player's level of 10, so either limit alone would refuse a
                     // placement that observed it.
                     f.abTest->minLevelForInterstitialShowing_ = 100;
                 },
                 true},
        RuleCase{"a screen interstitial switched off by its A/B flag", AdModule::Interstitial, "SettingsOpen", LoadAll,
                 false},
        RuleCase{"cross-promotion needs its A/B data", AdModule::Interstitial, "DefaultCrossPromo", LoadAll, false},
        RuleCase{"the banner waits for the minimum level", AdModule::Banner, "Default", LoadAll, false},
        RuleCase{"the banner above the minimum level", AdModule::Banner, "Default",
                 set([](auto& f, auto&) { f.player->level = 2001; }), true},
        RuleCase{"the banner stops for a subscription", AdModule::Banner, "Default",
                 set([](auto& f, auto&) {
                     // Lifts the player over the banner minimum first; otherwise the level would
                     // already refuse and the row would say nothing about the subscription.
                     f.player->level = 2001;
                     f.player->subscription = true;
                 }),
                 false}));

TEST(AdPlacementsTest, UnregisteredNameFallsBackToDefaultOnceAndIsKept) {
    AdManagerFixture fixture;
    auto network = std::make_shared<FakeNetwork>();
    fixture.Start({network});
    network->interstitial->loaded = true;
    // No game-state A/B data: "Background" is not registered.
    ASSERT_EQ(fixture.manager->adPlacementsController().GetPlacement(AdModule::Interstitial, "Background"), nullptr);
    // Asking is what registers the name: the lookup before this call finds nothing and the one
    // after it finds a placement.
    EXPECT_TRUE(fixture.manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Background", nullptr));
    EXPECT_NE(fixture.manager->adPlacementsController().GetPlacement(AdModule::Interstitial, "Background"), nullptr);
    // The kept placement must go on applying the rules of "Default", so buying no-ads turns its
    // answer to false.
    fixture.player->noAds = true;
    EXPECT_FALSE(fixture.manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Background", nullptr));
}

TEST(AdPlacementsTest, RulesRunInPriorityOrderAndStopAtTheFirstNo) {
    std::vector<std::string> asked;
    // Builds a rule that notes its name when asked, so asked records the order of evaluation as
    // well as which rules were reached.
    const auto rule = [&](const char* name, std::int32_t priority, bool answer) {
        return AdAvailabilityParameter(
            AdModule::Interstitial, name,
            [&asked, name, answer](const std::string&) {
                asked.push_back(name);
                return answer;
            },
            priority);
    };
    // Listed with the later priority first, so a pass cannot come from simply running the rules in
    // the order given.
    const AdPlacementSpec base(AdModule::Interstitial, "Base",
                               {rule("base-late", 5, true), rule("base-first", kMinPriority, true)}, nullptr);
    const AdPlacementSpec derived("Derived", base, {rule("own", 5, false), rule("own-last", kMaxPriority, true)},
                                  nullptr);
    // The merged order is base-first, own, base-late, own-last. The first says yes, own says no,
    // and the last two are not asked, although both would have agreed.
    EXPECT_FALSE(derived.IsAvailable());
    // Equal priorities keep the derived placement's own rules before its base's.
    EXPECT_EQ(asked, (std::vector<std::string>{"base-first", "own"}));
}

TEST(AdPlacementsTest, CustomRuleOfABuiltInNameReplacesItEverywhere) {
    AdManagerFixture fixture;
    auto network = std::make_shared<FakeNetwork>();
    // Under the built-in rule this alone would refuse both placements asked about below.
    fixture.player->noAds = true;
    AdvertisingManagerSettings settings;
    testing::AddGamePlacements(settings);
    auto rules = settings.adAvailabilityParameters();
    // Reuses the name of a built-in rule with a version that agrees every time. The manager is set
    // up by hand in this test because the fixture's Start takes no extra rules.
    rules.emplace_back(AdModule::Interstitial, "NoActiveNoAds", [](const std::string&) { return true; });
    fixture.manager = std::make_shared<AdvertisingManager>();
    fixture.manager->Initialize({network}, fixture.player, {fixture.abTest}, rules, settings.advertisingPlacements());
    // The same single step that the fixture's Start takes after initializing a manager.
    testing::StepScheduler();
    network->interstitial->loaded = true;
    // A game placement inherits the replaced rule through its base, and "Default" itself uses it
    // too, so both must now pass.
    EXPECT_TRUE(fixture.manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "shop_chest", nullptr));
    EXPECT_TRUE(fixture.manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Default", nullptr));
}

TEST(AdPlacementsTest, PlacementExtendingAnUnknownOneFailsToBuild) {
    // Left empty, so the base named "Missing" cannot be found.
    AdAvailabilityParametersLib library;
    AdPlacementsController placements;
    const AdPlacementBuilder builder(library, placements);
    try {
        builder.CreatePlacementSpec(AdPlacementModel(AdModule::Banner, "top", {}, nullptr, std::string("Missing")));
        // Reached when nothing was thrown. An exception of another type would not be caught here
        // and would fail the test as well.
        FAIL() << "built a placement over a missing one";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Banner placement with name top doesn't exist");
    }
}

TEST(AdPlacementsTest, RewardScheduleRunsTheMainListThenLoops) {
    abstraction::AbTestRvSettings stock;
    const AdsRewardedVideoPlacementsController controller({{"shop_gems", stock}});
    using S = abstraction::RewardedVideoShowingAdsState;
    std::vector<S> states;
    // Levels count from 1 while the list counts from 0, so the result for level 4, Rewarded,
    // stands at index 3.
    for (int level = 1; level <= 8; ++level)
        states.push_back(controller.GetPlacementSettings("shop_gems", level).showAdsState);
    EXPECT_EQ(states, (std::vector<S>{S::None, S::FreeReward, S::None, S::Rewarded, S::Rewarded, S::None, S::Rewarded,
                                      S::None}));
    // The reward amount is filled in even at a level whose state is None, so callers have to look
    // at the state and not at the amount.
    EXPECT_EQ(controller.GetPlacementSettings("shop_gems", 3).reward, 50);
    // Level 0 lies below the schedule and is refused, not clamped to the first entry. A placement
    // without settings throws the same type even at a valid level.
    EXPECT_THROW(controller.GetPlacementSettings("shop_gems", 0), std::invalid_argument);
    EXPECT_THROW(controller.GetPlacementSettings("fuel_refill", 1), std::invalid_argument);
}

}  // namespace
}  // namespace modules::advertising
