#include "tests/engine/ui/ui_fixture.h"

#include <map>

#include "engine/ui/mask.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/scroll_rect.h"

namespace engine::ui {
namespace {

// A hundred rows of 50 units in a view 400 tall; each cell says which row it shows.
class RecyclingListViewTest : public UiTest, public RecyclingListDelegate {
protected:
    RecyclingListView* list = nullptr;
    ScrollRect* scroll = nullptr;
    int made = 0;
    int rows = 100;
    std::map<const Node*, int> boundTo;  // cell → row, -1 once unbound
    std::vector<std::string> log;
    Connection recycling;
    int kind = 0;

    void SetUp() override {
        Image& view = Panel(root, "List", {0, 0}, {300, 400});
        view.node().AddScript<Mask>();
        scroll = &view.node().AddScript<ScrollRect>(ui);
        scroll->SetAxes(false, true);
        scroll->SetMovementType(MovementType::Clamped);
        scroll->SetInertia(false);
        scroll->SetContent(&Box(view.node(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}));
        list = &view.node().AddScript<RecyclingListView>(ui);
        list->SetDelegate(this);
        recycling = list->cellViewWillRecycle().Connect([this](Node& cell) {
            log.push_back("unbind " + std::to_string(boundTo[&cell]));
            boundTo[&cell] = -1;
        });
        Frames(1);
    }

    int GetNumberOfCells(RecyclingListView&) override { return rows; }
    float GetCellViewSize(RecyclingListView&, int) override { return 50; }
    Node& GetCellView(RecyclingListView& view, int dataIndex, int) override {
        Node& cell = view.GetCellView(&kind, [this](Node& content) -> Node& {
            ++made;
            Image& image = Panel(content, "Cell", {0, 0}, {10, 10});
            image.node().AddScript<Text>(ui);
            return image.node();
        });
        EXPECT_TRUE(!boundTo.contains(&cell) || boundTo[&cell] == -1) << "a cell bound twice";
        boundTo[&cell] = dataIndex;
        cell.GetScript<Text>()->SetText("Row " + std::to_string(dataIndex));
        log.push_back("bind " + std::to_string(dataIndex));
        return cell;
    }

    std::vector<int> ShownRows() {
        std::vector<int> shown;
        for (const auto& cell : list->activeCells()) shown.push_back(cell.dataIndex);
        std::sort(shown.begin(), shown.end());
        return shown;
    }
};

TEST_F(RecyclingListViewTest, OnlyTheRowsInViewHaveCellsAndScrollingReusesThem) {
    list->ReloadData(0);
    Frames(1);
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(made, 8);
    EXPECT_FLOAT_EQ(scroll->content()->size().y, 5000);
    // A row's cell is where the row is: row 2 starts 100 below the top of the view.
    for (const auto& cell : list->activeCells()) {
        if (cell.dataIndex != 2) continue;
        const Rect at = cell.node->GetScript<RectTransform>()->canvasRect();
        EXPECT_FLOAT_EQ(at.y + at.height, 740 - 100);
        EXPECT_FLOAT_EQ(at.width, 300);
    }

    // Dragged 125 up: row 0 is gone, rows 2 to 10 show, and no new cell was needed for them but one.
    input.InjectDrag(Pixel({960, 400}), Pixel({960, 535}), 10);
    Frames(12);
    EXPECT_EQ(ShownRows(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(made, 9);
    // A cell is let go of its old row before it takes a new one.
    const auto unbind = std::find(log.begin(), log.end(), "unbind 0");
    const auto bind = std::find(log.begin(), log.end(), "bind 9");
    EXPECT_LT(unbind, bind);

    // All the way to the end: the same few cells show the last rows.
    list->ReloadData(1);
    Frames(1);
    EXPECT_EQ(ShownRows(), (std::vector<int>{92, 93, 94, 95, 96, 97, 98, 99}));
    EXPECT_LE(made, 9);
    for (const auto& cell : list->activeCells()) {
        EXPECT_EQ(cell.node->GetScript<Text>()->text(), "Row " + std::to_string(cell.dataIndex));
    }
}

TEST_F(RecyclingListViewTest, ReloadingAShorterListPutsTheSpareCellsAside) {
    list->ReloadData(0);
    rows = 3;
    list->ReloadData(0);
    Frames(1);
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2}));
    int hidden = 0;
    for (const auto& [cell, row] : boundTo) hidden += row == -1 && !cell->activeSelf();
    EXPECT_EQ(hidden, 5);
}

}  // namespace
}  // namespace engine::ui
