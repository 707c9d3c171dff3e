#include "modules/framework/ioc/framework_errors.h"
#include "modules/platform/application_state.h"
#include "modules/platform/kv_activity.h"
#include "modules/platform/kv_android_java_callback.h"
#include "modules/platform/kv_android_java_singletone.h"
#include "modules/platform/kv_system_popup_manager.h"
#include "tests/modules/platform/platform_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::platform {
namespace {

using desktop::standins::NativeLibraryStandIn;

struct Beacon {};
struct Lantern {};

class NativeBridgeTest : public PlatformTest {
protected:
    // Records the calls to a method and answers them with `answer`.
    std::vector<NativeArgs>& Record(const std::string& className, const std::string& method, NativeValue answer = {}) {
        auto& calls = recorded_[className + "." + method];
        Device().Define(className, method, [&calls, answer](const NativeArgs& args) {
            calls.push_back(args);
            return answer;
        });
        return calls;
    }

    std::map<std::string, std::vector<NativeArgs>> recorded_;
};

TEST_F(NativeBridgeTest, ATagTypeNamesItsClassUnlessANameIsRegisteredBeforeTheFirstCall) {
    auto& beacon = Record("com.orvanite.Beacon.Beacon", "BeaconPing", std::int32_t{7});
    EXPECT_EQ(KvAndroidJavaSingletone<Beacon>::Instance().name, "com.orvanite.Beacon.Beacon");
    EXPECT_EQ(KvAndroidJavaSingletone<Beacon>::CallStatic<std::int32_t>("BeaconPing", std::string("hi"), true), 7);
    ASSERT_EQ(beacon.size(), 1u);
    EXPECT_EQ(beacon[0], (NativeArgs{std::string("hi"), true}));

    KvAndroidJavaSingletone<Lantern>::RegisterClassName("KvNetworkReachability");
    EXPECT_EQ(KvAndroidJavaSingletone<Lantern>::Instance().name, NativeLibraryStandIn::kReachabilityClass);
    KvAndroidJavaSingletone<Lantern>::RegisterClassName("Other", "Package");
    EXPECT_EQ(KvAndroidJavaSingletone<Lantern>::Instance().name, NativeLibraryStandIn::kReachabilityClass);
}

TEST_F(NativeBridgeTest, AMissingMethodIsLoggedOnceAndFailsItsCaller) {
    Device().Remove("com.orvanite.Beacon.Beacon", "BeaconGone");
    EXPECT_THROW(KvAndroidJavaSingletone<Beacon>::CallStatic("BeaconGone"), NativeCallError);
    EXPECT_THROW(KvAndroidJavaSingletone<Beacon>::CallStatic("BeaconGone"), NativeCallError);
    int lines = 0;
    for (const auto& line : testsupport::LoggedLines()) lines += line.message.find("BeaconGone") != std::string::npos;
    EXPECT_EQ(lines, 1);

    // A result of another kind than asked for fails as well.
    Record("com.orvanite.Beacon.Beacon", "BeaconText", std::string("text"));
    EXPECT_THROW(KvAndroidJavaSingletone<Beacon>::CallStatic<bool>("BeaconText"), NativeCallError);
}

TEST_F(NativeBridgeTest, AProxyWithADelayRunsOnTheSchedulerOnceThatMuchRealTimeHasPassed) {
    int later = 0;
    auto delayed = KvAndroidJavaCallback::ProxyCallback(std::function<void()>([&] { ++later; }), 0);
    delayed->OnCallback();
    EXPECT_EQ(later, 0);
    SchedulerFrame();
    EXPECT_EQ(later, 1);

    auto halfSecond = KvAndroidJavaCallback::ProxyCallback(std::function<void(bool)>([&](bool) { ++later; }), 0.5f);
    halfSecond->OnCallback(true);
    for (int i = 0; i < 25; ++i) SchedulerFrame();
    EXPECT_EQ(later, 1);
    for (int i = 0; i < 10; ++i) SchedulerFrame();
    EXPECT_EQ(later, 2);

    // Arguments that do not fit the function are an error of the call that runs it.
    auto texts =
        KvAndroidJavaCallback::ProxyCallback(std::function<void(std::string, int)>([](std::string, int) {}), -1);
    EXPECT_THROW(texts->OnCallback(true), NativeInvocationError);
    EXPECT_THROW(texts->OnCallback(std::string("x"), true), NativeInvocationError);
}

TEST_F(NativeBridgeTest, APopupSendsItsButtonsInTheirSlotsAndALaterButtonOfASlotWins) {
    auto& popups = Record(NativeLibraryStandIn::kActivityClass, "KvActivityShowPopup");
    int reminded = 0;
    KvActivity::ShowPopup(
        "Update your app", "Please", false,
        std::vector<KvAndroidButtonOnPopup>{{"Skip", [] {}, ButtonIndex::Neutral},
                                            {"Remind later", [&] { ++reminded; }, ButtonIndex::Neutral},
                                            {"Update now", [] {}, ButtonIndex::Positive}},
        true);
    ASSERT_EQ(popups.size(), 1u);
    const NativeArgs& args = popups[0];
    ASSERT_EQ(args.size(), 8u);
    EXPECT_EQ(std::get<NativeTextArray>(args[3]), (NativeTextArray{"Update now", std::nullopt, "Remind later"}));
    EXPECT_TRUE(std::holds_alternative<NativeProxy>(args[4]));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(args[5]));
    std::get<NativeProxy>(args[6])->OnCallback();
    EXPECT_EQ(reminded, 1);
    EXPECT_EQ(std::get<bool>(args[7]), true);

    KvActivity::ShowPopup("Notice", "No buttons", false, std::nullopt, false);
    EXPECT_EQ(std::get<NativeTextArray>(popups[1][3]), NativeTextArray(3));
}

TEST_F(NativeBridgeTest, ThePopupManagerRefusesWorkBeforeItIsInitialised) {
    if (!KvSystemPopupManager::isInitialized()) {
        EXPECT_THROW(KvSystemPopupManager::ShowPopUp("t", "m", "OK", {}), general::InvalidOperationError);
    }
    KvSystemPopupManager::Initialize();
    auto& popups = Record(NativeLibraryStandIn::kActivityClass, "KvActivityShowPopup");
    KvSystemPopupManager::ShowPopupWithoutButtons(nullptr, nullptr);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(std::get<std::string>(popups[0][0]), "");
    bool found = false;
    for (const auto& line : testsupport::LoggedLines())
        found |= line.message.find("Provided value is null") != std::string::npos;
    EXPECT_TRUE(found);

    int kept = 0;
    const std::string name = KvSystemPopupManager::CheckCallback([&] { ++kept; });
    EXPECT_EQ(KvSystemPopupManager::CheckCallback({}), "");
    KvSystemPopupManager::PopUpManagerCallback(name);
    KvSystemPopupManager::PopUpManagerCallback(name);
    EXPECT_EQ(kept, 1);
}

TEST_F(NativeBridgeTest, HidingReachesTheBackgroundHandlersAtOnceAndShowingOneSchedulerFrameLater) {
    std::vector<bool> background;
    int seconds = 0;
    auto first = KvApplicationStateRegister::OnApplicationEnteredBackground(
        [&](bool entered) { background.push_back(entered); });
    auto second = KvApplicationStateRegister::OnApplicationEnteredBackground([&](bool) { ++seconds; });
    EXPECT_TRUE(KvApplicationStateRegister::isInitialized());

    Device().SetVisible(false);
    EXPECT_EQ(background, std::vector<bool>{true});
    Device().SetVisible(true);
    EXPECT_EQ(background, std::vector<bool>{true});
    SchedulerFrame();
    EXPECT_EQ(background, (std::vector<bool>{true, false}));
    EXPECT_EQ(seconds, 2);

    first.Disconnect();
    Device().SetVisible(false);
    EXPECT_EQ(background.size(), 2u);
}

TEST_F(NativeBridgeTest, TheActivityHooksItsVisibilityCallbackOnlyWhenItsFirstHandlerComes) {
    NativeProxy hooked;
    int hooks = 0;
    Device().Define(NativeLibraryStandIn::kActivityClass, "KvActivitySetCallbackChangeVisibleState",
                    [&](const NativeArgs& args) {
                        ++hooks;
                        hooked = std::get<NativeProxy>(args.at(0));
                        return NativeValue{};
                    });
    std::vector<bool> heard;
    auto first = KvActivity::OnChangeVisibleState([&](bool visible) { heard.push_back(visible); });
    auto second = KvActivity::OnChangeVisibleState([](bool) {});
    EXPECT_EQ(hooks, 1);
    ASSERT_NE(hooked, nullptr);
    hooked->OnCallback(false);
    EXPECT_EQ(heard, std::vector<bool>{false});

    first.Disconnect();
    second.Disconnect();
    hooked->OnCallback(true);
    SchedulerFrame();
    EXPECT_EQ(heard.size(), 1u);
    // With the list empty again, the next handler hooks a new callback.
    auto third = KvActivity::OnChangeVisibleState([](bool) {});
    EXPECT_EQ(hooks, 2);
}

TEST_F(NativeBridgeTest, TheReachabilityHandlerRaisesAChangeOnlyWhenTheStatusDiffers) {
    auto& handler = ReachabilityHandler::Instance();
    EXPECT_EQ(handler.networkStatus(), NetworkStatus::ReachableViaWiFi);
    std::vector<NetworkStatus> changes;
    auto connection =
        handler.NetworkReachabilityStatusChanged([&](NetworkStatus status) { changes.push_back(status); });
    Device().SetNetworkStatus(0);
    Device().SetNetworkStatus(0);
    Device().SetNetworkStatus(1);
    Device().SetNetworkStatus(2);
    EXPECT_EQ(changes, (std::vector<NetworkStatus>{NetworkStatus::NotReachable, NetworkStatus::ReachableViaWwan,
                                                   NetworkStatus::ReachableViaWiFi}));
}

}  // namespace
}  // namespace modules::platform
