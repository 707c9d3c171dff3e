/*
 * Pins down the default values and small rules of the records that modules share: popup choice,
 * version order, sampling tables, ad availability, popup texts and the sound event. Most tests
 * build a record, read its defaults and then change one input to see the rule switch. The popup
 * test leans on version parsing, whose own rules are checked separately, and the popup texts are
 * looked up through a small fixed implementation of their interface. The tests share no state, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>

#include "modules/framework/abstraction/ab_test_data.h"
#include "modules/framework/abstraction/contracts_analytics.h"
#include "modules/framework/abstraction/contracts_games_service.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/abstraction/module_events.h"
#include "modules/framework/abstraction/module_records.h"
#include "modules/framework/abstraction/privacy_popup_content_texts.h"
#include "modules/framework/ioc/framework_errors.h"

namespace modules::general::abstraction {
namespace {

// In each state checked here exactly one of the two popups is to be shown, depending on whether
// the current system version reaches the target version.
TEST(AbTestPopupData, ConsentPopupUnlessTheSystemReachesTheTarget) {
    AbTestPopupData fresh;
    EXPECT_TRUE(fresh.isShowGdprPopup());
    EXPECT_FALSE(fresh.isShowAttPopup());
    EXPECT_EQ(fresh.currentIosVersion().ToString(), "1.0");

    // The current version here is 1.0, so a target equal to it counts as reached and the choice
    // flips.
    fresh.AttPopupTargetIosVersion = "1.0";
    EXPECT_FALSE(fresh.isShowGdprPopup());
    EXPECT_TRUE(fresh.isShowAttPopup());
    // Not a version: the default target stands.
    fresh.AttPopupTargetIosVersion = "fourteen";
    // The text does not parse, and the default target is above 1.0, so the answer is the same as
    // for a fresh record.
    EXPECT_TRUE(fresh.isShowGdprPopup());
}

TEST(Version, ComparesPartByPartWithMissingPartsBelowZero) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    // Parts compare as numbers, so 14.5 comes before 14.10 because 5 is less than 10, though as
    // text it would come after. A part that is absent ranks below a zero, which puts 1.2 before
    // 1.2.0. The last pair is equal, and equal is not less.
    for (const auto& c : std::initializer_list<Case>{{"1.2", "1.2.0", true},
                                                     {"14.5", "14.10", true},
                                                     {"2.0", "10.0", true},
                                                     {"1.2.3.4", "1.2.3", false},
                                                     {"3.1", "3.1", false}}) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        // The results of Parse are used without a check, so the texts in the table above must all
        // be valid versions.
        EXPECT_EQ(*Version::Parse(c.a) < *Version::Parse(c.b), c.less);
    }
    // A version has two to four parts, each a number that is not negative: "1" has too few,
    // "1.2.3.4.5" too many, and "1." and "1..2" have an empty part.
    for (const char* bad : {"", "1", "1.", "1..2", "-1.0", "1.2.3.4.5", "a.b"}) {
        EXPECT_FALSE(Version::Parse(bad)) << bad;
    }
}

TEST(AbTestData, DefaultsOfSamplingAndRewardedSchedules) {
    const AbTestRvSettings settings;
    EXPECT_EQ(settings.RewardedMain.size(), 4u);
    EXPECT_EQ(settings.RewardedMain[1], RewardedVideoShowingAdsState::FreeReward);
    EXPECT_EQ(settings.RewardedLoop,
              (std::vector{RewardedVideoShowingAdsState::Rewarded, RewardedVideoShowingAdsState::None}));
    EXPECT_EQ(settings.RewardValue, 50);

    const SamplingAbTestData sampling;
    EXPECT_EQ(sampling.SamplingDropPercent, 95);
    // An assertion that ends the test, because front and back below must not be called on an empty
    // list.
    ASSERT_EQ(sampling.SamplingDropEvents.size(), 71u);
    EXPECT_EQ(sampling.SamplingDropEvents.front(), "mopub_interstitial_availability_check");
    EXPECT_EQ(sampling.SamplingDropEvents.back(), "huawei_video_close");
    // adjacent_find sees only equal neighbours, so a copy is sorted first; reaching the end means
    // that no event name is listed twice. The record itself is const and keeps its order.
    auto sorted = sampling.SamplingDropEvents;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());

    const ModulesSamplingAbTestData modules;
    EXPECT_FALSE(modules.IsSamplingMigrationAllowed);
    // An ordered list of module names and their sampling settings. The names are compared in
    // order, and a mismatch ends the test, so that the indexes 0 and 2 below exist and mean the
    // first and third module.
    const auto& table = modules.SamplingTestDataPerModule;
    const auto names = table | std::views::keys;
    ASSERT_EQ(std::vector<std::string>(names.begin(), names.end()),
              (std::vector<std::string>{"Modules.Adjust.AdjustAnalyticsServiceImplementor",
                                        "Modules.AppsFlyer.AppsFlyerAnalyticsServiceImplementor",
                                        "Modules.Firebase.FirebaseAnalyticsServiceImplementor"}));
    EXPECT_EQ(table[0].second.SamplingDropPercent, 95);
    // The third module drops nothing: its percentage is zero and its event list empty, unlike the
    // first with 95.
    EXPECT_EQ(table[2].second.SamplingDropPercent, 0);
    EXPECT_TRUE(table[2].second.SamplingDropEvents.empty());

    const RemoteAvailabilityAbTestData availability;
    EXPECT_TRUE(availability.IsApplicationEnabled && availability.IsAppsflyerInitializationEnabled);
}

TEST(AdAvailabilityParameter, AsksItsPredicateAndDefaultsToPriorityZero) {
    // No priority is passed, so it must come out as 0. The predicate is asked with the placement's
    // own name, "chest_timer", and not with the text of the custom type given beside it.
    const AdAvailabilityParameter parameter(AdModule::Interstitial, "CustomAdPlacementType.ChestTimer",
                                            [](const std::string& placement) { return placement == "chest_timer"; });
    EXPECT_EQ(parameter.Priority, 0);
    EXPECT_TRUE(parameter.IsAvailable("chest_timer"));
    EXPECT_FALSE(parameter.IsAvailable("shop_chest"));
    const AdPlacementModel placement(AdModule::RewardedVideo, "fuel_refill", {"CustomAdPlacementType.FuelRefill"},
                                     nullptr);
    EXPECT_FALSE(placement.ExistedPlacementName);
    // A C++ name cannot begin with a digit, so the constant spells the number out while its text
    // keeps the 9.
    EXPECT_EQ(AdPlacementType::NineChests, "9ChestInterstitial");
}

// A fixed implementation of the interface. It hands out references to its own members, so what
// OfType returns is valid only as long as this object lives.
struct FixedTexts final : PrivacyPopupContentTexts {
    engine::Signal<>& onSystemPopupsContentTextsChanged() override { return changed; }
    const PopupContentTexts& firstSystemPopupContentTexts() const override { return first; }
    const PopupContentTexts& secondSystemPopupContentTexts() const override { return second; }
    engine::Signal<> changed;
    // The order is header, message, first button, second button.
    PopupContentTexts first{"Your data", "We keep only what the game needs.", "Accept", "Settings"};
    // Built by chained calls that set only the header and the second button; the other texts keep
    // their defaults.
    PopupContentTexts second = PopupContentTexts().WithHeader("Sure?").WithSecondButtonText("Back");
};

TEST(PrivacyPopupContentTexts, TextsByPopupType) {
    const FixedTexts texts;
    // None has no texts and gives a null pointer, so callers must check before reading through it.
    EXPECT_EQ(texts.OfType(SystemPopupType::None), nullptr);
    EXPECT_EQ(texts.OfType(SystemPopupType::First)->FirstButtonText, "Accept");
    EXPECT_EQ(texts.OfType(SystemPopupType::Second)->Header, "Sure?");
    EXPECT_EQ(texts.OfType(SystemPopupType::Second)->SecondButtonText, "Back");
    try {
        // The value 3 names none of the popup types. It must raise an error and not pass for None;
        // if the call returns, FAIL ends the test.
        texts.OfType(static_cast<SystemPopupType>(3));
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeError& error) {
        // The message is just the name of the offending argument.
        EXPECT_STREQ(error.what(), "systemPopupType");
    }
}

TEST(ChangeSoundStateEvent, CarriesItsState) {
    // The flag means muted, so true stands for sound off.
    const ChangeSoundStateEvent event(true, "interstitial");
    EXPECT_TRUE(event.isMuted());
    EXPECT_EQ(event.reason(), "interstitial");
}

}  // namespace
}  // namespace modules::general::abstraction
