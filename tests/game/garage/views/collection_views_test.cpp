// The chapter that a locked card of the collection names, on its cell and in a ribbon of its info popup: the chapter
// that brings it, or, for a card that no chapter brings, its cell's own "Locked" and no ribbon.
#include "game/garage/views/collection_views.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/core/services.h"
#include "game/garage/popups/collection_popup_behaviours.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

using engine::ecs::Ref;

class CollectionChapterViewsTest : public engine::ui::UiTest {
protected:
    engine::ui::Text& Label(engine::Node& parent) {
        auto& label = parent.AddChild("Chapter").AddScript<engine::ui::Text>(ui);
        label.SetText("Locked");  // the cell's own words, as its template writes them
        return label;
    }

    Contexts contexts_;
    Services services_;
    ViewServices game_{contexts_, services_};
};

TEST_F(CollectionChapterViewsTest, ALockedCardNamesTheChapterThatBringsItOrElseStaysLockedWithoutARibbon) {
    const struct {
        std::optional<int> chapter;
        std::string named;
    } cases[] = {{3, "Chapter 3"}, {std::nullopt, "Locked"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        CardEntity& cell = contexts_.card->CreateEntity();
        cell.AddCard(CardType::Shock);
        if (c.chapter) cell.AddLevel(*c.chapter);

        engine::Node& cellView = root.AddChild("Cell");
        auto& cellChapter = cellView.AddScript<CollectionCellUnlockChapterBehaviour>();
        cellChapter.chapterLabel = engine::Handle<engine::ui::Text>(&Label(cellView));
        cellChapter.CreateListeners(cell, game_);
        EXPECT_EQ(cellChapter.chapterLabel->text(), c.named);
        cellChapter.DestroyListeners();

        UiEntity& popup = contexts_.ui->CreateEntity();
        popup.AddCardHandler(Ref<CardEntity>(cell));
        engine::Node& popupView = root.AddChild("Popup");
        engine::Node& ribbon = popupView.AddChild("ChapterTag");
        auto& popupChapter = popupView.AddScript<CollectionPopupUnlockChapterBehaviour>();
        popupChapter.ribbon = ribbon.handle();
        popupChapter.chapterLabel = engine::Handle<engine::ui::Text>(&Label(ribbon));
        popupChapter.CreateListeners(popup, game_);
        EXPECT_EQ(ribbon.activeSelf(), c.chapter.has_value());
        if (c.chapter) {
            EXPECT_EQ(popupChapter.chapterLabel->text(), c.named);
        }
    }
}

}  // namespace
}  // namespace game
