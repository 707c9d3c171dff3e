#include "modules/platform/in_app_update_checker.h"

#include "engine/base/scoped_install.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/target_settings.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"
#include "modules/platform/kv_android_java_callback.h"
#include "modules/platform/system_services.h"
#include "tests/modules/analytics/support/hostile_server.h"
#include "tests/modules/platform/web_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::platform {
namespace {

using desktop::standins::NativeLibraryStandIn;
using general::DateTime;

// The running version is 1.4.0, as the test content's settings say.
class InAppUpdateTest : public WebServiceTest {
protected:
    InAppUpdateTest() : WebServiceTest("storePage") {
        server.Get("/store/apps/details", [this](const httplib::Request& request, httplib::Response& response) {
            ++pages;
            query = request.get_param_value("id") + "|" + request.get_param_value("hl");
            response.set_content(page, "text/html");
        });
        Start();
        Device().Define(NativeLibraryStandIn::kActivityClass, "KvActivityShowPopup", [this](const NativeArgs& args) {
            popups.push_back(args);
            return NativeValue{};
        });
        ExternalUrl::Install([this](const std::string& url) { opened.push_back(url); });
        checker.UseTestData(data);
    }
    ~InAppUpdateTest() override { ExternalUrl::Install(nullptr); }

    NativeTextArray Labels(std::size_t popup) const { return std::get<NativeTextArray>(popups.at(popup)[3]); }
    void Press(std::size_t popup, std::size_t slot) { std::get<NativeProxy>(popups.at(popup)[4 + slot])->OnCallback(); }

    std::string page = R"(<script>AF_init([[["1.5.0"]],null,[[["2.0.0"]]]])</script>)";
    std::string query;
    int pages = 0;
    std::vector<NativeArgs> popups;
    std::vector<std::string> opened;
    std::shared_ptr<InAppUpdateAbTestData> data = std::make_shared<InAppUpdateAbTestData>();
    InAppUpdateChecker checker;
};

TEST_F(InAppUpdateTest, ARequiredVersionOnSaleHoldsTheStartWithTheSingleUpdateButton) {
    data->ForcedUpdateVersion = "1.5.0";
    std::optional<bool> answered;
    checker.CheckForUpdates([&](bool passed) { answered = passed; });
    Settle();
    EXPECT_EQ(query, "com.studio.brakkon|en");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(std::get<std::string>(popups[0][0]), "Update your app");
    EXPECT_EQ(std::get<bool>(popups[0][2]), false);
    EXPECT_EQ(Labels(0), (NativeTextArray{"Update now", std::nullopt, std::nullopt}));

    Press(0, 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].ends_with("/store/apps/details?id=com.studio.brakkon"));
    EXPECT_EQ(popups.size(), 2u);
    EXPECT_FALSE(answered);
}

// The page is asked for as the start begins, while the A/B answer is still to come: the check in its turn reads that
// page with the A/B data as they stand then. A later check asks for the page again.
TEST_F(InAppUpdateTest, APageAskedForAheadIsReadWithTheAbDataOfTheChecksTurn) {
    checker.SendOutsideRequest();
    Settle();
    ASSERT_EQ(pages, 1);
    data->ForcedUpdateVersion = "1.5.0";
    std::optional<bool> answered;
    checker.CheckForUpdates([&](bool passed) { answered = passed; });
    Settle();
    EXPECT_EQ(pages, 1);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(Labels(0), (NativeTextArray{"Update now", std::nullopt, std::nullopt}));
    EXPECT_FALSE(answered);

    data->ForcedUpdateVersion.reset();
    checker.CheckForUpdates([&](bool passed) { answered = passed; });
    Settle();
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(answered, true);
}

TEST_F(InAppUpdateTest, ASoftUpdateCanBePostponedForAWeek) {
    data->IsSoftUpdateEnabled = true;
    std::optional<bool> answered;
    checker.CheckForUpdates([&](bool passed) { answered = passed; });
    Settle();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(Labels(0), (NativeTextArray{"Update now", std::nullopt, "Remind later"}));
    Press(0, 2);
    EXPECT_EQ(answered, true);
    ASSERT_TRUE(general::CustomPlayerPrefs::HasKey(InAppUpdateChecker::LastSoftUpdateDateKey));

    for (int day = 1; day <= 7; ++day) {
        clock.Advance(86'400);
        answered.reset();
        checker.CheckForUpdates([&](bool passed) { answered = passed; });
        Settle();
        EXPECT_EQ(popups.size(), day < 7 ? 1u : 2u) << "day " << day;
        if (day < 7) {
            EXPECT_EQ(answered, true) << "day " << day;
        }
    }
}

TEST_F(InAppUpdateTest, WithoutAVersionToReadTheStartGoesOn) {
    data->ForcedUpdateVersion = "1.5.0";
    data->IsSoftUpdateEnabled = true;
    for (const char* shown : {"<html>no version here</html>", "", R"([[["1.5"]])"}) {
        page = shown;
        std::optional<bool> answered;
        checker.CheckForUpdates([&](bool passed) { answered = passed; });
        Settle();
        EXPECT_EQ(answered, true) << shown;
    }
    EXPECT_TRUE(popups.empty());
}

TEST(InAppUpdateVersionsTest, TheForcedPopupNeedsTheRequiredVersionOnSale) {
    struct Case {
        const char* app;
        const char* store;
        const char* forced;
        bool forcedPopup;
    };
    const Case cases[] = {
        {"1.2.0", "1.3.0", "1.3.0", true},
        {"1.2.0", "1.2.5", "1.3.0", false},  // the required version is not on sale yet
        {"1.3.0", "1.3.0", "1.3.0", false},
        {"1.2.0", "1.10.0", "1.9.0", true},  // by number, not by text
        {"1.2.0", "bad", "1.3.0", false},
    };
    for (const Case& one : cases) {
        InAppUpdateChecker checker;
        checker.SetVersions(one.store, one.forced, one.app);
        EXPECT_EQ(checker.IsForcedUpdateEnabled(), one.forcedPopup) << one.app << " " << one.store << " " << one.forced;
    }
    EXPECT_EQ(InAppUpdateChecker::GetVersion(R"(x[[["12.3.45"]]y)"), "12.3.45");
    EXPECT_EQ(InAppUpdateChecker::GetVersion(R"(["1.2.3"])"), std::nullopt);
}

}  // namespace
}  // namespace modules::platform

namespace modules::platform {
namespace {

TEST(InAppUpdateWithoutIdentityTest, WithoutTheApplicationsIdentityTheStartGoesOnAndSaysWhy) {
    general::ScriptableSingleton<general::TargetSettings>::Reset();
    Device();
    engine::net::HttpClient web;
    engine::GameTimers timers;
    const engine::ScopedInstall httpEnvironmentInstalled(&http::HttpEnvironment::Use, &web, &timers);
    engine::log::SetDebugEnabled(true);
    {
        testsupport::ExpectedError expected("[InAppUpdateChecker - CheckVersion]");
        InAppUpdateChecker checker;
        std::optional<bool> answered;
        checker.CheckForUpdates([&](bool passed) { answered = passed; });
        EXPECT_EQ(answered, true);
    }
    engine::log::SetDebugEnabled(false);
}

TEST_F(InAppUpdateTest, AHostileStorePageLetsTheStartGoOnInItsTime) {
    data->ForcedUpdateVersion = "1.5.0";
    for (const auto behaviour : testsupport::HostileServer::kEveryBehaviour) {
        testsupport::HostileServer hostile(behaviour);
        RouteTo(hostile.Url());
        std::optional<bool> answered;
        checker.CheckForUpdates([&](bool passed) { answered = passed; });
        Settle(InAppUpdateChecker::StorePageTimeoutSeconds + 1);
        EXPECT_EQ(answered, true) << testsupport::HostileServer::Name(behaviour);
    }
    EXPECT_TRUE(popups.empty());
}

}  // namespace
}  // namespace modules::platform
