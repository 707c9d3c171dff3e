#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

class PrefsService;

// Remembers which tutorial steps were already reported, so that each step event goes out once per installation.
// The list lives in the settings store as a JSON list of step keys; keys are never removed.
class AnalyticsTutorialStorage {
public:
    static constexpr std::string_view TutorialPassedEventsKey = "tutorial_passed_events_key";
    static constexpr std::string_view TutorialEventPrefix = "tutorial_";

    explicit AnalyticsTutorialStorage(PrefsService& prefsService);

    // False when the step was already reported; otherwise records it, stores the whole list and returns true.
    bool AddPassedTutorialEvent(std::string_view tutorialId, std::string_view stepName);

    const std::vector<std::string>& passedEventsKeys() const { return passedEventsKeys_; }

private:
    void LoadPassedEvents();
    void SavePassedEvents();

    PrefsService& prefsService_;
    std::vector<std::string> passedEventsKeys_;
};

}  // namespace game
