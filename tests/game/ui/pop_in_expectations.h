#pragma once

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "engine/scene/node.h"

namespace game {

// A list element whose place goes before its turn to grow in stays folded, its pending pop-in gone with the place, and
// grows in whole once it is given a place again. `frames(n)` runs n frames of the fixture's loop.
template <class PopInScript, class Entity, class RunFrames>
void ExpectAPopInLeftBeforeItsTurnStaysFolded(PopInScript& popIn, Entity& entity, const engine::Node& view,
                                              RunFrames frames) {
    popIn.initialDelay = 0.1f;
    popIn.OnActiveInScroll(entity, 3);
    popIn.OnActiveInScrollRemoved(entity);
    frames(60);
    EXPECT_EQ(view.localScale(), (engine::Vec3{0, 0, 0}));
    popIn.OnActiveInScroll(entity, 0);
    frames(60);
    EXPECT_EQ(view.localScale(), (engine::Vec3{1, 1, 1}));
}

}  // namespace game
