// The A/B test switcher against an A/B service of the test's own: the groups it lists, the group it forces and
// what forcing one clears and keeps.
#include "modules/devmenu/widgets/ab_test_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/scoped_install.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/dropdown.h"
#include "modules/analytics/abtest/ab_test_manifest.h"
#include "modules/analytics/abtest/ab_test_service.h"
#include "modules/devmenu/widgets/notice_popup.h"
#include "modules/framework/ioc/ioc_types.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/modules/devmenu/widgets/dev_menu_fixture.h"

namespace modules::devmenu {
namespace {

using namespace general::abstraction;
namespace ioc = general::ioc;

// An A/B service that is ready when told, offers the manifest's groups and records what is forced on it.
class AbTestServiceStandIn final : public IAbTestService {
public:
    // Readiness starts off so that a test can add the view first and watch its list fill on a
    // later frame. A test that needs the groups at once sets it before calling Added.
    bool ready = false;
    bool testUrl = false;
    std::shared_ptr<abtest::AbTestManifestModel> manifest;
    // LoadServiceData hands out this same object on each call, so a test stores a manifest in it
    // before the view is added and the view reads exactly that.
    std::shared_ptr<abtest::AbTestServiceData> stored = std::make_shared<abtest::AbTestServiceData>();
    std::vector<std::string> forced;
    std::map<ioc::Type, std::shared_ptr<IAbTestData>> data;

    bool isReady() const override { return ready; }
    const std::map<ioc::Type, std::shared_ptr<IAbTestData>>& testsData() const override { return data; }
    void SetTestsData(std::map<ioc::Type, std::shared_ptr<IAbTestData>> value) override { data = std::move(value); }
    bool shouldUseTestUrl() const override { return testUrl; }
    void SetShouldUseTestUrl(bool value) override { testUrl = value; }
    std::shared_ptr<IAbTestManifestModel> remoteManifestModel() const override { return manifest; }
    std::string GetDefaultGroupName() override { return "hardcoded"; }
    std::string currentGroupName() const override { return forced.empty() ? "hardcoded" : forced.back(); }
    std::shared_ptr<IAbTestData> GetTestData(ioc::Type) override { return nullptr; }
    std::shared_ptr<IAbTestServiceData> LoadServiceData() override { return stored; }
    void SetManifest(std::shared_ptr<IAbTestManifestModel>, std::string groupName, JsonText groupData,
                     std::string) override {
        // Name and data go into one string so that a single comparison checks both: forcing slow
        // records slow:{"speed":1}, and a group forced without data leaves nothing after the
        // colon.
        forced.push_back(groupName + ":" + groupData);
        // Forcing also writes to the settings, which makes the order of a pick visible: this key
        // would be lost if the settings were cleared after the group was forced.
        general::CustomPlayerPrefs::SetString("forced_group", groupName);
    }
    // The whole store is wiped, the forced_group key included, so a reset leaves no trace of an
    // earlier pick.
    void ResetAbTestData() override { general::CustomPlayerPrefs::DeleteAll(); }

    static void Describe(engine::TypeBuilder<AbTestServiceStandIn>& type) {
        type.Name("Tests.AbTestServiceStandIn").Base<IAbTestService>();
    }
};

class AbTestViewTest : public DevMenuTest {
protected:
    // The store is declared before the object that installs it. Members are destroyed in reverse
    // order, so the installation ends while the store still exists.
    engine::storage::SettingsStore settings;
    engine::ScopedInstall<engine::storage::SettingsStore*> settingsInstalled{&general::CustomPlayerPrefs::UseStore,
                                                                             &settings};
    std::shared_ptr<AbTestServiceStandIn> service = std::make_shared<AbTestServiceStandIn>();

    // The base fixture's constructor has already filled the type registry when this one runs. The
    // service's interface and class are added to it before the singleton that names both is
    // created, and the manifest is in place before a test adds the view.
    AbTestViewTest() {
        engine::TypeRegistry& types = engine::Types();
        ioc::RegisterIocTypes(types);
        types.Add<IAbTestService>();
        types.Add<AbTestServiceStandIn>();
        general::Services::CreateServiceSingleton<IAbTestService, AbTestServiceStandIn>(service);
        service->manifest = std::make_shared<abtest::AbTestManifestModel>();
        service->manifest->AbTest = std::make_shared<abtest::AbTestDataModel>();
        // The tests pick by index, so the order here matters: the list shows the default group at
        // 0, fast at 1 and slow at 2.
        service->manifest->AbTest->Data = R"({"fast": {"speed": 2}, "slow": {"speed": 1}})";
    }
    // Services are shared by the whole process, so they are reset here to keep this test's service
    // from reaching the next test.
    ~AbTestViewTest() override { general::Services::Reset(); }

    // Show runs two frames after the menu opens. With a service that is already ready, the groups
    // can therefore be picked as soon as this returns. The cast to a reference throws if the
    // widget is of another type.
    AbTestView& Added() {
        auto model = Menu().AddWidget(std::make_shared<AbTestModel>());
        Show();
        return dynamic_cast<AbTestView&>(*model->widgetInstance);
    }
    std::vector<std::string> Groups(AbTestView& view) { return view.groupsDropdown->dropdown->options(); }
};

TEST_F(AbTestViewTest, TheGroupsFillOnceTheServiceIsReadyWithAStoredGroupTheManifestNoLongerOffersLast) {
    auto stored = std::make_shared<abtest::AbTestManifest>();
    stored->AbTestGroupName = "retired";
    service->stored->SetManifestData(stored->ToJson());
    AbTestView& view = Added();
    EXPECT_EQ(Groups(view), std::vector<std::string>{"hardcoded"});

    service->ready = true;
    // Nothing announces the change of the flag. A single frame has to be enough for the view to
    // see it and rebuild its list.
    Frames(1);
    EXPECT_EQ(Groups(view), (std::vector<std::string>{"hardcoded", "fast", "slow", "retired"}));
    // The retired group is missing from the manifest, so it is appended after hardcoded, fast and
    // slow, and index 3 is the one selected.
    EXPECT_EQ(view.groupsDropdown->dropdown->value(), 3);
    EXPECT_TRUE(service->forced.empty()) << "showing the stored group forces nothing";
}

TEST_F(AbTestViewTest, PickingAGroupClearsTheSettingsButKeepsTheForcedGroupAndTheTestAddressSwitch) {
    service->ready = true;
    service->testUrl = true;
    general::CustomPlayerPrefs::SetInt("coins", 500);
    AbTestView& view = Added();
    int changes = 0;
    // Added returns the view alone, so the model is taken from the end of the menu's list, where
    // the widget added last stands.
    auto model = std::dynamic_pointer_cast<AbTestModel>(Menu().widgets().back());
    auto connection = model->onGroupChanged.Connect([&] { ++changes; });

    // The handler is called directly with the list's index. Index 2 is slow, whose data is cut out
    // of the manifest and passed on with its name.
    view.OnTestGroupChanged(2);
    EXPECT_EQ(service->forced, std::vector<std::string>{R"(slow:{"speed":1})"});
    EXPECT_FALSE(general::CustomPlayerPrefs::HasKey("coins"));
    EXPECT_EQ(general::CustomPlayerPrefs::GetString("forced_group"), "slow")
        << "the forced group outlives the clearing";
    EXPECT_TRUE(service->testUrl);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Menu().popup->shown());

    // Index 0 is the default group, which has no entry in the manifest's data, so the recorded
    // string ends at the colon.
    view.OnTestGroupChanged(0);
    EXPECT_EQ(service->forced.back(), "hardcoded:") << "the default group is forced without data";
}

// A pick or a reset used to leave the running game holding the progress it had read, to write it back over the
// cleared settings; where the application can start again in place, it does, with the forced group stored.
TEST_F(AbTestViewTest, APickOrAResetStartsTheGameAgainInPlaceOnTheClearedSettings) {
    service->ready = true;
    std::vector<std::string> restartsFound;
    // The callback reads the store at the moment of the restart, so it records what the restarted
    // game would find. The fallback "none" tells a missing key from a stored group.
    const engine::ScopedInstall<std::function<void()>> restart(&DevContent::UseRestart, [&] {
        restartsFound.push_back(general::CustomPlayerPrefs::GetString("forced_group", "none"));
    });
    general::CustomPlayerPrefs::SetInt("coins", 500);
    AbTestView& view = Added();
    view.OnTestGroupChanged(1);
    EXPECT_EQ(restartsFound, std::vector<std::string>{"fast"});
    EXPECT_FALSE(Menu().popup->shown()) << "no notice asks the player to restart by hand";

    view.ResetAbTestData();
    // The pick left fast in the store before its restart. The reset wiped it before the second
    // one, so the fallback is read.
    EXPECT_EQ(restartsFound, (std::vector<std::string>{"fast", "none"}));
    EXPECT_FALSE(Menu().popup->shown());
}

TEST_F(AbTestViewTest, DontShowAgainOnTheGroupNoticeHoldsForLaterPicksButNotForTheOtherNotices) {
    service->ready = true;
    AbTestView& view = Added();
    Popup& notice = *Menu().popup;
    view.OnTestGroupChanged(1);
    ASSERT_TRUE(notice.shown());
    // The switch is ticked and the notice confirmed with Ok before the next pick, which then
    // changes the group without showing anything.
    Tap("DontShowAgain/Switch");
    Tap("Ok");
    view.OnTestGroupChanged(2);
    EXPECT_FALSE(notice.shown());

    view.OnTestUrlToggleChanged(true);
    EXPECT_TRUE(notice.shown()) << "the test address's notice keeps a wish of its own";
    // The notice is closed first. Left open, it would make the next check pass whether or not the
    // reset showed one of its own.
    Tap("Ok");
    view.ResetAbTestData();
    EXPECT_TRUE(notice.shown()) << "the reset's notice always shows";
}

TEST_F(AbTestViewTest, WithoutAManifestAPickFailsBeforeAnythingIsCleared) {
    service->ready = true;
    service->manifest.reset();
    general::CustomPlayerPrefs::SetInt("coins", 500);
    AbTestView& view = Added();
    // Even the default group, which needs no data, cannot be picked without a manifest. The coins
    // still being there proves that the failure comes before the clearing.
    EXPECT_THROW(view.OnTestGroupChanged(0), std::logic_error);
    EXPECT_TRUE(general::CustomPlayerPrefs::HasKey("coins"));
}

}  // namespace
}  // namespace modules::devmenu
