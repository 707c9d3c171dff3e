/*
 * Shows a long list through a few cells, created or reused as rows scroll into view. ReloadData
 * asks the delegate for the row sizes, turns them into running offsets and sizes the scroll
 * content; Refresh then compares those offsets with the view, recycles cells that left it and asks
 * the delegate for the missing ones. The delegate normally gets its cells by calling back into
 * GetCellView, which passes the cell's kind to Refresh through makingKind_. Scrolling runs Refresh
 * alone, so changed data or sizes need a new ReloadData.
 */
#include "engine/ui/recycling_list_view.h"

#include <algorithm>

#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Describe(TypeBuilder<ListDirection>& type) {
    type.Name("ListDirection")
        .Value("Vertical", ListDirection::Vertical)
        .Value("Horizontal", ListDirection::Horizontal);
}

void RecyclingListView::Describe(TypeBuilder<RecyclingListView>& type) {
    type.Name("RecyclingListView").Base<Script>();
    type.Field("scrollRect", &RecyclingListView::scroll_)
        .Field("direction", &RecyclingListView::direction_)
        .Field("spacing", &RecyclingListView::spacing_)
        .Field("paddingStart", &RecyclingListView::paddingStart_)
        .Field("paddingEnd", &RecyclingListView::paddingEnd_);
}

// The raw pointer would dangle once a script delegate is destroyed, so its handle is checked
// first. A delegate that is not a script has no such check and must outlive its use here.
RecyclingListDelegate* RecyclingListView::delegate() const {
    if (delegateIsScript_ && !delegateScript_) return nullptr;
    return delegate_;
}

void RecyclingListView::SetDelegate(RecyclingListDelegate* delegate) {
    delegate_ = delegate;
    auto* script = dynamic_cast<Script*>(delegate);
    delegateIsScript_ = script != nullptr;
    delegateScript_ = Handle<Script>(script);
}

ScrollRect* RecyclingListView::scrollRect() const {
    if (ScrollRect* set = scroll_.get()) return set;
    return node().GetScript<ScrollRect>();
}

void RecyclingListView::OnEnabled() {
    if (ScrollRect* scroll = scrollRect()) scrolled_ = scroll->valueChanged().Connect([this](Vec2) { Refresh(); });
}

void RecyclingListView::OnDisabled() { scrolled_.Disconnect(); }

// Reuses the first parked cell of the same kind whose node still exists, and calls make only when
// there is none. The kind is compared by address alone, and a reused cell still carries its former
// row's contents, which the caller must replace.
Node& RecyclingListView::GetCellView(const void* kind, const std::function<Node&(Node& content)>& make) {
    for (auto it = recycled_.begin(); it != recycled_.end(); ++it) {
        if (it->kind != kind || !it->node) continue;
        Node& cell = *it->node;
        recycled_.erase(it);
        makingKind_ = kind;
        cell.SetActive(true);
        return cell;
    }
    ScrollRect* scroll = scrollRect();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    makingKind_ = kind;
    return make(content ? content->node() : node());
}

Node& RecyclingListView::GetCellView(const Template& cellTemplate) {
    // The template's address is the kind, so cells are shared only between calls that pass the
    // same Template object.
    return GetCellView(&cellTemplate, [&](Node& content) -> Node& {
        Node* made = cellTemplate.Instantiate(world(), &content);
        if (!made) throw std::runtime_error("the list's cell template could not be made");
        return *made;
    });
}

void RecyclingListView::Recycle(std::size_t index) {
    // Copied before the erase, which would invalidate a reference into active_. A cell whose node
    // is already gone is dropped without the signal and is not parked.
    ActiveCell cell = active_[index];
    active_.erase(active_.begin() + std::ptrdiff_t(index));
    if (Node* node = cell.node.get()) {
        willRecycle_.Emit(*node);
        node->SetActive(false);
        recycled_.push_back(cell);
    }
}

// Recycles every cell first, even rows that will be shown again, so that each is bound afresh.
// Without a delegate or content the list is left empty.
void RecyclingListView::ReloadData(float normalizedPosition) {
    while (!active_.empty()) Recycle(active_.size() - 1);
    sizes_.clear();
    offsets_.clear();
    RecyclingListDelegate* source = delegate();
    ScrollRect* scroll = scrollRect();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!source || !content) return;
    const int count = std::max(0, source->GetNumberOfCells(*this));
    float along = paddingStart_;
    for (int i = 0; i < count; ++i) {
        const float size = std::max(0.0f, source->GetCellViewSize(*this, i));
        offsets_.push_back(along);
        sizes_.push_back(size);
        // Spacing goes between rows but not after the last. With a start padding of 10, two rows
        // of 50 and a spacing of 5, the offsets are 10 and 65 and along ends at 115, before the
        // end padding.
        along += size + (i + 1 < count ? spacing_ : 0);
    }
    along += paddingEnd_;
    const bool vertical = direction_ == ListDirection::Vertical;
    // The content is pinned to the list's start edge and stretched across the other axis, so its
    // pivot stays at the start whatever its length.
    content->SetAnchors(vertical ? Vec2{0, 1} : Vec2{0, 0}, vertical ? Vec2{1, 1} : Vec2{0, 1});
    content->SetPivot(vertical ? Vec2{0.5f, 1} : Vec2{0, 0.5f});
    content->SetSizeDelta(vertical ? Vec2{0, along} : Vec2{along, 0});
    // The new size delta takes effect only at a layout, and the scroll position set below depends
    // on the content's size.
    ui_.Rebuild();
    scroll->StopMovement();
    // Normalised positions run from the bottom up; a list reads from the top down.
    if (vertical)
        scroll->SetVerticalNormalizedPosition(1 - normalizedPosition);
    else
        scroll->SetHorizontalNormalizedPosition(normalizedPosition);
    // Called directly so that the rows appear whether or not setting the position signalled a
    // change; a repeated pass finds them shown and adds nothing.
    Refresh();
}

float RecyclingListView::normalizedPosition() const {
    const ScrollRect* scroll = scrollRect();
    if (!scroll) return 0;
    return direction_ == ListDirection::Vertical ? 1 - scroll->verticalNormalizedPosition()
                                                 : scroll->horizontalNormalizedPosition();
}

void RecyclingListView::Place(Node& cell, int dataIndex) const {
    auto* rect = cell.GetScript<RectTransform>();
    if (!rect) return;
    const float offset = offsets_[std::size_t(dataIndex)], size = sizes_[std::size_t(dataIndex)];
    if (direction_ == ListDirection::Vertical) {
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({0, size});
        // The y axis points up, so rows further down the list get more negative positions.
        rect->SetAnchoredPosition({0, -offset});
    } else {
        rect->SetAnchors({0, 0}, {0, 1});
        rect->SetPivot({0, 0.5f});
        rect->SetSizeDelta({size, 0});
        rect->SetAnchoredPosition({offset, 0});
    }
}

void RecyclingListView::Refresh() {
    ScrollRect* scroll = scrollRect();
    RecyclingListDelegate* source = delegate();
    if (!scroll || !source || sizes_.empty()) return;
    const Rect view = scroll->viewBounds();
    const Rect content = scroll->contentBounds();
    const bool vertical = direction_ == ListDirection::Vertical;
    // Distance from the content's start to the view's. With the content's top at 420 and a view
    // from 0 to 300, a vertical list shows the stretch from 120 to 420.
    const float start = vertical ? content.y + content.height - (view.y + view.height) : view.x - content.x;
    const float end = start + (vertical ? view.height : view.width);
    // The rows in view: the first that ends after the view's start, up to the last that begins before its end.
    const auto first = std::upper_bound(offsets_.begin(), offsets_.end(), start) - offsets_.begin();
    // The row before the first offset past start may still reach into view. With offsets 0, 50 and
    // 100 and start 60, the search gives 2 and low becomes 1; the loop below then skips it if it
    // ends at or before start.
    int low = std::max(0, int(first) - 1);
    while (low < int(sizes_.size()) && offsets_[std::size_t(low)] + sizes_[std::size_t(low)] <= start) ++low;
    int high = low;
    while (high < int(sizes_.size()) && offsets_[std::size_t(high)] < end) ++high;
    // Runs backwards because Recycle erases the entry at i, which shifts only later ones, already
    // checked. Recycling comes before the new rows are made so that they can reuse these cells.
    for (std::size_t i = active_.size(); i-- > 0;) {
        const int row = active_[i].dataIndex;
        if (row < low || row >= high || !active_[i].node) Recycle(i);
    }
    for (int row = low; row < high; ++row) {
        const bool shown = std::any_of(active_.begin(), active_.end(),
                                       [row](const ActiveCell& cell) { return cell.dataIndex == row; });
        if (shown) continue;
        // Cleared so that a cell the delegate supplies without GetCellView is stored with a null
        // kind, not the kind of the cell before it.
        makingKind_ = nullptr;
        Node& cell = source->GetCellView(*this, row, row);
        Place(cell, row);
        active_.push_back({row, cell.handle(), makingKind_});
    }
}

}  // namespace engine::ui
