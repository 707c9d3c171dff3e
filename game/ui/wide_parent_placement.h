#pragma once

#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/ui/layout.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// Moves its node's rectangle elsewhere as its parent grows wider against its height: what must stand in a crowded
// place on narrower windows takes the room that a wider window opens elsewhere. The rectangle's own anchors, pivot,
// position and size are its place on the narrowest windows; each of `places` holds from its parent's ratio of width to
// height on, up to the next wider one's ratio, in whatever order they are listed.
class WideParentPlacement final : public engine::Script, public engine::ui::LayoutSelfController {
public:
    // A place on wider windows: the one point of the parent that both anchors take.
    struct Place {
        float fromParentAspect = 0;
        engine::Vec2 anchor{0.5f, 0.5f};
        engine::Vec2 pivot{0.5f, 0.5f};
        engine::Vec2 anchoredPosition{0, 0};
        engine::Vec2 sizeDelta{100, 100};
        static void Describe(engine::TypeBuilder<Place>& type);
    };

    static void Describe(engine::TypeBuilder<WideParentPlacement>& type);

    bool FitSelf(engine::ui::RectTransform& rect, engine::ui::UiSystem& ui) override;

    std::vector<Place> places;

private:
    struct Rect {
        engine::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };

    std::optional<Rect> narrow_;
};

}  // namespace game
