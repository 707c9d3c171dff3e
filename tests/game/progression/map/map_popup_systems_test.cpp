#include "game/progression/map/map_popup_systems.h"
#include "game/app/view_paths.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/prefs/prefs_service.h"
#include "game/data/map/map_data.h"
#include "game/data/races/races_data_types.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/progression/map/map_service.h"
#include "game/types/popup_type.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

class MapPopupSystemsTest : public testsupport::ShippedContentTest {
protected:
    MapPopupSystemsTest() {
        game::RegisterViewPaths();
        RegisterMapDataTypes(engine::Types());
        RegisterRacesDataTypes(engine::Types());
    }
    void Frame() { systems_.Execute(); }

    MapService map_{contexts_, prefs_};
    MapPopupSystems systems_{contexts_, map_, {}};
};

TEST_F(MapPopupSystemsTest, ThePopupOfAFinishedActShowsACellForEachCardItOpenedInItsOrder) {
    prefs_.SetInt(MapService::ChapterNumberKey,
                  4);  // playing the fourth chapter: the act of chapters 3 to 5 is reached
    UiEntity& popup = contexts_.ui->CreateEntity();
    popup.AddPopup(PopupType::UnlockedNewContent);
    Frame();
    EXPECT_EQ(popup.asset().name, "GUI/Popups/UnlockedNewContent/GUI_Popups_UnlockedNewContent");
    EXPECT_TRUE(popup.isBlur());
    std::vector<engine::ecs::Ref<CardEntity>> cards;
    contexts_.card->GetEntities(cards);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->card().type, CardType::Spikes);
    EXPECT_EQ(cards[1]->card().type, CardType::RocketSwarm);
    for (const auto& card : cards) {
        EXPECT_EQ(card->uiHandler().handler.get(), &popup);
        EXPECT_EQ(card->asset().name, "GUI/Popups/UnlockedNewContent/Cell/GUI_Popups_UnlockedNewContent_Cell_Ability");
    }
}

}  // namespace
}  // namespace game
