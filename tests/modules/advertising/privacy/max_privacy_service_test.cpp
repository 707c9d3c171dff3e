/*
 * Checks how the privacy service decides on consent at the start of the game and passes the
 * decision to the analytics and attribution back ends. The service starts the mediation SDK, reads
 * the region from its configuration, shows a consent form where one is needed, and lets the start
 * queue go on in a later frame. The fixture swaps the global SDKs and the preference store for its
 * own, and the tests read the decision back from the events file. RegionSdk takes the place of the
 * offline SDK where a test needs a regulated region and a form with a chosen outcome.
 */
#include "modules/advertising/privacy/max_privacy_service.h"
#include "modules/advertising/privacy/privacy_types.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "desktop/standins/ads/ad_network_stand_in.h"
#include "desktop/standins/analytics/events_file.h"
#include "desktop/standins/analytics/sdk_stand_ins.h"
#include "engine/base/main_thread.h"
#include "engine/storage/settings_store.h"
#include "modules/analytics/backends/analytics_backends_types.h"
#include "modules/analytics/backends/firebase_manager.h"
#include "modules/analytics/backends/platform_sdks.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/scheduler.h"

namespace modules::advertising {
namespace {

// One frame of 16 milliseconds, enough for work that was put off to the next frame.
void Step() {
    std::dynamic_pointer_cast<general::Scheduler>(general::Scheduler::Instance())->FrameStep(0.016f, 0.016f);
}

// A mediation service in a region of the test's choosing, with a consent form that answers as told.
class RegionSdk final : public IAdMediationSdk {
public:
    ConsentFlowUserGeography geography = ConsentFlowUserGeography::Gdpr;
    std::optional<std::string> formError;
    std::map<std::int32_t, bool> vendorAnswers;
    int formsShown = 0;

    void SetSdkKey(const std::string&) override {}
    // Reports the start inside the call itself, so a test with this SDK needs no Drain of the main
    // thread queue, unlike one with the offline SDK.
    void InitializeSdk() override { initialized_.Emit(configuration()); }
    engine::Signal<const MediationConfiguration&>& onSdkInitialized() override { return initialized_; }
    MediationConfiguration configuration() const override { return {"DE", geography}; }
    void SetHasUserConsent(bool) override {}
    void SetDataProcessingOptions(const std::vector<std::string>&, std::int32_t, std::int32_t) override {}
    void SetTargetingKeywords(const std::vector<std::string>&) override {}
    bool hasSupportedCmp() const override { return true; }
    // Answers before it returns. An empty formError means that the form closed without an error,
    // and formsShown counts failed forms too.
    void ShowCmpForExistingUser(std::function<void(std::optional<std::string>)> completion) override {
        ++formsShown;
        completion(formError);
    }
    // A vendor missing from the map gives no value, which is different from a stored false: the
    // caller can tell "not asked" from "refused".
    std::optional<bool> GetAdditionalConsentStatus(std::int32_t vendorId) const override {
        const auto found = vendorAnswers.find(vendorId);
        return found == vendorAnswers.end() ? std::nullopt : std::optional<bool>(found->second);
    }
    // The ad calls do nothing and report nothing, so only consent matters in a test that uses this
    // class.
    void LoadInterstitial(const std::string&) override {}
    void ShowInterstitial(const std::string&, const std::string&) override {}
    void LoadRewardedAd(const std::string&) override {}
    void ShowRewardedAd(const std::string&, const std::string&) override {}
    void CreateBanner(const std::string&, MediationBannerPosition) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void SetBannerWidth(const std::string&, std::int32_t) override {}
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    bool isTablet() const override { return false; }
    std::string userSegmentName() const override { return {}; }
    void ShowMediationDebugger() override {}
    // The three ad kinds share one set of events, which is enough because this class emits none of
    // them.
    MediationAdEvents& interstitialEvents() override { return events_; }
    MediationAdEvents& rewardedEvents() override { return events_; }
    MediationAdEvents& bannerEvents() override { return events_; }

private:
    engine::Signal<const MediationConfiguration&> initialized_;
    MediationAdEvents events_;
};

// The privacy service over the offline mediation service, with the analytics and attribution SDK stand-ins writing
// to an events file of the test's own.
class ConsentTest : public ::testing::Test {
protected:
    ConsentTest() {
        // The types are registered first, because the settings below name the back ends by text
        // and the names have to be found. The third name belongs to no registered class, so each
        // test also shows that an unknown name does not keep the others from being told.
        analytics::RegisterAnalyticsBackendsTypes(engine::Types());
        RegisterPrivacyTypes(engine::Types());
        general::CustomPlayerPrefs::UseStore(&store_);
        AdMediationSdk::Install(sdk_);
        // Clears what an earlier run with the same process number may have left; a folder that
        // does not exist is no error here.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        auto file = std::make_shared<desktop::standins::EventsFile>(folder_, 1 << 20);
        analytics::PlatformSdks::Use(
            std::make_shared<desktop::standins::AnalyticsSdkStandIn>(file, [] { return "install"; }),
            std::make_shared<desktop::standins::AttributionSdkStandIn>(file, [] { return "device"; }));
        settings_.ConsentApiClasses = {"Modules.Firebase.FirebaseManager", "Modules.Adjust.KvAdjustManager",
                                       "Modules.Missing.NoSuchClass"};
    }
    ~ConsentTest() override {
        // The global places are emptied while the members are still alive. The preferences were
        // given a plain pointer to store_, which must not outlast it, and the SDKs that write to
        // the events file are let go before the folder is removed.
        analytics::PlatformSdks::Use(nullptr, nullptr);
        firebase::FirebaseManager::Reset();
        AdMediationSdk::Install(nullptr);
        general::CustomPlayerPrefs::UseStore(nullptr);
        std::filesystem::remove_all(folder_);
    }

    std::vector<std::string> EventLines() const {
        std::vector<std::string> lines;
        // Reads the file afresh at each call, so it sees what was written since the last one. If
        // there is no file yet, the list is empty.
        std::ifstream in(folder_ / "events.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Whether one line of the events file holds both parts.
    bool Logged(const std::string& kind, const std::string& value) const {
        for (const auto& line : EventLines()) {
            if (line.find(kind) != std::string::npos && line.find(value) != std::string::npos) return true;
        }
        return false;
    }

    // One folder per test and process: the test runner may run the cases side by side.
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("brakkon-consent-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::storage::SettingsStore store_;
    std::shared_ptr<desktop::standins::AdNetworkStandIn> sdk_ =
        std::make_shared<desktop::standins::AdNetworkStandIn>(nullptr);
    KvMaxSettings settings_;
    general::ioc::ServiceContainer container_;
    engine::MainThreadQueue mainThread_;
};

TEST_F(ConsentTest, ARegionWithoutAFormDecidesAtOnceAndEveryBackEndGetsConsent) {
    MaxPrivacyService privacy(settings_);
    bool released = false;
    privacy.InitializeService(
        container_, [&] { released = true; }, [](auto&, auto) { FAIL() << "the queue was stopped"; });
    // Starting takes two steps after this call, and until both are done the queue is held and
    // engine analytics stays off.
    EXPECT_FALSE(released);  // the queue waits for the decision
    EXPECT_FALSE(MaxPrivacyService::isEngineAnalyticsEnabled());

    mainThread_.Drain();  // the mediation service reports that it has started
    Step();               // the decision reaches the main thread
    EXPECT_TRUE(released);
    EXPECT_EQ(privacy.consentFlowUserGeography(), ConsentFlowUserGeography::Other);
    EXPECT_FALSE(privacy.NeedToShowCMPWindowOnStart());
    EXPECT_TRUE(MaxPrivacyService::isEngineAnalyticsEnabled());
    // The raw strings hold the quotes of the file itself, such as "kind":"collection", so a match
    // needs the colon without spaces around it.
    EXPECT_TRUE(Logged(R"("kind":"collection")", R"("enabled":true)"));
    EXPECT_TRUE(Logged(R"("kind":"measurement_consent")", R"("value":true)"));
    // Checking that no refusal was logged matters as well: a "no" sent before the "yes" would
    // otherwise go unseen.
    EXPECT_FALSE(Logged(R"("kind":"measurement_consent")", R"("value":false)"));
    // No form was shown in this region, so none is remembered.
    EXPECT_FALSE(privacy.IsFirstCmpPopupShown());
}

TEST_F(ConsentTest, WithoutAnOverrideEachClassGetsItsVendorsStoredAnswer) {
    MaxPrivacyService privacy(settings_);
    // The offline service stores no answer for any vendor, so both back ends are told no.
    privacy.SetUserConsent(false);
    // A missing answer counts as a refusal. The service was not initialised here and no frame is
    // stepped, so the back ends are told within the call.
    EXPECT_TRUE(Logged(R"("kind":"measurement_consent")", R"("value":false)"));
    EXPECT_FALSE(Logged(R"("kind":"measurement_consent")", R"("value":true)"));
}

TEST_F(ConsentTest, InARegulatedRegionTheFormAsksOnceAndAnErrorAsksAgainNextTime) {
    auto region = std::make_shared<RegionSdk>();
    region->vendorAnswers = {{229, true}};  // the analytics vendor agreed; the attribution vendor has no answer
    AdMediationSdk::Install(region);
    // Each call stands for a new start of the game: the service is new, while store_ belongs to
    // the fixture and carries the remembered form from one start to the next.
    const auto start = [&] {
        MaxPrivacyService privacy(settings_);
        bool released = false;
        privacy.InitializeService(
            container_, [&] { released = true; }, nullptr);
        // Stepped while the service is still alive, since the release comes in a later frame.
        Step();
        return released;
    };

    region->formError = "the form could not load";
    EXPECT_TRUE(start());  // an error still lets the game start
    EXPECT_EQ(region->formsShown, 1);
    // A form that failed is not remembered, which is why the second start shows it again and the
    // count goes from 1 to 2.
    EXPECT_FALSE(general::CustomPlayerPrefs::GetBool(MaxPrivacyService::FirstCmpPopupShownKey));
    EXPECT_TRUE(Logged(R"("kind":"measurement_consent")", R"("value":false)"));

    region->formError.reset();
    EXPECT_TRUE(start());
    EXPECT_EQ(region->formsShown, 2);
    EXPECT_TRUE(general::CustomPlayerPrefs::GetBool(MaxPrivacyService::FirstCmpPopupShownKey));

    EXPECT_TRUE(start());  // answered once: no form at the next start
    EXPECT_EQ(region->formsShown, 2);
    // Covers all three starts, as the file is not cleared between them. The attribution vendor has
    // no answer, so the other vendor's agreement must not reach it.
    EXPECT_FALSE(Logged(R"("kind":"measurement_consent")", R"("value":true)"));
}

TEST(AtTrackingManagerTest, CompletesInTheNextFrameAsNotDetermined) {
    // The list is declared before the connection that writes to it, so it outlives that
    // connection.
    AtTrackingManager tracking;
    std::vector<abstraction::UserAuthorizationStatus> changes;
    auto watch = AtTrackingManager::OnAuthorizationStatusChange().Connect(
        [&](abstraction::UserAuthorizationStatus status) { changes.push_back(status); });
    general::ioc::ServiceContainer container;
    bool done = false;
    tracking.InitializeService(
        container, [&] { done = true; }, nullptr);
    EXPECT_FALSE(done);
    Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(tracking.authorizationStatus(), abstraction::UserAuthorizationStatus::NotDetermined);
    // The change is announced once, even though the status ends as not determined.
    EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
}  // namespace modules::advertising
