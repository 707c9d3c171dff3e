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

// Whether the player has finished the main chain of tutorials that a new player goes through. The cards kept for
// after the tutorial open with it, and a race shows its pause panel only then.
class MainTutorialChainPrefs {
public:
    static constexpr const char* IsCompleteMainChainsTutorialKey = "is_complete_main_chain_tutorial";

    static bool IsCompleteMainChainsTutorial(PrefsService& prefs);
    static void CompleteTutorial(PrefsService& prefs);
};

// The mark that the tutorial on a garage holding more cars than its places has begun; taking a car apart clears it.
struct CarRedundantTutorialPrefs {
    static constexpr const char* IsTutorialFourStartedKey = "is_tutorial_four_started";
};

}  // namespace game
