#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"

namespace engine {
class Node;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}  // namespace engine::ui

namespace game {

class ScrollItem;

// The visible area of a long scrolled list whose items carry effects or pictures that cost to draw: each frame the
// items outside the area switch those parts off, and the items back in it switch them on again.
class ScrollItems final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<ScrollItems>& type);

    void AddScrollItem(ScrollItem& item);
    void RemoveScrollItem(ScrollItem& item);

    // A rectangle of a node's own units on the canvas: its lower-left corner there, and how far its upper-right corner
    // lies from it.
    static engine::Rect GetWorldRectFromRectTransform(const engine::ui::RectTransform& rectTransform);
    static engine::Rect GetWorldRectFromRectTransform(const engine::ui::RectTransform& transform,
                                                      const engine::Rect& localRect);

protected:
    void OnUpdate() override;

private:
    std::vector<engine::Handle<ScrollItem>> items_;
    std::vector<engine::Handle<ScrollItem>> snapshot_;
    engine::Rect worldRectScroll_;
};

// An item of a list that ScrollItems watches: it joins the nearest area above it, and again whenever it is moved
// under another parent, and while it lies outside that area its chosen parts stay switched off.
class ScrollItem final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<ScrollItem>& type);

    // The item's rectangle on the canvas.
    engine::Rect RectWorld() const;
    bool IsHideItem() const { return isHided_; }
    void SetIsHideItem(bool hidden);

    // The item's rectangle in its own units.
    engine::Rect rect;
    std::vector<engine::Handle<engine::Node>> disableRoots;

protected:
    void OnUpdate() override;
    void OnDestroyed() override { LeaveArea(); }

private:
    void LeaveArea();

    engine::Handle<ScrollItems> scrollItems_;
    // The parent the item last joined an area under; null before it first looked.
    engine::Handle<engine::Node> joinedUnder_;
    bool hasLooked_ = false;
    bool isHided_ = false;
};

}  // namespace game
