#include "game/progression/map/map_service.h"

#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "game/core/prefs/prefs_service.h"
#include "game/model/contexts.h"
#include "modules/framework/runtime/custom_player_prefs.h"

namespace game {
namespace {

TEST(MapService, ChapterAndChampionNumbersHaveTheirDefaultsAndAreKept) {
    engine::storage::SettingsStore store;
    modules::general::CustomPlayerPrefs::UseStore(&store);
    {
        Contexts contexts;
        PrefsService prefs(contexts);
        MapService map(contexts, prefs);
        EXPECT_EQ(map.ChapterNumber(), 1);
        EXPECT_EQ(map.ActualChapterChampionNumber(), 0);
        EXPECT_EQ(map.ChapterChampionNumber(), 1);

        map.SetActualChapterChampionNumber(2);
        map.SetChapterChampionNumber(3);
        prefs.SetInt("chapter_number", 4);
        MapService again(contexts, prefs);
        EXPECT_EQ(again.ChapterNumber(), 4);
        EXPECT_EQ(again.ActualChapterChampionNumber(), 2);
        EXPECT_EQ(again.ChapterChampionNumber(), 3);
    }
    modules::general::CustomPlayerPrefs::UseStore(nullptr);
}

}  // namespace
}  // namespace game
