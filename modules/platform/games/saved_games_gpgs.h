#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

#include "engine/base/signal.h"
#include "modules/framework/abstraction/contracts_games_service.h"
#include "modules/platform/native_library.h"

namespace modules::platform::games {

namespace gpgs = general::abstraction::google_play_game_services;
class SocialGpgs;

// The player's saved game in the games service: one dictionary of named values, saved whole as one JSON object and
// loaded back whole. Nothing is saved or loaded while the player is not signed in with the saved-game permissions;
// values set meanwhile stay in memory. A save the service refuses loads the stored copy again, which replaces the
// values not yet saved when it answers.
class SavedGamesGpgs final : public gpgs::ISavedGamesGpgs {
public:
    static constexpr const char* kNativeClassName = "com.orvanite.KvSocialGPGS.KvSavedGamesGPGS";
    using Value =
        std::variant<bool, std::int32_t, std::int64_t, float, double, general::abstraction::DateTime, std::string>;

    // The native class the store calls: the device's own, or one that answers nothing.
    class IAndroidJavaClass {
    public:
        virtual ~IAndroidJavaClass() = default;
        virtual NativeValue CallStatic(const std::string& methodName, const NativeArgs& args) = 0;
    };
    class ActualAndroidJavaClass final : public IAndroidJavaClass {
    public:
        explicit ActualAndroidJavaClass(std::string className) : className_(std::move(className)) {}
        NativeValue CallStatic(const std::string& methodName, const NativeArgs& args) override;

    private:
        std::string className_;
    };
    class DummyAndroidJavaClass final : public IAndroidJavaClass {
    public:
        NativeValue CallStatic(const std::string&, const NativeArgs&) override { return {}; }
    };

    // Without a class of its own the store makes the device's on first use.
    explicit SavedGamesGpgs(SocialGpgs& social, std::unique_ptr<IAndroidJavaClass> nativeClass = nullptr)
        : socialGpgs_(social), nativeClass_(std::move(nativeClass)) {}

    engine::Signal<bool>& onProgressLoad() override { return onProgressLoad_; }
    engine::Signal<bool>& onProgressSaved() override { return onProgressSaved_; }
    bool isAuthenticated() const override;
    bool isLoaded() const override;
    // Wakes the native store, signing the player in first when needed.
    void Initialize() override;

    void SetBool(const std::string& key, bool value, bool shouldSaveImmediately) override;
    void SetFloat(const std::string& key, float value, bool shouldSaveImmediately) override;
    void SetDouble(const std::string& key, double value, bool shouldSaveImmediately) override;
    void SetInt(const std::string& key, std::int32_t value, bool shouldSaveImmediately) override;
    void SetDateTime(const std::string& key, general::abstraction::DateTime value, bool shouldSaveImmediately) override;
    void SetString(const std::string& key, const std::string& value, bool shouldSaveImmediately) override;
    // A stored number is read as the number asked for; a text only as a text; a date as a date, and so is a text in
    // the form the saved game writes dates in, since a date comes back from a load as that text.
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

    // The dictionary as it is saved, and read back from such a text (dates as their texts); none for text that is no
    // JSON object.
    static std::string Write(const std::map<std::string, Value>& values);
    static std::optional<std::map<std::string, Value>> Read(const std::string& json);

private:
    NativeValue Call(const char* methodName, NativeArgs args = {});
    void Set(const std::string& key, Value value, bool shouldSaveImmediately);
    template <class T>
    T GetNumber(const std::string& key, T defaultValue);
    void OnGameProgressSaved(bool success);
    void OnJsonGameProgressLoaded(const std::string& json);

    SocialGpgs& socialGpgs_;
    std::unique_ptr<IAndroidJavaClass> nativeClass_;
    mutable std::mutex lock_;  // the answers come on the native side's thread
    std::map<std::string, Value> gameProgress_;
    bool isLoaded_ = false;
    bool isInitialized_ = false;
    engine::Signal<bool> onProgressLoad_;
    engine::Signal<bool> onProgressSaved_;
};

}  // namespace modules::platform::games
