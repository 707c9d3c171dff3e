/*
 * Switches off the costly parts of list items that lie outside a scroll area. Each item finds the
 * nearest ScrollItems above it and joins its list. The area then compares its own canvas rectangle
 * with each item's every update and passes the result to SetIsHideItem. Both sides hold handles,
 * so either may be destroyed first.
 */
#include "game/ui/scroll_items.h"

#include <algorithm>

#include <glm/vec4.hpp>

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

engine::Vec2 ToCanvas(const engine::ui::RectTransform& transform, engine::Vec2 point) {
    // The fourth component is 1 so that the matrix's translation applies to the point.
    const glm::vec4 canvas = transform.toCanvas() * glm::vec4(point.x, point.y, 0, 1);
    return {canvas.x, canvas.y};
}

// Rectangles that only touch share no area, so an item lying against the area's edge is outside it.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

void ScrollItems::Describe(engine::TypeBuilder<ScrollItems>& type) { type.Name("ScrollItems").Base<engine::Script>(); }

void ScrollItems::AddScrollItem(ScrollItem& item) {
    const engine::Handle<ScrollItem> handle(&item);
    // An item already listed is not added again, so it is tested once per update.
    if (std::ranges::find(items_, handle) == items_.end()) items_.push_back(handle);
}

void ScrollItems::RemoveScrollItem(ScrollItem& item) { std::erase(items_, engine::Handle<ScrollItem>(&item)); }

engine::Rect ScrollItems::GetWorldRectFromRectTransform(const engine::ui::RectTransform& rectTransform) {
    return GetWorldRectFromRectTransform(rectTransform, rectTransform.rect());
}

engine::Rect ScrollItems::GetWorldRectFromRectTransform(const engine::ui::RectTransform& transform,
                                                        const engine::Rect& localRect) {
    const engine::Vec2 corner = ToCanvas(transform, localRect.min());
    // Both corners are converted and then subtracted, so scale affects the size but offset does
    // not. With scale 2 and offset (10, 20), a rectangle from (0, 0) to (100, 50) gives corner
    // (10, 20) and size (200, 100).
    const engine::Vec2 size = ToCanvas(transform, localRect.max()) - corner;
    return {corner.x, corner.y, size.x, size.y};
}

void ScrollItems::OnUpdate() {
    const engine::ui::RectTransform* own = node().GetScript<engine::ui::RectTransform>();
    if (own == nullptr) return;
    worldRectScroll_ = GetWorldRectFromRectTransform(*own);
    std::erase_if(items_, [](const engine::Handle<ScrollItem>& item) { return !item; });
    // Switching nodes on or off may make items join or leave, so the loop walks a copy that
    // changes to items_ cannot disturb. Each handle is tested again in case its item was destroyed
    // on the way.
    snapshot_.assign(items_.begin(), items_.end());
    for (const engine::Handle<ScrollItem>& item : snapshot_) {
        if (item) item->SetIsHideItem(!Overlaps(worldRectScroll_, item->RectWorld()));
    }
}

void ScrollItem::Describe(engine::TypeBuilder<ScrollItem>& type) {
    type.Name("ScrollItem").Base<engine::Script>();
    type.Field("rect", &ScrollItem::rect).Field("disableRoots", &ScrollItem::disableRoots);
}

engine::Rect ScrollItem::RectWorld() const {
    const engine::ui::RectTransform* transform = engine::ui::RectOf(node());
    // Without a RectTransform the item counts as an empty rectangle at the canvas origin.
    return transform ? ScrollItems::GetWorldRectFromRectTransform(*transform, rect) : engine::Rect{};
}

void ScrollItem::SetIsHideItem(bool hidden) {
    // Nodes are touched just when the state changes. As isHided_ starts false, an item first found
    // visible leaves its roots as they were.
    if (hidden == isHided_) return;
    isHided_ = hidden;
    for (const engine::Handle<engine::Node>& root : disableRoots) {
        if (root) root->SetActive(!hidden);
    }
}

// A list's items are often made first and parented after, so the item looks for its area each frame it finds itself
// under another parent than the one it joined under.
void ScrollItem::OnUpdate() {
    engine::Node* parent = node().parent();
    // Just the direct parent is compared, so moving a node higher up does not start a new search.
    // hasLooked_ tells an item that has not searched yet from one that searched while it had no
    // parent.
    if (hasLooked_ && joinedUnder_.get() == parent) return;
    hasLooked_ = true;
    // The old area is left before the search; otherwise two areas could set the same item's state
    // in turn.
    LeaveArea();
    joinedUnder_ = parent;
    for (engine::Node* above = parent; above != nullptr; above = above->parent()) {
        if (auto* area = above->GetScript<ScrollItems>()) {
            area->AddScrollItem(*this);
            scrollItems_ = area;
            return;
        }
    }
}

void ScrollItem::LeaveArea() {
    // The area may already be gone, in which case there is no list to leave. Resetting the handle
    // lets this run again, as it does on destruction.
    if (ScrollItems* area = scrollItems_.get()) area->RemoveScrollItem(*this);
    scrollItems_.Reset();
}

}  // namespace game
