#include "game/ui/popups/integer_dynamic_popup_behaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ranges>
#include <string_view>
#include <vector>

#include "engine/base/scoped_install.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/types/type_registry.h"
#include "engine/ui/register_types.h"
#include "game/core/utilities/utilities_types.h"
#include "game/core/views/engine_view.h"
#include "game/core/views/view_decorator.h"
#include "game/core/views/view_entity.h"
#include "game/core/views/view_types.h"
#include "game/data/data_types.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/model/proposal.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

// The counter popup made from the template that the game ships, over the shipped counters' tuning, bound to a counter
// as the game binds a popup's view to its entity: made in the frame it is bound, and so laid out only from the next
// frame on.
class IntegerDynamicPopupTest : public engine::ui::UiTest {
protected:
    IntegerDynamicPopupTest() {
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        engine::ui::RegisterUiTypes(engine::Types(), ui);
        RegisterCoreUtilitiesTypes(engine::Types());
        RegisterViewTypes(engine::Types());
        RegisterIntegerDynamicPopupScripts(engine::Types(), ui);
    }
    // The popup's view lets go of its entity before the entities go.
    ~IntegerDynamicPopupTest() override {
        if (popupView_) popupView_->DestroyListeners();
        world.Clear();
    }

    // Binds the popup, then runs that many frames.
    void ShowPopupFor(engine::ecs::Entity& counter, int frames = 3) {
        const auto* made =
            resources_.Load<engine::Template>("Prefabs/GUI/Popups/IntegerDynamic/GUI_Popups_IntegerDynamic");
        ASSERT_NE(made, nullptr);
        engine::Node* node = made->Instantiate(world, &root);
        ASSERT_NE(node, nullptr);
        popupView_ = node->GetScript<IntegerDynamicPopupBehaviour>();
        ASSERT_NE(popupView_, nullptr);
        particles_ = popupView_->particlesRoot.get();
        delta_ = popupView_->deltaValueLabel.get();
        ASSERT_NE(particles_, nullptr);
        ASSERT_NE(delta_, nullptr);
        popup_ = &contexts_.ui->CreateEntity();
        popup_->AddPopup(PopupType::IntegerDynamic);
        popup_->AddIntegerDynamicTarget(engine::ecs::Ref<engine::ecs::Entity>(counter));
        ViewEntityOf<UiEntity> bound(*popup_);
        node->GetScript<EngineView>()->InitializeView(*contexts_.ui, bound);
        Frames(frames);
    }

    // A gem balance shown by a counter at that anchored point of the corner `anchor` of `screen`, laid out there, risen
    // from 40 to 120.
    MetaEntity& GemsRisenAt(engine::Node& screen, engine::Vec2 anchor, engine::Vec2 position) {
        engine::Node& counter = Box(screen, "Gems", anchor, anchor, {0.5f, 0.5f}, position, {140, 70}).node();
        Frames(1);
        counterView_ = std::make_unique<ViewDecorator>(counter);
        MetaEntity& gems = contexts_.meta->CreateEntity();
        gems.isGems(true);
        gems.AddLong(120);
        gems.AddActualLong(40);
        gems.AddView(engine::Handle<IView>(counterView_.get()));
        return gems;
    }
    // The same in the window, with its popup.
    engine::Node& GemsRiseAt(engine::Vec2 anchor, engine::Vec2 position) {
        ShowPopupFor(GemsRisenAt(root, anchor, position));
        return counterView_->transform();
    }

    // Half the sizes that the template gives the amount and the burst.
    engine::Vec2 AmountHalf() const { return engine::ui::RectOf(delta_->node())->sizeDelta() / 2.0f; }
    engine::Vec2 BurstHalf() const { return particles_->sizeDelta() / 2.0f; }

    engine::Resources resources_{testsupport::SourceFolder() / "content"};
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
    Contexts contexts_;
    ProposalEventSystems proposalEvents_{contexts_};
    IntegerDynamicPopupBehaviour* popupView_ = nullptr;
    UiEntity* popup_ = nullptr;
    engine::ui::RectTransform* particles_ = nullptr;
    engine::ui::Text* delta_ = nullptr;
    std::unique_ptr<ViewDecorator> counterView_;
};

// An offer's amount that has risen by 300 shows "+300", sends no particles (it has no kind of its own) and is counted
// at once; the popup waits to be closed. A second rise while it is up does not start it again.
TEST_F(IntegerDynamicPopupTest, AnOffersAmountShowsItsRiseAndCountsAtOnce) {
    ProposalEntity& amount = contexts_.proposal->CreateEntity();
    amount.AddLong(500);
    amount.AddActualLong(200);
    ShowPopupFor(amount);

    EXPECT_EQ(delta_->text(), "+300");
    EXPECT_EQ(particles_->node().childCount(), 0u);
    ASSERT_TRUE(amount.hasIntegerDynamicChangeValue()) << "the count starts with the rise shown";
    EXPECT_EQ(amount.integerDynamicChangeValue().startValue, 200);
    EXPECT_EQ(amount.integerDynamicChangeValue().totalTime, 0.0f);
    EXPECT_FALSE(popup_->isDestroyed());

    amount.ReplaceLong(900);
    proposalEvents_.Execute();
    Frames(3);
    EXPECT_EQ(delta_->text(), "+300");
}

// How far the top of the amount's box stands under the bottom of the counter's (below 0: over its top, for a counter
// low in the window), in canvas units.
float AmountUnder(const engine::Node& counter, const engine::Node& amount, engine::Vec2 amountHalf) {
    const float counterHalf = engine::ui::RectOf(counter)->sizeDelta().y / 2;
    return (counter.position().y - counterHalf) - (amount.position().y + amountHalf.y);
}

// A rise shows just under the counter that it fills, whatever screen shows it, not in the middle of the window nor a
// stretch down it over what stands under the counter: a gem counter at the top right has its amount (as wide as the
// popup's) right under it, and the burst around it, each kept whole in the window at its edge (the burst, taller
// than the room over the amount, a little lower); the particles burst over the whole disc of their root before they
// fly in, not from one point, and each flies into the counter, wherever the popup stands.
TEST_F(IntegerDynamicPopupTest, AGemsRiseBurstsJustUnderItsCounterWholeInTheWindowAndFliesIntoIt) {
    const engine::Node& counter = GemsRiseAt({1, 1}, {-90, -60});
    const engine::Vec3 gems = counter.position(), label = delta_->node().position();
    const engine::Vec3 middle = particles_->node().position();
    EXPECT_EQ(delta_->text(), "+80");
    const float under = AmountUnder(counter, delta_->node(), AmountHalf());
    EXPECT_GT(under, 0.0f) << "clear of the counter";
    EXPECT_LT(under, 60.0f) << "right under it, not a stretch down the screen";
    EXPECT_LE(label.x + AmountHalf().x, 960.0f) << "the amount whole in the window";
    EXPECT_LE(middle.x + BurstHalf().x, 960.0f) << "the burst whole in the window";
    EXPECT_LE(middle.y + BurstHalf().y, 540.0f);
    EXPECT_LT(middle.y, label.y) << "the burst moved in from the window's top, the amount left by the counter";
    EXPECT_GT(label.x, 500.0f) << "at the counter's side of the window";

    Frames(80);
    const float drifted = AmountUnder(counter, delta_->node(), AmountHalf());
    EXPECT_LT(drifted, under) << "the amount drifts towards its counter as it goes";
    EXPECT_GT(drifted, 0.0f);

    const engine::Node& burst = particles_->node();
    ASSERT_GT(burst.childCount(), 1u);
    float widest = 0;
    for (std::size_t i = 0; i < burst.childCount(); ++i) {
        const engine::Vec3 at = burst.child(i).localPosition();
        EXPECT_LE(glm::length(engine::Vec2(at)), BurstHalf().x) << "within the burst's disc";
        widest = std::max(widest, glm::length(engine::Vec2(at)));
    }
    EXPECT_GT(widest, 30.0f) << "spread over the disc";

    // Each particle's nearest approach to the counter before it lands there and goes: within about a frame of its
    // flight, where a landing point taken before the popup stood by the counter lies hundreds of units off.
    std::vector<engine::Handle<engine::Node>> flying;
    for (std::size_t i = 0; i < burst.childCount(); ++i) flying.emplace_back(&burst.child(i));
    std::vector<float> nearest(flying.size(), 1e9f);
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        for (std::size_t i = 0; i < flying.size(); ++i) {
            if (!flying[i] || flying[i]->parent() != &burst) continue;
            nearest[i] = std::min(nearest[i], glm::length(engine::Vec2(flying[i]->position() - gems)));
        }
    }
    for (const float distance : nearest) EXPECT_LT(distance, 40.0f) << "into the counter";
}

// The amount shows from its first frame where it stands by its counter, at the window's top right: it takes its place
// after that frame's layout, and shown at once, it was drawn for a frame where the popup was made, in the middle.
TEST_F(IntegerDynamicPopupTest, ARiseShowsOnlyOnceItStandsByItsCounter) {
    ShowPopupFor(GemsRisenAt(root, {1, 1}, {-90, -60}), 0);
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        if (delta_->color().a <= 0) continue;
        const std::vector<engine::ui::UiItem> items = ui.Items();
        const auto amount =
            std::ranges::find_if(items, [](const engine::ui::UiItem& item) { return item.path.ends_with("/Delta"); });
        ASSERT_NE(amount, items.end());
        EXPECT_GT(amount->pixels.center().x, 1500.0f) << "frame " << frame;
        EXPECT_LT(amount->pixels.center().y, 250.0f) << "frame " << frame;
    }
    EXPECT_GT(delta_->color().a, 0.0f) << "shown by then";
}

// A counter low in the window has the rise just over it.
TEST_F(IntegerDynamicPopupTest, ARiseStandsJustOverACounterLowInTheWindow) {
    const engine::Node& counter = GemsRiseAt({0.5f, 0}, {0, 80});
    const float counterHalf = engine::ui::RectOf(counter)->sizeDelta().y / 2;
    const float over = (delta_->node().position().y - AmountHalf().y) - (counter.position().y + counterHalf);
    EXPECT_GT(over, 0.0f);
    EXPECT_LT(over, 60.0f);
}

// A rise for a counter whose screen is still in its pool, as the garage's while a chest's rewards show, takes its
// place once that screen is back, after the popup among the window's children: clear of the button right under the
// counter (it stood on it, placed while the screen was away), and drawn over the screen, not behind it.
TEST_F(IntegerDynamicPopupTest, ARiseOnAScreenBackFromItsPoolStandsClearOfItsControlsAndOverThem) {
    engine::Node& screen = Box(root, "Screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).node();
    MakeButton(screen, "Slot", {-760, 380}, {300, 80});
    MetaEntity& gems = GemsRisenAt(screen, {0, 1}, {200, -60});
    screen.SetActive(false);
    ShowPopupFor(gems);

    screen.SetActive(true);
    screen.SetAsLastSibling();
    Frames(3);

    const std::vector<engine::ui::UiItem> items = ui.Items();
    const auto named = [&items](std::string_view tail) {
        return std::ranges::find_if(items,
                                    [tail](const engine::ui::UiItem& item) { return item.path.ends_with(tail); });
    };
    const auto amount = named("/Delta"), slot = named("/Slot");
    ASSERT_NE(amount, items.end());
    ASSERT_NE(slot, items.end());
    EXPECT_TRUE(amount->pixels.Intersection(slot->pixels).width <= 0 ||
                amount->pixels.Intersection(slot->pixels).height <= 0)
        << "clear of the button under the counter";
    EXPECT_GT(amount - items.begin(), slot - items.begin()) << "drawn over the screen";
}

}  // namespace
}  // namespace game
