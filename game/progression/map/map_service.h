#pragma once

#include "game/core/service.h"

namespace game {

class PrefsService;

// The player's progress through the race map's chapters: the chapter whose opening was last shown, and the
// champion cycles that follow once every chapter is done.
class MapService final : public Service {
public:
    static constexpr const char* ChapterNumberKey = "chapter_number";
    static constexpr const char* ActualChapterChampionNumberKey = "actual_chapter_champion_number";
    static constexpr const char* ChapterChampionNumberKey = "chapter_champion_number";

    MapService(Contexts& contexts, PrefsService& prefsService);

    // The chapter whose opening was last shown; 1 at first.
    int ChapterNumber() const;
    // The champion cycle last shown; 0 while the champion chapter has never been shown.
    int ActualChapterChampionNumber() const;
    void SetActualChapterChampionNumber(int value);
    // The current champion cycle; 1 at first.
    int ChapterChampionNumber() const;
    void SetChapterChampionNumber(int value);

private:
    PrefsService& prefsService_;
};

}  // namespace game
