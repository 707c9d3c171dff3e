/*
 * Each tutorial's flag is read from the settings once, at construction, and then answered from
 * memory, while the main chain's flag is read anew on each call.
 */
#include "game/storage/tutorial_prefs_storage.h"

#include <algorithm>
#include <cctype>

#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/model/enumerations.h"

namespace game {
namespace {

std::string Key(const std::string& tutorialName) { return "is_tutorial_complete_" + tutorialName; }

std::string LowerName(TutorialType type) {
    std::string name(ToString(type));
    // std::tolower is undefined for negative char values, hence the unsigned char parameter.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

}  // namespace

// The key is built from tutorialName_, so that member must stay declared before isCompleteNow_.
TutorialPrefsStorage::TutorialPrefsStorage(TutorialType tutorialType, PrefsService& prefsService)
    : prefsService_(prefsService),
      tutorialName_(LowerName(tutorialType)),
      isCompleteNow_(ReadSavedFlag(prefsService, Key(tutorialName_), false, "Tutorial")) {}

void TutorialPrefsStorage::SetComplete() {
    if (isCompleteNow_) return;
    // Stored before the flag is raised, so a write that throws leaves a later call free to try
    // again.
    prefsService_.SetBool(Key(tutorialName_), true);
    isCompleteNow_ = true;
}

bool MainTutorialChainPrefs::IsCompleteMainChainsTutorial(PrefsService& prefs) {
    return ReadSavedFlag(prefs, IsCompleteMainChainsTutorialKey, false, "Tutorial");
}

void MainTutorialChainPrefs::CompleteTutorial(PrefsService& prefs) {
    prefs.SetBool(IsCompleteMainChainsTutorialKey, true);
}

}  // namespace game
