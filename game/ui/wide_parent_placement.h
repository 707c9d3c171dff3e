#pragma once

#include <optional>

#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/ui/layout.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// Moves its node's rectangle elsewhere where the parent is at least `fromParentWidth` reference units wide: what must
// stand in a crowded place on narrower windows takes the room that a wider window opens beside it. The rectangle's own
// anchors, pivot, position and size are its place on narrower windows.
class WideParentPlacement final : public engine::Script, public engine::ui::LayoutSelfController {
public:
    static void Describe(engine::TypeBuilder<WideParentPlacement>& type);

    bool FitSelf(engine::ui::RectTransform& rect, engine::ui::UiSystem& ui) override;

    float fromParentWidth = 0;
    // The place on wider windows: the one point of the parent that both anchors take.
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 anchoredPosition{0, 0};
    engine::Vec2 sizeDelta{100, 100};

private:
    struct Place {
        engine::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };

    std::optional<Place> narrow_;
};

}  // namespace game
