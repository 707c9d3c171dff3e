#include "game/progression/map/map_popup_systems.h"
#include "game/app/view_paths.h"

#include <gtest/gtest.h>

#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

class MapPopupSystemsTest : public testsupport::ShippedContentTest {
protected:
    MapPopupSystemsTest() { game::RegisterViewPaths(); }
    void Frame() { systems_.Execute(); }

    MapPopupSystems systems_{contexts_, {}};
};

// The popup of a finished act takes its template over a blur; the cells of its cards come with it, so none is made
// here.
TEST_F(MapPopupSystemsTest, ThePopupOfAFinishedActTakesItsTemplateOverABlur) {
    UiEntity& popup = contexts_.ui->CreateEntity();
    popup.AddPopup(PopupType::UnlockedNewContent);
    Frame();
    EXPECT_EQ(popup.asset().name, "GUI/Popups/UnlockedNewContent/GUI_Popups_UnlockedNewContent");
    EXPECT_TRUE(popup.isBlur());
    EXPECT_EQ(contexts_.card->entityCount(), 0u);
}

}  // namespace
}  // namespace game
