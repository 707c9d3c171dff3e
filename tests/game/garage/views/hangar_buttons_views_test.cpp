// The garage's column of buttons that come and go: the daily missions' button heads it whenever it comes, offers
// follow what the column shows, the mini event's button joins it and its popup does not.
#include "game/garage/views/hangar_buttons_views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "game/core/services.h"
#include "game/core/views/engine_view.h"
#include "game/core/views/view_entity.h"
#include "game/model/contexts.h"
#include "game/model/mission.h"
#include "game/model/proposal.h"
#include "game/model/ui.h"
#include "game/types/mini_event_type.h"
#include "game/types/popup_type.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

class HangarButtonColumnTest : public engine::ui::UiTest {
protected:
    // A button's view made for its entity, then the entity marked a button, as the features make them.
    template <class E>
    E& Button(engine::ecs::Context<E>& context, const char* name) {
        E& entity = context.CreateEntity();
        ViewEntityOf<E> bound(entity);
        root.AddChild(name).AddScript<EngineView>().InitializeView(context, bound);
        entity.isButton(true);
        return entity;
    }

    void Events() {
        missionEvents_.Execute();
        proposalEvents_.Execute();
        uiEvents_.Execute();
    }

    std::vector<std::string> Column() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < column_.childCount(); ++i) names.push_back(column_.child(i).name());
        return names;
    }

    Contexts contexts_;
    MissionEventSystems missionEvents_{contexts_};
    ProposalEventSystems proposalEvents_{contexts_};
    UiEventSystems uiEvents_{contexts_};
    Services services_;
    ViewServices game_{contexts_, services_};
    engine::Node& column_ = root.AddChild("Column");
};

TEST_F(HangarButtonColumnTest, TheMissionsButtonHeadsTheColumnAndOffersFollowWhatItShows) {
    engine::Node& screen = root.AddChild("Screen");
    auto& buttons = screen.AddScript<ProposalButtonHandlerBehaviour>();
    buttons.buttonRoot = column_.handle();
    column_.AddChild("Fixed");
    // An offer whose view came before the screen bound takes its place at binding.
    Button(*contexts_.proposal, "EarlyOffer");
    Events();
    buttons.CreateListeners(contexts_.ui->CreateEntity(), game_);
    EXPECT_EQ(Column(), (std::vector<std::string>{"Fixed", "EarlyOffer"}));

    Button(*contexts_.proposal, "Offer");
    Button(*contexts_.mission, "Missions");
    Events();
    EXPECT_EQ(Column(), (std::vector<std::string>{"Missions", "Fixed", "EarlyOffer", "Offer"}));

    // Unbound, the column hears no more buttons.
    buttons.DestroyListeners();
    Button(*contexts_.proposal, "Late");
    Events();
    EXPECT_EQ(Column().size(), 4u);
}

TEST_F(HangarButtonColumnTest, TheMiniEventsButtonJoinsTheColumnAndItsPopupDoesNot) {
    auto& miniEvents = root.AddChild("Screen").AddScript<ProposalMiniEventsButtonHandlerBehaviour>();
    miniEvents.buttonRoot = column_.handle();
    miniEvents.CreateListeners(contexts_.ui->CreateEntity(), game_);

    UiEntity& popup = contexts_.ui->CreateEntity();
    ViewEntityOf<UiEntity> bound(popup);
    root.AddChild("Popup").AddScript<EngineView>().InitializeView(*contexts_.ui, bound);
    popup.AddPopup(PopupType::MiniEvent);
    popup.AddMiniEventType(MiniEventType::EnergyRush);
    Button(*contexts_.ui, "MiniEvent").AddMiniEventType(MiniEventType::RoadGiants);
    Events();
    EXPECT_EQ(Column(), (std::vector<std::string>{"MiniEvent"}));
}

}  // namespace
}  // namespace game
