/*
 * Keeps the saved game as a dictionary in memory and exchanges it whole with the device's games
 * service as JSON text. Setters and getters work on the dictionary under lock_; Save writes it
 * out, and the service answers through the two callbacks that Initialize registers. Until
 * Initialize has completed and both permissions are held, saves, loads and cloud deletions return
 * without a native call. The lock is released before native calls and signals, so an answer or a
 * listener may use the store again without deadlocking on the non-recursive mutex.
 */
#include "modules/platform/games/saved_games_gpgs.h"

#include <nlohmann/json.hpp>

#include "engine/resources/json_reader.h"
#include "modules/framework/utilities/date_time.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/games/gpgs_records.h"
#include "modules/platform/games/gpgs_social.h"
#include "modules/platform/kv_android_java_callback.h"

namespace modules::platform::games {
namespace {

using general::CustomDebug;
using general::abstraction::DateTime;

// Cuts toward zero to whole milliseconds, so finer parts of a date are lost in a save: 1.9 ms
// after the epoch is written as 1.
std::int64_t Milliseconds(DateTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// Whether a stored value is a number (or a flag), which any number kind may read.
template <class T>
std::optional<T> AsNumber(const SavedGamesGpgs::Value& value) {
    // Converts by static_cast: a stored 2.7 reads as 2 for an int and as true for a bool, and a
    // stored true reads as 1. Dates and texts give none, which lets the caller fall back to its
    // default.
    return std::visit(
        [](const auto& held) -> std::optional<T> {
            using H = std::decay_t<decltype(held)>;
            if constexpr (std::is_arithmetic_v<H>) return static_cast<T>(held);
            return std::nullopt;
        },
        value);
}

}  // namespace

NativeValue SavedGamesGpgs::ActualAndroidJavaClass::CallStatic(const std::string& methodName, const NativeArgs& args) {
    return NativeLibrary::CallStatic(className_, methodName, args);
}

NativeValue SavedGamesGpgs::Call(const char* methodName, NativeArgs args) {
    // Skipped when the constructor was given a class, which is how a DummyAndroidJavaClass can
    // stand in for the device's.
    if (!nativeClass_) nativeClass_ = std::make_unique<ActualAndroidJavaClass>(kNativeClassName);
    return nativeClass_->CallStatic(methodName, args);
}

bool SavedGamesGpgs::isLoaded() const {
    std::lock_guard guard(lock_);
    return isLoaded_;
}

bool SavedGamesGpgs::isAuthenticated() const {
    // The flag is tested first, so before initialization the permissions are not asked for.
    return isInitialized_ && socialGpgs_.HasPermission(GooglePermission::DriveAppFolder) &&
           socialGpgs_.HasPermission(GooglePermission::GamesLite);
}

// Takes two passes when nobody is signed in: the first starts the sign-in and returns, and a
// successful answer runs the method again from the top, the init call included. A refused sign-in
// leaves the store uninitialized, and a later call may try again. The callback captures this, so
// the store must still exist when the answer comes.
void SavedGamesGpgs::Initialize() {
    if (isInitialized_) return;
    Call("KvSavedGamesGPGSInit");
    const auto localUser = socialGpgs_.localUser();
    if (!localUser->authenticated()) {
        CustomDebug::Log("Try authenticate for initialize SavedGamesGpgs");
        localUser->Authenticate([this](bool success) {
            if (success) Initialize();
        });
        return;
    }
    CustomDebug::Log("SavedGamesGpgs initialized.");
    // Set before the callbacks are registered, so an answer that arrives at once finds the store
    // initialized. OnGameProgressSaved depends on that, as its reload goes through
    // isAuthenticated().
    isInitialized_ = true;
    Call("KvSavedGamesGPGSSetCallbacks",
         {KvAndroidJavaCallback::ProxyCallback(
              std::function<void(bool)>([this](bool success) { OnGameProgressSaved(success); }), -1),
          KvAndroidJavaCallback::ProxyCallback(
              std::function<void(std::string)>([this](const std::string& json) { OnJsonGameProgressLoaded(json); }),
              -1)});
}

void SavedGamesGpgs::Set(const std::string& key, Value value, bool shouldSaveImmediately) {
    {
        // The block ends the lock before Save, which takes the same mutex; holding it across that
        // call would deadlock.
        std::lock_guard guard(lock_);
        gameProgress_[key] = std::move(value);
    }
    if (shouldSaveImmediately) Save();
}

// The argument types of these setters are exact alternatives of Value, so a value keeps its own
// kind: a float stays a float until a load brings it back as a double.
void SavedGamesGpgs::SetBool(const std::string& key, bool value, bool save) { Set(key, value, save); }
void SavedGamesGpgs::SetFloat(const std::string& key, float value, bool save) { Set(key, value, save); }
void SavedGamesGpgs::SetDouble(const std::string& key, double value, bool save) { Set(key, value, save); }
void SavedGamesGpgs::SetInt(const std::string& key, std::int32_t value, bool save) { Set(key, value, save); }
void SavedGamesGpgs::SetDateTime(const std::string& key, DateTime value, bool save) { Set(key, value, save); }
void SavedGamesGpgs::SetString(const std::string& key, const std::string& value, bool save) { Set(key, value, save); }

// T follows from the type of the default. A missing key and a value that is no number both give
// the default, so HasKey is needed to tell them apart.
template <class T>
T SavedGamesGpgs::GetNumber(const std::string& key, T defaultValue) {
    std::lock_guard guard(lock_);
    const auto found = gameProgress_.find(key);
    if (found == gameProgress_.end()) return defaultValue;
    return AsNumber<T>(found->second).value_or(defaultValue);
}

bool SavedGamesGpgs::GetBool(const std::string& key, bool defaultValue) { return GetNumber(key, defaultValue); }
float SavedGamesGpgs::GetFloat(const std::string& key, float defaultValue) { return GetNumber(key, defaultValue); }
double SavedGamesGpgs::GetDouble(const std::string& key, double defaultValue) { return GetNumber(key, defaultValue); }
std::int32_t SavedGamesGpgs::GetInt(const std::string& key, std::int32_t defaultValue) {
    return GetNumber(key, defaultValue);
}

DateTime SavedGamesGpgs::GetDateTime(const std::string& key, DateTime defaultValue) {
    std::lock_guard guard(lock_);
    const auto found = gameProgress_.find(key);
    if (found == gameProgress_.end()) return defaultValue;
    if (const auto* date = std::get_if<DateTime>(&found->second)) return *date;
    const auto* text = std::get_if<std::string>(&found->second);
    // The length test turns away texts too short for a date with a time: 2024-05-01T10:00:00 has
    // 19 characters and is parsed, 2024-05-01 has 10 and gives the default. What is parsed is
    // brought to UTC first.
    const auto written = text && text->size() >= 19 ? general::DateTime::ParseIso(*text) : std::nullopt;
    return written ? FromMilliseconds(written->ToUniversalTime().ToUnixMilliseconds()) : defaultValue;
}

std::string SavedGamesGpgs::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard guard(lock_);
    const auto found = gameProgress_.find(key);
    if (found == gameProgress_.end()) return defaultValue;
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : defaultValue;
}

bool SavedGamesGpgs::HasKey(const std::string& key) {
    std::lock_guard guard(lock_);
    return gameProgress_.contains(key);
}

void SavedGamesGpgs::DeleteKey(const std::string& key) {
    {
        std::lock_guard guard(lock_);
        // An absent key changes nothing, so no save is sent for it.
        if (gameProgress_.erase(key) == 0) return;
    }
    Save();
}

// Saves the emptied dictionary, so the service receives an empty object. DeleteGameProgress
// instead asks the native side to delete and leaves the values in memory.
void SavedGamesGpgs::DeleteAll() {
    {
        std::lock_guard guard(lock_);
        if (gameProgress_.empty()) return;
        gameProgress_.clear();
    }
    Save();
}

void SavedGamesGpgs::Save() {
    if (!isAuthenticated()) return;
    std::string json;
    {
        std::lock_guard guard(lock_);
        // A snapshot taken under the lock; a value set after this point waits for the next save.
        json = Write(gameProgress_);
    }
    CustomDebug::Log("Save GameProgress " + json);
    Call("KvSavedGamesGPGSSaveGameProgress", {json});
}

void SavedGamesGpgs::LoadGameProgress() {
    if (!isAuthenticated()) return;
    CustomDebug::Log("Load GameProgress");
    Call("KvSavedGamesGPGSLoadGameProgress");
}

void SavedGamesGpgs::DeleteGameProgress() {
    if (!isAuthenticated()) return;
    CustomDebug::Log("Delete GameProgress");
    Call("KvSavedGamesGPGSDeleteGameProgress");
}

// The cloud's copy is the saved game: after a refused save it is loaded again, and what was set since the last load
// gives way to it once the load answers. The game's progress itself is kept in its settings store, not here.
void SavedGamesGpgs::OnGameProgressSaved(bool success) {
    CustomDebug::Log(std::string("Gpgs: game progress saved ") + (success ? "True" : "False"));
    if (!success) {
        {
            // Cleared before the reload is requested. In the other order a quick answer could set
            // the flag to true and then have it overwritten.
            std::lock_guard guard(lock_);
            isLoaded_ = false;
        }
        LoadGameProgress();
    }
    onProgressSaved_.Emit(success);
}

void SavedGamesGpgs::OnJsonGameProgressLoaded(const std::string& json) {
    CustomDebug::Log("Gpgs: json game progress loaded " + json);
    std::optional<std::map<std::string, Value>> loaded;
    {
        std::lock_guard guard(lock_);
        isLoaded_ = false;
        // The old values go before the new text is read, so an empty or unreadable text leaves the
        // dictionary empty. The move below takes the map but leaves the optional engaged, so
        // has_value() still tells whether the read succeeded.
        gameProgress_.clear();
        if (!json.empty()) loaded = Read(json);
        if (loaded) gameProgress_ = std::move(*loaded);
    }
    onProgressLoad_.Emit(loaded.has_value());
    if (!loaded) return;
    std::lock_guard guard(lock_);
    isLoaded_ = true;
}

// JSON has no date kind, so a DateTime goes in as an ISO text in UTC; the other kinds go in as
// they are. Keys follow the map's sorted order.
std::string SavedGamesGpgs::Write(const std::map<std::string, Value>& values) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        std::visit(
            [&, key = key](const auto& held) {
                using H = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<H, DateTime>) {
                    object[key] = general::DateTime::FromUnixMilliseconds(Milliseconds(held)).ToIsoUtcString();
                } else {
                    object[key] = held;
                }
            },
            value);
    }
    return object.dump();
}

// Number kinds are not kept across a save: a 7 from SetInt comes back as an int64, and GetInt
// still reads it through AsNumber. Null, array and nested object members are skipped without
// failing the rest.
std::optional<std::map<std::string, SavedGamesGpgs::Value>> SavedGamesGpgs::Read(const std::string& json) {
    nlohmann::ordered_json object;
    try {
        object = engine::ParseContent(json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!object.is_object()) return std::nullopt;
    std::map<std::string, Value> values;
    for (const auto& [key, item] : object.items()) {
        // The integer test has to precede is_number(), which is true for integers too; otherwise
        // whole numbers would become doubles and those beyond 2^53 could lose digits.
        if (item.is_boolean()) {
            values[key] = item.get<bool>();
        } else if (item.is_number_integer()) {
            values[key] = item.get<std::int64_t>();
        } else if (item.is_number()) {
            values[key] = item.get<double>();
        } else if (item.is_string()) {
            // A text stays the text it was, also one that looks like a date: the date getter reads it as one.
            values[key] = item.get<std::string>();
        }
    }
    return values;
}

}  // namespace modules::platform::games
