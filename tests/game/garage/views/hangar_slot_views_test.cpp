// The car cells' views over the shipped cars: the words and pictures of a car's record, followed as the record
// changes; the perk star; and the new mark, whose removal is stored.
#include "game/garage/views/hangar_slot_views.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/views/event_listener.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/perks/perks.h"
#include "game/data/perks/perks_data.h"
#include "game/model/contexts.h"
#include "game/model/shell.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

class HangarSlotViewsTest : public engine::ui::UiTest {
protected:
    HangarSlotViewsTest() {
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterPerkTypes(engine::Types());
        RegisterPerksDataTypes(engine::Types());
        Services::sharedInstance().Initialize(
            contexts(), testsupport::ServicesComposition([](Contexts& made, Services::Properties& services) {
                services.prefsService = std::make_shared<PrefsService>(made);
            }));
    }
    ~HangarSlotViewsTest() override { Services::ResetSharedInstance(); }

    static Contexts& contexts() { return Contexts::sharedInstance(); }

    // A stored car whose Level component may stand apart from its record's level, as it does for a moment while an
    // upgrade is stored.
    ShellEntity& Car(Shell record, int level) {
        ShellEntity& car = contexts().shell->CreateEntity();
        car.AddShell(record);
        car.AddLevel(level);
        return car;
    }

    // A script of a cell, unbound at the test's end as the view service unbinds it.
    template <class Script>
    Script& CellScript() {
        auto& script = root.AddChild("Cell").AddScript<Script>();
        bound_.push_back([&script] { script.DestroyListeners(); });
        return script;
    }
    engine::ui::Text& Label() { return root.AddChild("Label").AddScript<engine::ui::Text>(ui); }
    engine::ui::Image& Picture() { return root.AddChild("Picture").AddScript<engine::ui::Image>(ui); }

    void TearDown() override {
        for (const auto& unbind : bound_) unbind();
    }

    engine::storage::SettingsStore store_;
    engine::ScopedInstall<engine::storage::SettingsStore*> storeInstalled_{
        &modules::general::CustomPlayerPrefs::UseStore, &store_};
    engine::Resources resources_{testsupport::SourceFolder() / "content"};
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
    ShellEventSystems shellEvents_{contexts()};
    ViewServices game_{contexts(), Services::sharedInstance()};
    std::vector<std::function<void()>> bound_;
};

// The health is the record's: while the Level component already reads 7 the cell still shows the record's level 3.
TEST_F(HangarSlotViewsTest, ACarsWordsAndPicturesFollowItsOwnRecordAndNoOtherCars) {
    const CarData& truck = *Data::Cars()->GetCarData(CarType::MonsterTruck);
    const CarData& beetle = *Data::Cars()->GetCarData(CarType::Beetle);
    ShellEntity& car = Car({"truck", CarType::MonsterTruck, RarityType::Rare, 3, {}}, 7);
    ShellEntity& other = Car({"other", CarType::Hummer, RarityType::Common, 1, {}}, 1);

    auto& name = CellScript<ShellNameBehaviour>();
    auto& description = CellScript<ShellDescriptionBehaviour>();
    auto& health = CellScript<ShellHealthBehaviour>();
    auto& icon = CellScript<ShellIconBehaviour>();
    auto& level = CellScript<ShellLevelBehaviour>();
    name.shellName = engine::Handle<engine::ui::Text>(&Label());
    description.label = engine::Handle<engine::ui::Text>(&Label());
    health.health = engine::Handle<engine::ui::Text>(&Label());
    icon.icon = engine::Handle<engine::ui::Image>(&Picture());
    level.shellLevel = engine::Handle<engine::ui::Text>(&Label());
    for (IEventListener* view : std::initializer_list<IEventListener*>{&name, &description, &health, &icon, &level}) {
        view->CreateListeners(car, game_);
    }
    EXPECT_EQ(name.shellName->text(), "Bigfoot Bruno");
    EXPECT_EQ(description.label->text(), truck.description);
    EXPECT_EQ(health.health->text(), fmt::format("{}", truck.Health.GetHealth(RarityType::Rare, 3)));
    EXPECT_EQ(icon.icon->sprite(), rasters.Intern(truck.Visual.icon));
    EXPECT_EQ(level.shellLevel->text(), "lvl 7");

    other.ReplaceShell({"other", CarType::Beetle, RarityType::Epic, 9, {}});
    shellEvents_.Execute();
    EXPECT_EQ(name.shellName->text(), "Bigfoot Bruno") << "another car's record";

    car.ReplaceShell({"truck", CarType::Beetle, RarityType::Epic, 4, {}});
    shellEvents_.Execute();
    EXPECT_EQ(name.shellName->text(), beetle.name);
    EXPECT_EQ(description.label->text(), beetle.description);
    EXPECT_EQ(health.health->text(), fmt::format("{}", beetle.Health.GetHealth(RarityType::Epic, 4)));
    EXPECT_EQ(level.shellLevel->text(), "lvl 7") << "the level label follows the Level component alone";
}

// The shipped truck's perks: a rare one from level 3, then a legendary one from level 5.
TEST_F(HangarSlotViewsTest, APerkStarShowsTheLastPerkUnlockedAtTheCarsRarityAndLevel) {
    const struct {
        RarityType rarity;
        int level;
        const char* star;  // null: no star
    } cases[] = {{RarityType::Common, 10, nullptr},
                 {RarityType::Rare, 2, nullptr},
                 {RarityType::Rare, 3, "Rare"},
                 {RarityType::Legendary, 4, "Rare"},
                 {RarityType::Legendary, 5, "Legendary"}};
    for (const auto& example : cases) {
        ShellEntity& car = Car({"truck", CarType::MonsterTruck, example.rarity, example.level, {}}, example.level);
        auto& star = CellScript<ShellPerkStarBehaviour>();
        star.star = engine::Handle<engine::ui::Image>(&Picture());
        star.CreateListeners(car, game_);
        const std::string shown = example.star ? example.star : "none";
        EXPECT_EQ(star.star->node().activeSelf(), example.star != nullptr) << shown << " at " << example.level;
        if (example.star) {
            EXPECT_EQ(star.star->sprite(), rasters.Intern(std::string("Data/Perks/Stars/") + example.star)) << shown;
        }
    }
}

TEST_F(HangarSlotViewsTest, TheNewMarkGoesAtTheFirstTouchAndIsStoredOnce) {
    ShellEntity& car = Car({"fresh", CarType::Hummer, RarityType::Common, 1, {}}, 1);
    car.isNew(true);
    PrefsService& prefs = *Services::sharedInstance().prefsService();
    prefs.SetBool("new_shell_fresh", true);
    auto& mark = CellScript<ShellNewNotificationBehaviour>();
    engine::Node& alert = root.AddChild("New");
    mark.newAlert = alert.handle();
    mark.CreateListeners(car, game_);
    EXPECT_TRUE(alert.activeSelf());

    mark.RemoveNewNotification();
    shellEvents_.Execute();
    EXPECT_FALSE(car.isNew());
    EXPECT_FALSE(alert.activeSelf());
    EXPECT_FALSE(prefs.GetBool("new_shell_fresh", true));

    // The car marked new again by the garage, the mark comes back; a second touch after the first does nothing.
    prefs.SetBool("new_shell_fresh", true);
    mark.RemoveNewNotification();
    EXPECT_TRUE(prefs.GetBool("new_shell_fresh", false)) << "a car without the mark stores nothing";
    car.isNew(true);
    shellEvents_.Execute();
    EXPECT_TRUE(alert.activeSelf());
}

}  // namespace
}  // namespace game
