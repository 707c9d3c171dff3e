#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace modules::general {

// Keeps a subscription to the level event for as long as it lives; ending it twice, or after the event's owner is
// gone, does nothing.
class LevelSubscription {
public:
    LevelSubscription() = default;
    LevelSubscription(LevelSubscription&&) noexcept = default;
    LevelSubscription& operator=(LevelSubscription&& other) noexcept;
    ~LevelSubscription() { Unsubscribe(); }
    void Unsubscribe();

private:
    friend class StatisticsManager;
    struct Slot;
    explicit LevelSubscription(std::weak_ptr<Slot> slot) : slot_(std::move(slot)) {}
    std::weak_ptr<Slot> slot_;
};

// The player's settings and progress counters that the ad, geo and store modules read: the sound, music and vibration
// switches, the current level (with an event when it changes), keys, stars, soft currency and the country code.
class IStatisticsManager {
public:
    virtual ~IStatisticsManager() = default;

    // Safe to call from any thread; the event is raised on the thread that sets the level.
    [[nodiscard]] virtual LevelSubscription OnCurrentLevelChanged(std::function<void(std::int32_t)> listener) = 0;
    virtual bool IsVibrationEnabled() const = 0;
    virtual void SetIsVibrationEnabled(bool value) = 0;
    virtual bool IsMusicEnabled() const = 0;
    virtual void SetIsMusicEnabled(bool value) = 0;
    virtual bool IsSoundEnabled() const = 0;
    virtual void SetIsSoundEnabled(bool value) = 0;
    virtual std::int32_t CurrentLevelNumber() const = 0;
    virtual void SetCurrentLevelNumber(std::int32_t value) = 0;
    virtual std::int32_t CurrentKeysCount() const = 0;
    virtual void SetCurrentKeysCount(std::int32_t value) = 0;
    virtual std::int32_t CurrentStarsCount() const = 0;
    virtual void SetCurrentStarsCount(std::int32_t value) = 0;
    virtual std::int32_t SoftCurrency() const = 0;
    virtual void SetSoftCurrency(std::int32_t value) = 0;
    virtual std::string CountryCode() const = 0;
    virtual void SetCountryCode(std::string_view value) = 0;
    virtual bool IsLocatedInChina() const = 0;

    static void Describe(engine::TypeBuilder<IStatisticsManager>& type);
};

class StatisticsManager final : public IStatisticsManager {
public:
    static constexpr std::string_view kVibrationKey = "settings_vibration_state";
    static constexpr std::string_view kMusicKey = "settings_music_state";
    static constexpr std::string_view kSoundKey = "settings_sound_state";
    static constexpr std::string_view kLevelKey = "current_level_number";
    static constexpr std::string_view kKeysKey = "current_keys_count";
    static constexpr std::string_view kStarsKey = "current_stars_count";
    static constexpr std::string_view kSoftCurrencyKey = "soft_currency";
    static constexpr std::string_view kCountryCodeKey = "country_code";

    StatisticsManager();
    ~StatisticsManager() override;

    [[nodiscard]] LevelSubscription OnCurrentLevelChanged(std::function<void(std::int32_t)> listener) override;
    bool IsVibrationEnabled() const override;
    void SetIsVibrationEnabled(bool value) override;
    bool IsMusicEnabled() const override;
    void SetIsMusicEnabled(bool value) override;
    bool IsSoundEnabled() const override;
    void SetIsSoundEnabled(bool value) override;
    std::int32_t CurrentLevelNumber() const override;
    void SetCurrentLevelNumber(std::int32_t value) override;
    std::int32_t CurrentKeysCount() const override;
    void SetCurrentKeysCount(std::int32_t value) override;
    std::int32_t CurrentStarsCount() const override;
    void SetCurrentStarsCount(std::int32_t value) override;
    std::int32_t SoftCurrency() const override;
    void SetSoftCurrency(std::int32_t value) override;
    std::string CountryCode() const override;
    void SetCountryCode(std::string_view value) override;
    bool IsLocatedInChina() const override;
    // The country code as stored, readable before any manager is registered (the start's early requests).
    static std::string StoredCountryCode();

    static void Describe(engine::TypeBuilder<StatisticsManager>& type);

private:
    friend class LevelSubscription;
    struct Listeners;
    std::shared_ptr<Listeners> listeners_;
};

}  // namespace modules::general
