#include "game/progression/map/map_service.h"

#include "game/core/prefs/prefs_service.h"

namespace game {

MapService::MapService(Contexts& contexts, PrefsService& prefsService)
    : Service(contexts), prefsService_(prefsService) {}

int MapService::ChapterNumber() const { return prefsService_.GetInt(ChapterNumberKey, 1); }

int MapService::ActualChapterChampionNumber() const { return prefsService_.GetInt(ActualChapterChampionNumberKey, 0); }

void MapService::SetActualChapterChampionNumber(int value) {
    prefsService_.SetInt(ActualChapterChampionNumberKey, value);
}

int MapService::ChapterChampionNumber() const { return prefsService_.GetInt(ChapterChampionNumberKey, 1); }

void MapService::SetChapterChampionNumber(int value) { prefsService_.SetInt(ChapterChampionNumberKey, value); }

}  // namespace game
