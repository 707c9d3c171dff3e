#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

#include "engine/base/signal.h"
#include "modules/framework/abstraction/contracts_games_service.h"

namespace modules::platform::games {

namespace gpgs = general::abstraction::google_play_game_services;
class SocialGpgs;

// The player's saved game in the games service: one dictionary of named values, saved whole as one JSON object and
// loaded back whole. Nothing is saved or loaded while the player is not signed in with the saved-game permissions;
// values set meanwhile stay in memory. A save the service refuses keeps the values for the next save.
class SavedGamesGpgs final : public gpgs::ISavedGamesGpgs {
public:
    static constexpr const char* kNativeClassName = "com.orvanite.KvSocialGPGS.KvSavedGamesGPGS";
    using Value =
        std::variant<bool, std::int32_t, std::int64_t, float, double, general::abstraction::DateTime, std::string>;

    explicit SavedGamesGpgs(SocialGpgs& social) : socialGpgs_(social) {}

    engine::Signal<bool>& onProgressLoad() override { return onProgressLoad_; }
    engine::Signal<bool>& onProgressSaved() override { return onProgressSaved_; }
    bool isAuthenticated() const override;
    bool isLoaded() const override { return isLoaded_; }
    // Wakes the native store, signing the player in first when needed.
    void Initialize() override;

    void SetBool(const std::string& key, bool value, bool shouldSaveImmediately) override;
    void SetFloat(const std::string& key, float value, bool shouldSaveImmediately) override;
    void SetDouble(const std::string& key, double value, bool shouldSaveImmediately) override;
    void SetInt(const std::string& key, std::int32_t value, bool shouldSaveImmediately) override;
    void SetDateTime(const std::string& key, general::abstraction::DateTime value, bool shouldSaveImmediately) override;
    void SetString(const std::string& key, const std::string& value, bool shouldSaveImmediately) override;
    // A stored number is read as the number asked for; a text only as a text, a date only as a date.
    bool GetBool(const std::string& key, bool defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    double GetDouble(const std::string& key, double defaultValue) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override;
    general::abstraction::DateTime GetDateTime(const std::string& key,
                                               general::abstraction::DateTime defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    void LoadGameProgress() override;
    void DeleteGameProgress() override;

    // The dictionary as it is saved, and read back from such a text; none for text that is no JSON object.
    static std::string Write(const std::map<std::string, Value>& values);
    static std::optional<std::map<std::string, Value>> Read(const std::string& json);

private:
    void Set(const std::string& key, Value value, bool shouldSaveImmediately);
    template <class T>
    T GetNumber(const std::string& key, T defaultValue);
    void OnGameProgressSaved(bool success);
    void OnJsonGameProgressLoaded(const std::string& json);

    SocialGpgs& socialGpgs_;
    mutable std::mutex lock_;  // the answers come on the native side's thread
    std::map<std::string, Value> gameProgress_;
    bool isLoaded_ = false;
    bool isInitialized_ = false;
    engine::Signal<bool> onProgressLoad_;
    engine::Signal<bool> onProgressSaved_;
};

}  // namespace modules::platform::games
