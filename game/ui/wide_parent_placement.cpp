#include "game/ui/wide_parent_placement.h"

#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace game {

void WideParentPlacement::Describe(engine::TypeBuilder<WideParentPlacement>& type) {
    type.Name("WideParentPlacement").Base<engine::Script>();
    type.Field("fromParentWidth", &WideParentPlacement::fromParentWidth)
        .Required()
        .Field("anchor", &WideParentPlacement::anchor)
        .Field("pivot", &WideParentPlacement::pivot)
        .Field("anchoredPosition", &WideParentPlacement::anchoredPosition)
        .Field("sizeDelta", &WideParentPlacement::sizeDelta);
}

bool WideParentPlacement::FitSelf(engine::ui::RectTransform& rect, engine::ui::UiSystem&) {
    if (!narrow_) {
        narrow_ = Place{rect.anchorMin(), rect.anchorMax(), rect.pivot(), rect.anchoredPosition(), rect.sizeDelta()};
    }
    const engine::Node* parent = rect.node().parent();
    const engine::ui::RectTransform* room = parent ? engine::ui::RectOf(*parent) : nullptr;
    const bool wide = room && room->size().x >= fromParentWidth;
    const Place place = wide ? Place{anchor, anchor, pivot, anchoredPosition, sizeDelta} : *narrow_;
    if (rect.anchorMin() == place.anchorMin && rect.anchorMax() == place.anchorMax && rect.pivot() == place.pivot &&
        rect.anchoredPosition() == place.anchoredPosition && rect.sizeDelta() == place.sizeDelta) {
        return false;
    }
    rect.SetAnchors(place.anchorMin, place.anchorMax);
    rect.SetPivot(place.pivot);
    rect.SetAnchoredPosition(place.anchoredPosition);
    rect.SetSizeDelta(place.sizeDelta);
    return true;
}

}  // namespace game
