#include "game/ui/popups/integer_dynamic_popup_behaviour.h"

#include <gtest/gtest.h>

#include "engine/base/scoped_install.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/core/services.h"
#include "game/data/data_types.h"
#include "game/model/contexts.h"
#include "game/model/proposal.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

// The counter popup on bare interface nodes, over the shipped counters' tuning, bound to an offer's amount as the
// game binds a popup's view to its entity.
class IntegerDynamicPopupTest : public engine::ui::UiTest {
protected:
    IntegerDynamicPopupTest() {
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        engine::Node& node = root.AddChild("Popup");
        node.AddScript<engine::ui::RectTransform>(ui);
        popupView_ = &node.AddScript<IntegerDynamicPopupBehaviour>(tweens);
        particles_ = &Box(node, "Particles", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 360});
        engine::Node& label = Box(node, "Delta", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 80}).node();
        delta_ = &label.AddScript<engine::ui::Text>(ui);
        popupView_->particlesRoot = engine::Handle<engine::ui::RectTransform>(particles_);
        popupView_->deltaValueLabel = engine::Handle<engine::ui::Text>(delta_);
    }
    ~IntegerDynamicPopupTest() override { popupView_->DestroyListeners(); }

    engine::Resources resources_{testsupport::SourceFolder() / "content"};
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
    Contexts contexts_;
    Services services_;
    ProposalEventSystems proposalEvents_{contexts_};
    IntegerDynamicPopupBehaviour* popupView_ = nullptr;
    engine::ui::RectTransform* particles_ = nullptr;
    engine::ui::Text* delta_ = nullptr;
};

// An offer's amount that has risen by 300 shows "+300", sends no particles (it has no kind of its own) and is counted
// at once; the popup waits to be closed. A second rise while it is up does not start it again.
TEST_F(IntegerDynamicPopupTest, AnOffersAmountShowsItsRiseAndCountsAtOnce) {
    ProposalEntity& amount = contexts_.proposal->CreateEntity();
    amount.AddLong(500);
    amount.AddActualLong(200);
    UiEntity& popup = contexts_.ui->CreateEntity();
    popup.AddPopup(PopupType::IntegerDynamic);
    popup.AddIntegerDynamicTarget(engine::ecs::Ref<engine::ecs::Entity>(amount));
    popupView_->CreateListeners(popup, ViewServices{contexts_, services_});
    Frames(3);

    EXPECT_EQ(delta_->text(), "+300");
    EXPECT_EQ(particles_->node().childCount(), 0u);
    ASSERT_TRUE(amount.hasIntegerDynamicChangeValue()) << "the count starts with the rise shown";
    EXPECT_EQ(amount.integerDynamicChangeValue().startValue, 200);
    EXPECT_EQ(amount.integerDynamicChangeValue().totalTime, 0.0f);
    EXPECT_FALSE(popup.isDestroyed());

    amount.ReplaceLong(900);
    proposalEvents_.Execute();
    Frames(3);
    EXPECT_EQ(delta_->text(), "+300");
}

}  // namespace
}  // namespace game
