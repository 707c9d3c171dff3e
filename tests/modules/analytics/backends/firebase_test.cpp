#include "modules/analytics/backends/firebase_analytics_service_implementor.h"

#include "engine/base/main_thread.h"
#include "modules/analytics/backends/ad_revenue_tracker.h"
#include "modules/analytics/backends/kv_firebase_settings.h"
#include "modules/framework/runtime/device_info.h"
#include "tests/modules/analytics/backends/backends_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::firebase {
namespace {

using general::services_initialization::IInitializable;
using general::services_initialization::InitializationStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FirebaseTest : public analytics::testing::BackendsTest {
protected:
    // The facade's first group ends on a later frame, when the initialisation module's check comes back to the main
    // thread; the next group follows at once, and the end of the last raises its event.
    void StartFacade(const KvFirebaseSettings* settings) {
        FirebaseManager::Initialize(settings);
        // Three frames are more than the start needs, so a test that calls this finds the facade
        // up.
        for (int i = 0; i < 3; ++i) Step();
    }

    KvFirebaseSettings settings_;
};

TEST_F(FirebaseTest, TheFacadeRefusesToStartBeforeConsentWasGiven) {
    int raised = 0;
    const auto connection = FirebaseManager::OnInitialize([&] { ++raised; });
    {
        testsupport::ExpectedError refused("You should call SetUserConsent method before Initialize!");
        FirebaseManager::Initialize(&settings_);
    }
    // As many frames as a successful start is given elsewhere, so the counter stays at 0 because
    // of the refusal and not because it was read too soon.
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(quits_, 1);
    EXPECT_EQ(raised, 0);
}

TEST_F(FirebaseTest, ARefusedConsentStillCollectsAndTheFacadeStartsOnALaterFrame) {
    int raised = 0;
    const auto connection = FirebaseManager::OnInitialize([&] { ++raised; });
    // A refusal is still an answer: what stops Initialize is that SetUserConsent was never called.
    // The collection line therefore says enabled even for false.
    FirebaseManager::SetUserConsent(false);
    FirebaseManager::Initialize(&settings_);
    EXPECT_EQ(raised, 0);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(raised, 1);
    EXPECT_THAT(LinesOf("analytics", "collection"),
                ElementsAre(R"({"service":"analytics","kind":"collection","enabled":true})"));
}

TEST_F(FirebaseTest, EventParametersReachTheSdkByKind) {
    FirebaseManager::SetUserConsent(true);
    StartFacade(&settings_);
    FirebaseManager::LogEvent("plain");
    // One parameter of each kind. The integer and the real number are written bare, while the
    // empty value and the flag become the texts "null" and "True".
    FirebaseManager::LogEvent("mixed", {{"none", std::monostate{}},
                                        {"count", std::int64_t{3}},
                                        {"value", 0.5},
                                        {"flag", true},
                                        {"text", std::string("x")}});
    EXPECT_THAT(LinesOf("analytics", "event"),
                ElementsAre(R"({"service":"analytics","kind":"event","name":"plain","params":{}})",
                            R"({"service":"analytics","kind":"event","name":"mixed","params":{"none":"null","count":3,)"
                            R"("value":0.5,"flag":"True","text":"x"}})"));
    const auto logged = analyticsSdk_->TakeLoggedEvents();
    ASSERT_EQ(logged.size(), 2u) << "the driver's log sees the same events";
    EXPECT_EQ(logged[1].name, "mixed");
    EXPECT_EQ(logged[1].parametersJson, R"({"none":"null","count":3,"value":0.5,"flag":"True","text":"x"})");
    // Taking the events empties the log, so a second call finds nothing.
    EXPECT_TRUE(analyticsSdk_->TakeLoggedEvents().empty());
}

// Without a tool to read them, the events go only to the file: a game played for hours holds none of them.
TEST_F(FirebaseTest, AnSdkThatKeepsNoEventsHoldsNone) {
    desktop::standins::AnalyticsSdkStandIn unread(file_, [] { return "installation-2"; });
    unread.LogEvent("plain", {});
    EXPECT_THAT(LinesOf("analytics", "event"),
                ElementsAre(R"({"service":"analytics","kind":"event","name":"plain","params":{}})"));
    EXPECT_TRUE(unread.TakeLoggedEvents().empty());
}

TEST_F(FirebaseTest, WithoutSettingsEventsAreDroppedButTheUserIdIsSet) {
    FirebaseManager::SetUserConsent(true);
    // A null pointer does not stop the facade from starting; it only makes events and user
    // properties go nowhere.
    StartFacade(nullptr);
    FirebaseManager::LogEvent("dropped");
    FirebaseManager::SetUserProperty("dropped", "1");
    FirebaseManager::SetUserId("player-7");
    EXPECT_THAT(LinesOf("analytics", "event"), IsEmpty());
    EXPECT_THAT(LinesOf("analytics", "user_property"), IsEmpty());
    EXPECT_THAT(LinesOf("analytics", "user_id"),
                ElementsAre(R"({"service":"analytics","kind":"user_id","value":"player-7"})"));
}
TEST_F(FirebaseTest, TheNextGroupStartsInTheFrameInWhichTheLastEnded) {
    // With a main-thread queue of its own, the test decides when those tasks run. One Step and one
    // Drain make up a single frame, so a group that waited for the next frame would leave the
    // counter at 0.
    engine::MainThreadQueue mainThread;
    int raised = 0;
    const auto connection = FirebaseManager::OnInitialize([&] { ++raised; });
    FirebaseManager::SetUserConsent(true);
    FirebaseManager::Initialize(&settings_);
    Step();              // the initialisation module's check comes back to the main thread
    mainThread.Drain();  // the same frame's main-thread tasks
    EXPECT_EQ(raised, 1) << "the game's start would wait a frame for each group";
}

TEST_F(FirebaseTest, TheBackEndHandsOverWhatItWasGivenEarlyOnceTheFacadeIsUp) {
    FirebaseAnalyticsServiceImplementor backEnd(&settings_);
    // The impression near the end is looked for in the file straight after the call, with no wait
    // between, so its sending must not be left to a worker.
    backEnd.SetIsAsyncWorkAvailable(false);
    std::vector<InitializationStatus> reports;
    const auto connection = backEnd.onServiceInitialized().Connect(
        [&](IInitializable&, InitializationStatus status) { reports.push_back(status); });
    // The install data, the device id and the consent are all given before Initialize, so the back
    // end has to hold them until the facade can take them.
    backEnd.SetInstallData({"uid-1", "01/02/2026 10:00:00"});
    backEnd.SetDeviceId("device-1");
    backEnd.SetUserConsent(true);
    backEnd.Initialize();
    EXPECT_THAT(LinesOf("analytics", "user_property"), IsEmpty()) << "nothing before the facade is up";
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_THAT(reports, ElementsAre(InitializationStatus::Success));
    const auto lines = Lines();
    std::vector<std::string> identity;
    // LinesOf returns one kind at a time and would lose the order between kinds. Filtering all
    // lines here shows that both install properties come before the user id.
    for (const auto& line : lines) {
        if (line.find("user_property") != std::string::npos || line.find("user_id") != std::string::npos)
            identity.push_back(line);
    }
    EXPECT_THAT(
        identity,
        ElementsAre(
            R"({"service":"analytics","kind":"user_property","name":"kc_uid","value":"uid-1"})",
            R"({"service":"analytics","kind":"user_property","name":"kc_install_date","value":"01/02/2026 10:00:00"})",
            R"({"service":"analytics","kind":"user_id","value":"device-1"})"));

    // The line written has the unit, session, value and currency but not the country code from the
    // JSON text.
    backEnd.SendImpressionEvent("af_max_ilrd_revenue", R"({"country_code":"DE"})", "unit-9", 0.25f, "s-1");
    EXPECT_THAT(
        LinesOf("analytics", "event"),
        ElementsAre(
            R"({"service":"analytics","kind":"event","name":"af_max_ilrd_revenue","params":{"unit_id":"unit-9",)"
            R"("session_id":"s-1","value":0.25,"currency":"USD"}})"));
    ASSERT_NE(backEnd.adRevenueTracker(), nullptr);
    // Revenue is added to the total on the next frame, so the check needs this step. 0.25 has an
    // exact binary form.
    Step();
    EXPECT_FLOAT_EQ(backEnd.adRevenueTracker()->totalRevenue(), 0.25f);
}

// Looks operations up by name and signature, as a caller without the class's header would; the
// fixture's type registration makes them available. The consent given this way must count as a
// direct call does, which the absence of a quit request shows.
TEST_F(FirebaseTest, TheFacadeIsAConsentClassThatThePrivacyServiceCallsByName) {
    const auto& type = engine::TypeOf<FirebaseManager>();
    // The lookup gives a pointer, which is checked before the next line calls through it.
    ASSERT_NE(type.Operation<std::string()>("GetVendorId"), nullptr);
    EXPECT_EQ((*type.Operation<std::string()>("GetVendorId"))(), "229");
    (*type.Operation<void(bool)>("SetUserConsent"))(true);
    FirebaseManager::Initialize(&settings_);
    EXPECT_EQ(quits_, 0);
}

}  // namespace
}  // namespace modules::firebase
