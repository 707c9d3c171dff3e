// The car cells' views over the shipped cars: the words and pictures of a car's record, followed as the record
// changes; the perk star; the new mark, whose removal is stored; the free-places tile; and the slot's car panel.
#include "game/garage/views/hangar_slot_views.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/particle_runner.h"
#include "engine/particles/register_types.h"
#include "engine/render/register_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_types.h"
#include "engine/ui/text.h"
#include "game/app/view_paths.h"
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
#include "game/model/game.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/types/game_state.h"
#include "game/types/slot.h"
#include "game/types/slot_type.h"
#include "game/ui/state_tweens.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/game/support/fresh_contexts.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

// Binds the scripts of garage cells to entities of the shared contexts and reads back what they
// put on labels, images and nodes. What a binding itself shows is read straight away; a later
// change is carried to the script when the test executes shellEvents_ or slotEvents_, so the order
// is change, execute, read. CellScript keeps an unbinding for TearDown to run, while a script
// added straight to a node has to be unbound by its own test.
class HangarSlotViewsTest : public engine::ui::UiTest {
protected:
    // The members declared below are built before this body runs, so the settings store and the
    // resources are already installed when the services are composed.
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
    // A destructor's body runs before the members go, so the services are reset while the store,
    // the resources and the event systems still exist.
    ~HangarSlotViewsTest() override { Services::ResetSharedInstance(); }

    static Contexts& contexts() { return Contexts::sharedInstance(); }

    // A stored car whose Level component may stand apart from its record's level, as it does for a moment while an
    // upgrade is stored.
    ShellEntity& Car(Shell record, int level) {
        ShellEntity& car = contexts().shell->CreateEntity();
        // The two levels are written separately: a record at 3 with a level of 7 gives a car whose
        // record says 3 and whose Level component says 7.
        car.AddShell(record);
        car.AddLevel(level);
        return car;
    }

    // A script of a cell, unbound at the test's end as the view service unbinds it.
    template <class Script>
    Script& CellScript() {
        auto& script = root.AddChild("Cell").AddScript<Script>();
        // Capturing the reference is sound after this function returns because it refers to the
        // script itself, not to the local name. The cell must therefore stay in the tree until
        // TearDown has run.
        bound_.push_back([&script] { script.DestroyListeners(); });
        return script;
    }
    engine::ui::Text& Label() { return root.AddChild("Label").AddScript<engine::ui::Text>(ui); }
    engine::ui::Image& Picture() { return root.AddChild("Picture").AddScript<engine::ui::Image>(ui); }

    void TearDown() override {
        // GoogleTest calls TearDown before it destroys the fixture, so scripts let go of their
        // entities while the contexts and the services are still there.
        for (const auto& unbind : bound_) unbind();
    }

    // Members are built in this order and destroyed in reverse. The fresh contexts come first so
    // that the event systems and game_ are made over them and are gone before them.
    testsupport::FreshContexts freshContexts_;
    engine::storage::SettingsStore store_;
    // Declared after store_, whose address it hands out, so the store outlives the install.
    engine::ScopedInstall<engine::storage::SettingsStore*> storeInstalled_{
        &modules::general::CustomPlayerPrefs::UseStore, &store_};
    engine::Resources resources_{testsupport::SourceFolder() / "content"};
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
    ShellEventSystems shellEvents_{contexts()};
    SlotEventSystems slotEvents_{contexts()};
    ViewServices game_{contexts(), Services::sharedInstance()};
    std::vector<std::function<void()>> bound_;
};

// The health is the record's: while the Level component already reads 7 the cell still shows the record's level 3.
TEST_F(HangarSlotViewsTest, ACarsWordsAndPicturesFollowItsOwnRecordAndNoOtherCars) {
    const CarData& truck = *Data::Cars()->GetCarData(CarType::MonsterTruck);
    const CarData& beetle = *Data::Cars()->GetCarData(CarType::Beetle);
    // Record level and Level component differ on purpose, so a view that reads the wrong one shows
    // a wrong number.
    ShellEntity& car = Car({"truck", CarType::MonsterTruck, RarityType::Rare, 3, {}}, 7);
    ShellEntity& other = Car({"other", CarType::Hummer, RarityType::Common, 1, {}}, 1);

    auto& name = CellScript<ShellNameBehaviour>();
    auto& description = CellScript<ShellDescriptionBehaviour>();
    auto& health = CellScript<ShellHealthBehaviour>();
    auto& icon = CellScript<ShellIconBehaviour>();
    auto& level = CellScript<ShellLevelBehaviour>();
    // The handles are filled before binding because the views write to them during
    // CreateListeners: the first checks below run with no event executed.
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
    // With the record at Rare 3 the expected figure is GetHealth(Rare, 3); a view using the
    // component would ask for level 7.
    EXPECT_EQ(health.health->text(), fmt::format("{}", truck.Health.GetHealth(RarityType::Rare, 3)));
    EXPECT_EQ(icon.icon->sprite(), rasters.Intern(truck.Visual.icon));
    EXPECT_EQ(level.shellLevel->text(), "lvl 7");

    // The other car's change goes through the same event system, so this catches a view that
    // reacts to a changed record without asking whose it is.
    other.ReplaceShell({"other", CarType::Beetle, RarityType::Epic, 9, {}});
    shellEvents_.Execute();
    EXPECT_EQ(name.shellName->text(), "Bigfoot Bruno") << "another car's record";

    // Type, rarity and level change together in the record while the Level component is left at 7.
    // Health must then come from the Beetle at Epic 4, and the level label must not move.
    car.ReplaceShell({"truck", CarType::Beetle, RarityType::Epic, 4, {}});
    shellEvents_.Execute();
    EXPECT_EQ(name.shellName->text(), beetle.name);
    EXPECT_EQ(description.label->text(), beetle.description);
    EXPECT_EQ(health.health->text(), fmt::format("{}", beetle.Health.GetHealth(RarityType::Epic, 4)));
    EXPECT_EQ(level.shellLevel->text(), "lvl 7") << "the level label follows the Level component alone";
}

// The shipped truck's perks: a rare one from level 3, then a legendary one from level 5.
TEST_F(HangarSlotViewsTest, APerkStarShowsTheLastPerkUnlockedAtTheCarsRarityAndLevel) {
    // The rows stand on both sides of each threshold. Common at 10 is past both levels yet has no
    // star, so rarity counts too; Legendary at 4 already has the rare perk but not the legendary
    // one, which arrives at 5.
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
        // Each row gets its own entity, cell and picture, so no star is left over from the row
        // before. Here the record and the Level component agree, so the test does not tell which
        // of them the star reads.
        ShellEntity& car = Car({"truck", CarType::MonsterTruck, example.rarity, example.level, {}}, example.level);
        auto& star = CellScript<ShellPerkStarBehaviour>();
        star.star = engine::Handle<engine::ui::Image>(&Picture());
        star.CreateListeners(car, game_);
        const std::string shown = example.star ? example.star : "none";
        EXPECT_EQ(star.star->node().activeSelf(), example.star != nullptr) << shown << " at " << example.level;
        if (example.star) {
            // The star's picture is found by the rarity's name, for example Data/Perks/Stars/Rare.
            // It is compared only where a star shows, since a hidden one's sprite does not matter.
            EXPECT_EQ(star.star->sprite(), rasters.Intern(std::string("Data/Perks/Stars/") + example.star)) << shown;
        }
    }
}

TEST_F(HangarSlotViewsTest, TheNewMarkGoesAtTheFirstTouchAndIsStoredOnce) {
    ShellEntity& car = Car({"fresh", CarType::Hummer, RarityType::Common, 1, {}}, 1);
    car.isNew(true);
    PrefsService& prefs = *Services::sharedInstance().prefsService();
    // The key is new_shell_ followed by the record's id, here fresh. It starts out true so that a
    // later false can only come from the removal.
    prefs.SetBool("new_shell_fresh", true);
    auto& mark = CellScript<ShellNewNotificationBehaviour>();
    engine::Node& alert = root.AddChild("New");
    mark.newAlert = alert.handle();
    mark.CreateListeners(car, game_);
    EXPECT_TRUE(alert.activeSelf());

    // Removal clears the car's flag and stores false; the alert is checked after the event has
    // run, since it follows the flag.
    mark.RemoveNewNotification();
    shellEvents_.Execute();
    EXPECT_FALSE(car.isNew());
    EXPECT_FALSE(alert.activeSelf());
    // The fallback is true, so a missing key would fail here: false has to have been stored.
    EXPECT_FALSE(prefs.GetBool("new_shell_fresh", true));

    // The car marked new again by the garage, the mark comes back; a second touch after the first does nothing.
    prefs.SetBool("new_shell_fresh", true);
    mark.RemoveNewNotification();
    EXPECT_TRUE(prefs.GetBool("new_shell_fresh", false)) << "a car without the mark stores nothing";
    // The script is still bound after the removal, so setting the flag again brings the alert back
    // without a new binding.
    car.isNew(true);
    shellEvents_.Execute();
    EXPECT_TRUE(alert.activeSelf());
}

// Bound to a tile, the count shows at once; the sparkle plays only when the places are counted anew and one is free.
TEST_F(HangarSlotViewsTest, TheFreePlacesTileSparklesOnlyWhenThePlacesAreCountedAnew) {
    // Only this test needs these registrations, because only here is a child made under a node,
    // the sparkle under vfxTransform.
    RegisterViewPaths();
    engine::ui::RegisterUiTypes(engine::Types(), ui);
    engine::ParticleRunner particles;
    engine::RegisterParticleTypes(engine::Types(), particles, ui);
    engine::AddArtFileKinds(resources_);
    ShellEntity& tile = contexts().shell->CreateEntity();
    // The count is on the tile before the binding, which reads it directly: x2 appears with no
    // event executed.
    tile.AddEmptyShellsCount(2);
    auto& places = CellScript<EmptyShellsCountBehaviour>();
    places.emptyShellsCount = engine::Handle<engine::ui::Text>(&Label());
    engine::Node& sparkles = root.AddChild("Sparkles");
    places.vfxTransform = sparkles.handle();
    places.CreateListeners(tile, game_);
    EXPECT_EQ(places.emptyShellsCount->text(), "x2");
    EXPECT_EQ(sparkles.childCount(), 0u) << "a binding counts nothing";

    // A replaced count is what sets off the sparkle, seen as one new child.
    tile.ReplaceEmptyShellsCount(3);
    shellEvents_.Execute();
    EXPECT_EQ(places.emptyShellsCount->text(), "x3");
    EXPECT_EQ(sparkles.childCount(), 1u);

    // At zero the tile is scaled to nothing rather than deactivated. The one child still counted
    // is the sparkle from the count of 3.
    tile.ReplaceEmptyShellsCount(0);
    shellEvents_.Execute();
    EXPECT_EQ(places.node().localScale().x, 0) << "no place free: the tile goes";
    EXPECT_EQ(sparkles.childCount(), 1u) << "and plays no sparkle";
}

// The selected slot's car panel comes in by its state tweens: from its place on the garage's front to that of the
// cards' state it is chosen in.
TEST_F(HangarSlotViewsTest, AChosenSlotsCarPanelComesInFromItsFrontPlace) {
    // The state is set before the slot is selected because the tween takes its target by the
    // current state: HangarCards leads to scale 1.
    contexts().game->SetGameState(GameState::HangarCards);
    SlotEntity& slot = contexts().slot->CreateEntity();
    slot.AddSlot(0, SlotType::Hangar, std::make_shared<Slot>());
    ShellEntity& shell = contexts().shell->CreateEntity();
    // The panel is bound to the car's entity and reaches the slot through this handler. Selection
    // is a flag of the slot, so slotEvents_ has to carry it, not shellEvents_.
    shell.AddSlotHandler(engine::ecs::Ref<SlotEntity>(&slot));
    engine::Node& panel = root.AddChild("Panel");
    auto& scale = panel.AddScript<TweenScaleBehaviour>(tweens);
    // The default target stands for the front place and is where the panel starts, at 0.9; the
    // entry for HangarCards gives the end, 1, and the time, 0.2 s.
    scale.defaultParams.target = 0.9f;
    scale.paramsDictionary[GameState::HangarCards].target = 1;
    scale.paramsDictionary[GameState::HangarCards].duration = 0.2f;
    // The panel lists itself, so the scale tween on this same node is the one that is run.
    panel.AddScript<StateDependentTweenBehaviour>().tweenableObjects = {panel.handle()};
    auto& shown = panel.AddScript<SlotShellSelectedBehaviour>();
    shown.CreateListeners(shell, game_);
    EXPECT_FALSE(panel.activeSelf());

    slot.isSelected(true);
    slotEvents_.Execute();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FLOAT_EQ(panel.localScale().x, 0.9f);
    // At 60 frames a second 30 frames last 0.5 s, well past the tween's 0.2 s, so the panel has
    // settled at 1.
    Frames(30);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
    // This script was not made by CellScript, so TearDown knows nothing of it.
    shown.DestroyListeners();
}

// A selected stored car's picture grows in its cell, and its button asks its layout for the size; let go, or its cell
// given to another car, it shrinks back.
TEST_F(HangarSlotViewsTest, ASelectedStoredCarGrowsInItsCell) {
    ShellEntity& car = Car({"truck", CarType::MonsterTruck, RarityType::Rare, 3, {}}, 3);
    auto& grows = CellScript<ShellGameStateScaleBehaviour>();
    engine::Node& lift = root.AddChild("Lift");
    auto& layout = lift.AddScript<engine::ui::RectTransform>(ui);
    // No field of the script names the picture; it is reached by way of the layout it lies under,
    // so its place below Lift matters.
    auto& picture = lift.AddChild("Picture").AddScript<engine::ui::RectTransform>(ui);
    auto& button = lift.AddChild("Button").AddScript<engine::ui::LayoutElement>();
    grows.shellButton = engine::Handle<engine::ui::LayoutElement>(&button);
    grows.buttonsLayout = engine::Handle<engine::ui::RectTransform>(&layout);
    grows.unselectedScale = {96, 96};
    grows.selectedScale = {112, 112};
    grows.CreateListeners(car, game_);

    // Here the flag is the car's own, so shellEvents_ carries it. The picture is sized directly,
    // the button through its preferred size, and both go from 96 to 112 and back.
    car.isSelected(true);
    shellEvents_.Execute();
    EXPECT_EQ(picture.sizeDelta(), (engine::Vec2{112, 112}));
    EXPECT_EQ(button.preferredSize(), (engine::Vec2{112, 112}));
    car.isSelected(false);
    shellEvents_.Execute();
    EXPECT_EQ(picture.sizeDelta(), (engine::Vec2{96, 96}));
    EXPECT_EQ(button.preferredSize(), (engine::Vec2{96, 96}));
}

}  // namespace
}  // namespace game
