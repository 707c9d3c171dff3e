#pragma once

#include <string>

#include "game/types/tutorial_type.h"

namespace game {

class PrefsService;

// Whether the player has gone through one tutorial. Once complete it stays complete, so it is read once and
// written at most once.
class TutorialPrefsStorage {
public:
    TutorialPrefsStorage(TutorialType tutorialType, PrefsService& prefsService);

    const std::string& tutorialName() const { return tutorialName_; }
    bool IsComplete() const { return isCompleteNow_; }
    void SetComplete();

private:
    PrefsService& prefsService_;
    std::string tutorialName_;
    bool isCompleteNow_;
};

}  // namespace game
