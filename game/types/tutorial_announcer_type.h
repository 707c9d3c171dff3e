#pragma once

namespace game {

// The announcer of a tutorial mechanic step.
enum class TutorialAnnouncerType : int {
    Mechanic = 0,
};

}  // namespace game
