// The chapters' pins on the map: which of them a tap opens.
#include "game/progression/map/views/map_views.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/core/services.h"
#include "game/data/map/chapter_data.h"
#include "game/model/contexts.h"
#include "game/model/map.h"

namespace game {
namespace {

// The chapter the player is in opens at a tap, and so does a won one (its races show, won); a locked chapter stays
// shut, so that none of its races can be chosen before the player reaches it (off the map, without a bubble's
// template, it says nothing either).
TEST(ChapterSelectBehaviourTest, ATapOpensAChapterReachedAndLeavesALockedOneShut) {
    const struct {
        bool finished;
        bool unavailable;
        bool opens;
    } cases[] = {{false, false, true}, {true, false, true}, {false, true, false}};
    for (const auto& chapterCase : cases) {
        Contexts contexts;
        Services services;
        engine::World world;
        auto& pin = world.CreateNode("Chapter").AddScript<ChapterSelectBehaviour>();
        const ChapterData data;
        MapEntity& chapter = contexts.map->CreateEntity();
        chapter.AddChapter(&data);
        chapter.AddInteger(2);
        chapter.isFinished(chapterCase.finished);
        chapter.isUnavailable(chapterCase.unavailable);
        pin.CreateListeners(chapter, ViewServices{contexts, services});
        pin.SelectButton_OnClick();
        EXPECT_EQ(chapter.isSelected(), chapterCase.opens)
            << "finished " << chapterCase.finished << ", locked " << chapterCase.unavailable;
        pin.DestroyListeners();
    }
}

}  // namespace
}  // namespace game
