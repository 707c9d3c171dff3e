/*
 * Chooses a rectangle's placement from its parent's ratio of width to height whenever the layout
 * asks the node to fit itself. The first pass stores the rectangle's own values; each pass then
 * picks between those and the listed places, and writes the pick only if it differs.
 */
#include "game/ui/wide_parent_placement.h"

#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace game {

void WideParentPlacement::Place::Describe(engine::TypeBuilder<Place>& type) {
    type.Name("WideParentPlacement.Place")
        .Constructor<>()
        .Field("fromParentAspect", &Place::fromParentAspect)
        .Required()
        .Field("anchor", &Place::anchor)
        .Field("pivot", &Place::pivot)
        .Field("anchoredPosition", &Place::anchoredPosition)
        .Field("sizeDelta", &Place::sizeDelta);
}

void WideParentPlacement::Describe(engine::TypeBuilder<WideParentPlacement>& type) {
    type.Name("WideParentPlacement").Base<engine::Script>();
    type.Field("places", &WideParentPlacement::places).Required();
}

bool WideParentPlacement::FitSelf(engine::ui::RectTransform& rect, engine::ui::UiSystem&) {
    // Taken once, before the first write below; taken later, it could record a wide place as the
    // narrow one.
    if (!narrow_) {
        narrow_ = Rect{rect.anchorMin(), rect.anchorMax(), rect.pivot(), rect.anchoredPosition(), rect.sizeDelta()};
    }
    const engine::Node* parent = rect.node().parent();
    const engine::ui::RectTransform* room = parent ? engine::ui::RectOf(*parent) : nullptr;
    // Without a parent rectangle or with no height the ratio is 0, so places that start above 0
    // don't apply.
    const float aspect = room && room->size().y > 0 ? room->size().x / room->size().y : 0;
    // The greatest start that the ratio reaches wins, the first listed on a tie. With starts 2.0
    // and 1.5, a parent of 1800 by 1000 has ratio 1.8 and takes the 1.5 place.
    const Place* widest = nullptr;
    for (const Place& wider : places) {
        if (aspect >= wider.fromParentAspect && (!widest || wider.fromParentAspect > widest->fromParentAspect)) {
            widest = &wider;
        }
    }
    const Rect place =
        widest ? Rect{widest->anchor, widest->anchor, widest->pivot, widest->anchoredPosition, widest->sizeDelta}
               : *narrow_;
    // False tells the caller that nothing was written.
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
