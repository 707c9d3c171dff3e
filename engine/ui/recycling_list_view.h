#pragma once

#include <functional>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/scene/script.h"

namespace engine {
class Template;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace engine::ui {

class RecyclingListView;
class ScrollRect;
class UiSystem;

// What a recycling list asks of the one who feeds it: how many rows there are, how long each is along the list, and
// the cell that shows a row (taken from the list's recycled cells through GetCellView).
class RecyclingListDelegate {
public:
    virtual ~RecyclingListDelegate() = default;
    virtual int GetNumberOfCells(RecyclingListView& list) = 0;
    virtual float GetCellViewSize(RecyclingListView& list, int dataIndex) = 0;
    virtual Node& GetCellView(RecyclingListView& list, int dataIndex, int cellIndex) = 0;
};

enum class ListDirection { Vertical, Horizontal };
void Describe(TypeBuilder<ListDirection>& type);

// A long list in a scroll view that keeps cells only for the rows in view: a cell that scrolls out is put aside,
// and the next row that scrolls in reuses one made from the same template. The list places its cells itself, one
// after another along its direction with spacing between, and sizes the scroll view's content to hold them all.
class RecyclingListView final : public Script {
public:
    explicit RecyclingListView(UiSystem& ui) : ui_(ui) {}

    RecyclingListDelegate* delegate() const;
    // The delegate is usually a script; the list stops asking it once that script is gone.
    void SetDelegate(RecyclingListDelegate* delegate);
    ScrollRect* scrollRect() const;
    void SetScrollRect(ScrollRect* scroll) { scroll_ = Handle<ScrollRect>(scroll); }
    ListDirection direction() const { return direction_; }
    void SetDirection(ListDirection direction) { direction_ = direction; }
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    void SetPadding(float start, float end) {
        paddingStart_ = start;
        paddingEnd_ = end;
    }

    // Asks the delegate afresh and shows the list at that normalised position (0 the start, 1 the end).
    void ReloadData(float normalizedPosition = 0);
    // How far along the list the view is, 0 at its start.
    float normalizedPosition() const;
    int numberOfCells() const { return int(sizes_.size()); }

    // A cell of that kind: one put aside earlier, or a new one made under the content.
    Node& GetCellView(const void* kind, const std::function<Node&(Node& content)>& make);
    Node& GetCellView(const Template& cellTemplate);

    // The cells that show rows now, and the row each shows.
    struct ActiveCell {
        int dataIndex = 0;
        Handle<Node> node;
        const void* kind = nullptr;
    };
    const std::vector<ActiveCell>& activeCells() const { return active_; }
    // A cell is about to be put aside: unbind it from its row.
    Signal<Node&>& cellViewWillRecycle() { return willRecycle_; }

    static void Describe(TypeBuilder<RecyclingListView>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Refresh();
    void Recycle(std::size_t index);
    void Place(Node& cell, int dataIndex) const;

    UiSystem& ui_;
    Handle<ScrollRect> scroll_;
    ListDirection direction_ = ListDirection::Vertical;
    float spacing_ = 0;
    float paddingStart_ = 0;
    float paddingEnd_ = 0;
    RecyclingListDelegate* delegate_ = nullptr;
    Handle<Script> delegateScript_;
    bool delegateIsScript_ = false;
    std::vector<float> sizes_;
    std::vector<float> offsets_;
    std::vector<ActiveCell> active_;
    std::vector<ActiveCell> recycled_;
    const void* makingKind_ = nullptr;
    Signal<Node&> willRecycle_;
    Connection scrolled_;
};

}  // namespace engine::ui
