#pragma once

namespace game {

// The scale animations of buttons and tutorial highlights.
enum class ScaleType : int {
    None = -1,
    ButtonPointerDown = 0,
    ButtonPointerUp = 1,
    ScrollButtonPointerDown = 2,
    CardButtonPointerDown = 3,
    TutorialHighlightAdded = 4,
    TutorialHighlightRemoved = 5,
};

}  // namespace game
