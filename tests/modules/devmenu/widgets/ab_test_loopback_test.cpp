// The A/B test switcher over the real A/B service, whose manifest comes from a server on loopback: it lists the
// groups the server offers, and a group forced through it is the player's group with that group's values after the
// game starts again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/dropdown.h"
#include "modules/devmenu/widgets/ab_test_view.h"
#include "modules/devmenu/widgets/notice_popup.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/modules/analytics/abtest/ab_test_fixture.h"
#include "tests/modules/analytics/support/http_test_loop.h"
#include "tests/modules/devmenu/widgets/dev_menu_fixture.h"

namespace modules::devmenu {
namespace {

using namespace abtest::testing_support;

constexpr const char* kManifest = R"({
    "config": {"Version": "3", "Data": {"X": 1}},
    "ab_test": {"percent": 100, "data": {"fast": {"distributionPercent": 50, "X": 2},
                                         "slow": {"distributionPercent": 50, "X": 3}}}
})";

class AbTestLoopbackTest : public DevMenuTest {
protected:
    testsupport::HttpTestLoop http;
    StoredState state;
    engine::Random random{5};
    std::shared_ptr<TuningTestData> tuning;

    AbTestLoopbackTest() {
        RegisterTestTypes();
        abtest::AbTestRandom::Use(&random);
        http.server().Get("/v2/android/brakkon.json", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("ETag", "\"manifest-1\"");
            response.set_content(kManifest, "application/json");
        });
        http.StartServer();
    }
    ~AbTestLoopbackTest() override {
        general::Services::Reset();
        abtest::AbTestRandom::Use(nullptr);
    }

    // One start of the game: a new A/B service over what the store holds, ready once its manifest has come.
    std::shared_ptr<abtest::AbTestService> Start() {
        general::Services::Reset();
        state.Restart();
        auto settings = std::make_shared<abtest::AbTestServiceSettings>();
        settings->Endpoint = http.Url("/v2/");
        settings->ProjectName = "brakkon";
        settings->EventLogger = std::make_shared<RecordingEventLogger>();
        tuning = std::make_shared<TuningTestData>();
        settings->SetTestData({tuning});
        auto service = std::make_shared<abtest::AbTestService>();
        bool ready = false;
        service->Initialize(settings, [&] { ready = true; });
        http.RunUntil([&] { return ready; });
        EXPECT_TRUE(service->isReady());
        general::Services::CreateServiceSingleton<general::abstraction::IAbTestService, abtest::AbTestService>(service);
        return service;
    }
    AbTestView& Switcher() {
        auto model = Menu().AddWidget(std::make_shared<AbTestModel>());
        Show();
        return dynamic_cast<AbTestView&>(*model->widgetInstance);
    }
};

TEST_F(AbTestLoopbackTest, AGroupForcedFromTheServersListIsThePlayersGroupWithItsValuesAfterARestart) {
    auto service = Start();
    const std::string joined = service->currentGroupName();
    ASSERT_TRUE(joined == "fast" || joined == "slow") << joined;
    general::CustomPlayerPrefs::SetInt("coins", 500);
    AbTestView& view = Switcher();
    engine::ui::Dropdown& groups = *view.groupsDropdown->dropdown;
    ASSERT_EQ(groups.options(), (std::vector<std::string>{service->GetDefaultGroupName(), "fast", "slow"}));
    EXPECT_EQ(groups.options().at(std::size_t(groups.value())), joined) << "the stored group is shown";

    const std::string other = joined == "fast" ? "slow" : "fast";
    groups.SetValue(other == "fast" ? 1 : 2);  // the developer picks the other group
    EXPECT_TRUE(Menu().popup->shown());
    EXPECT_FALSE(general::CustomPlayerPrefs::HasKey("coins"));

    service = Start();
    EXPECT_EQ(service->currentGroupName(), other);
    EXPECT_EQ(tuning->X, other == "fast" ? 2 : 3);
}

}  // namespace
}  // namespace modules::devmenu
