/*
 * Reads and writes the player's switches and counters through CustomPlayerPrefs, so the manager
 * holds no copies of them; what it keeps in memory is the list of level listeners. A subscriber
 * gets a LevelSubscription that refers weakly to its slot, and the slot refers weakly back to the
 * list, so handle and manager can be destroyed in either order. Setting a new level stores it
 * first and then calls the listeners.
 */
#include "modules/framework/runtime/statistics_manager.h"

#include "engine/types/type_builder.h"
#include "modules/framework/ioc/object.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/startup/initializable_service.h"

namespace modules::general {

struct LevelSubscription::Slot {
    std::function<void(std::int32_t)> listener;
    std::weak_ptr<StatisticsManager::Listeners> owner;
};

// Held by shared_ptr so that slots can refer to it weakly; the lock guards slots, not the stored
// settings.
struct StatisticsManager::Listeners {
    std::mutex lock;
    std::vector<std::shared_ptr<LevelSubscription::Slot>> slots;
};

LevelSubscription& LevelSubscription::operator=(LevelSubscription&& other) noexcept {
    if (this != &other) {
        // The present listener has to leave the list first: overwriting slot_ alone would leave it
        // subscribed with no handle to remove it.
        Unsubscribe();
        slot_ = std::move(other.slot_);
    }
    return *this;
}

void LevelSubscription::Unsubscribe() {
    // This strong reference outlives the lock below, so the listener and whatever it captured are
    // never destroyed while the mutex is held.
    const auto slot = slot_.lock();
    slot_.reset();
    if (!slot) return;
    if (const auto owner = slot->owner.lock()) {
        const std::lock_guard lock(owner->lock);
        std::erase(owner->slots, slot);
    }
}

void IStatisticsManager::Describe(engine::TypeBuilder<IStatisticsManager>& type) {
    type.Name("Modules.General.IStatisticsManager");
}

void StatisticsManager::Describe(engine::TypeBuilder<StatisticsManager>& type) {
    type.Name("Modules.General.StatisticsManager").Base<IStatisticsManager>().Constructor<>();
    // Rank -10 goes ahead of larger ranks such as 0; with no InitializeService to wait for, the
    // manager is registered as soon as its turn comes.
    type.Attribute(initialization_queue::InitQueueServiceAttribute(-10, ioc::TypeOf<IStatisticsManager>()));
}

StatisticsManager::StatisticsManager() : listeners_(std::make_shared<Listeners>()) {}
StatisticsManager::~StatisticsManager() = default;

LevelSubscription StatisticsManager::OnCurrentLevelChanged(std::function<void(std::int32_t)> listener) {
    auto slot = std::make_shared<LevelSubscription::Slot>(LevelSubscription::Slot{std::move(listener), listeners_});
    const std::lock_guard lock(listeners_->lock);
    listeners_->slots.push_back(slot);
    // The list owns the slot and the handle only refers to it; a caller that drops the handle is
    // unsubscribed at once.
    return LevelSubscription(slot);
}

bool StatisticsManager::IsVibrationEnabled() const { return CustomPlayerPrefs::GetBool(kVibrationKey, true); }
void StatisticsManager::SetIsVibrationEnabled(bool value) { CustomPlayerPrefs::SetBool(kVibrationKey, value); }
bool StatisticsManager::IsMusicEnabled() const { return CustomPlayerPrefs::GetBool(kMusicKey, true); }
void StatisticsManager::SetIsMusicEnabled(bool value) { CustomPlayerPrefs::SetBool(kMusicKey, value); }
bool StatisticsManager::IsSoundEnabled() const { return CustomPlayerPrefs::GetBool(kSoundKey, true); }
void StatisticsManager::SetIsSoundEnabled(bool value) { CustomPlayerPrefs::SetBool(kSoundKey, value); }

std::int32_t StatisticsManager::CurrentLevelNumber() const { return CustomPlayerPrefs::GetInt(kLevelKey, 1); }

void StatisticsManager::SetCurrentLevelNumber(std::int32_t value) {
    // The level reads as 1 while nothing is stored, so setting 1 then neither writes nor notifies;
    // setting 2 does both.
    if (value == CurrentLevelNumber()) return;
    CustomPlayerPrefs::SetInt(kLevelKey, value);
    std::vector<std::shared_ptr<LevelSubscription::Slot>> snapshot;
    {
        const std::lock_guard lock(listeners_->lock);
        // Listeners are called from a copy with the lock released, so they may subscribe or
        // unsubscribe without deadlock; one removed meanwhile may still get this value.
        snapshot = listeners_->slots;
    }
    for (const auto& slot : snapshot) slot->listener(value);
}

std::int32_t StatisticsManager::CurrentKeysCount() const { return CustomPlayerPrefs::GetInt(kKeysKey, 0); }
void StatisticsManager::SetCurrentKeysCount(std::int32_t value) {
    if (value != CurrentKeysCount()) CustomPlayerPrefs::SetInt(kKeysKey, value);
}
std::int32_t StatisticsManager::CurrentStarsCount() const { return CustomPlayerPrefs::GetInt(kStarsKey, 0); }
void StatisticsManager::SetCurrentStarsCount(std::int32_t value) {
    if (value != CurrentStarsCount()) CustomPlayerPrefs::SetInt(kStarsKey, value);
}
std::int32_t StatisticsManager::SoftCurrency() const { return CustomPlayerPrefs::GetInt(kSoftCurrencyKey, 0); }
void StatisticsManager::SetSoftCurrency(std::int32_t value) {
    if (value != SoftCurrency()) CustomPlayerPrefs::SetInt(kSoftCurrencyKey, value);
}

std::string StatisticsManager::CountryCode() const { return StoredCountryCode(); }
std::string StatisticsManager::StoredCountryCode() { return CustomPlayerPrefs::GetString(kCountryCodeKey); }
void StatisticsManager::SetCountryCode(std::string_view value) { CustomPlayerPrefs::SetString(kCountryCodeKey, value); }
bool StatisticsManager::IsLocatedInChina() const { return CountryCode() == "ch"; }

}  // namespace modules::general
