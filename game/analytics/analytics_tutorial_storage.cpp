/*
 * Holds the reported tutorial steps in memory as a list of keys and mirrors that list to the
 * settings store. The constructor loads it once, and later lookups search only the copy in memory.
 * A new step is appended and the whole list is written out again at once.
 */
#include "game/analytics/analytics_tutorial_storage.h"

#include <algorithm>
#include <cstring>

#include "engine/base/log.h"
#include "game/core/prefs/prefs_service.h"
#include "modules/framework/json/json.h"

namespace game {

namespace json = modules::general::compact_json;

AnalyticsTutorialStorage::AnalyticsTutorialStorage(PrefsService& prefsService) : prefsService_(prefsService) {
    LoadPassedEvents();
}

bool AnalyticsTutorialStorage::AddPassedTutorialEvent(std::string_view tutorialId, std::string_view stepName) {
    // Tutorial "race" with step "start" gives the key "tutorial_race_start".
    std::string key = std::string(TutorialEventPrefix) + std::string(tutorialId) + "_" + std::string(stepName);
    if (std::find(passedEventsKeys_.begin(), passedEventsKeys_.end(), key) != passedEventsKeys_.end()) return false;
    passedEventsKeys_.push_back(std::move(key));
    SavePassedEvents();
    return true;
}

// A stored value that is not a list of texts is reported and read as an empty list, so that the steps are sent
// again rather than the game failing to start.
void AnalyticsTutorialStorage::LoadPassedEvents() {
    passedEventsKeys_.clear();
    const auto data = prefsService_.GetData(TutorialPassedEventsKey);
    if (!data || data->empty()) return;
    // The stored bytes carry no closing zero, so the length is passed explicitly.
    const std::string text(reinterpret_cast<const char*>(data->data()), data->size());
    std::optional<std::vector<std::string>> keys;
    try {
        keys = json::Json::Deserialize<std::vector<std::string>>(text);
    } catch (const std::exception&) {
        keys.reset();
    }
    // Empty both after a parse error and when the parser returns no list, so one branch handles
    // the two cases.
    if (!keys) {
        engine::log::Warning("Analytics",
                             std::string(TutorialPassedEventsKey) + ": not a list of texts, read as empty");
        return;
    }
    passedEventsKeys_ = std::move(*keys);
}

void AnalyticsTutorialStorage::SavePassedEvents() {
    const std::string text = json::Json::Serialize(passedEventsKeys_);
    std::vector<std::byte> bytes(text.size());
    std::memcpy(bytes.data(), text.data(), text.size());
    prefsService_.SetData(TutorialPassedEventsKey, bytes);
}

}  // namespace game
