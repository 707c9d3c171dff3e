#include "game/economy/fuel/fuel_service.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/base/log.h"
#include "game/analytics/analytics_service.h"
#include "game/core/game_controller.h"
#include "game/core/in_game_ab_test_data.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/time/time_service.h"
#include "game/data/data.h"
#include "game/data/other/fuel_data.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"

namespace game {

FuelService::FuelService(Contexts& contexts, PrefsService& prefs, ITimeService& time, AnalyticsService& analytics)
    : Service(contexts), prefs_(prefs), time_(time), analytics_(analytics) {
    validationTimestamp_ = ReadValidationTimestamp();
    ReportFuelLeft(static_cast<int>(GetFuel()));
}

// A first start begins with a full tank, valid from now. A stored moment ahead of now is a clock set back, and the tank
// waits for it as the clock catches up (taking it as now would let a clock set back and forth fill the tank); but
// text that is no time at all comes from a damaged or hand-edited save: it reads as now.
std::int64_t FuelService::ReadValidationTimestamp() {
    const std::int64_t now = time_.Timestamp();
    if (prefs_.HasKey(ValidationTimestampKey)) return ReadSavedMoment(prefs_, ValidationTimestampKey, now, "Fuel");
    SetFuelValidationTimestamp(now);
    return now;
}

int FuelService::MaxFuel() {
    const FuelData* data = Data::Fuel();
    return data ? data->maxFuel : 0;
}

float FuelService::FuelUnitFillTimeSeconds() {
    // Before the entry object has its A/B data, the data's own default holds.
    auto* controller = GameController::InstanceIfExist();
    return controller ? controller->inGameAbTestData().fuelUnitFillTimeSeconds()
                      : InGameAbTestData().fuelUnitFillTimeSeconds();
}

// A first start has a full tank, and so has a save whose amount is no number at all.
float FuelService::ValidatedFuelAmount() const {
    const float full = static_cast<float>(MaxFuel());
    return ReadSavedFloat(prefs_, ValidatedAmountKey, full, 0.0f, full, "Fuel");
}

void FuelService::SetValidatedFuelAmount(float value) { prefs_.SetFloat(ValidatedAmountKey, value); }

void FuelService::SetFuelValidationTimestamp(std::int64_t value) {
    validationTimestamp_ = value;
    prefs_.SetLong(ValidationTimestampKey, value);
}

float FuelService::GetFuel() const {
    const std::int64_t elapsed = std::max<std::int64_t>(0, time_.Timestamp() - validationTimestamp_);
    const float amount = ValidatedFuelAmount() + static_cast<float>(elapsed) / FuelUnitFillTimeSeconds();
    return std::clamp(amount, 0.0f, static_cast<float>(MaxFuel()));
}

void FuelService::SetupFuelWholeEntity(MetaEntity& entity) {
    const float fuel = GetFuel();
    const int whole = static_cast<int>(fuel);
    if (!entity.hasInteger() || entity.integer().value != whole) {
        entity.ReplaceInteger(whole);
        ReportFuelLeft(whole);
    }
    const float full = static_cast<float>(MaxFuel());
    if (whole < MaxFuel()) {
        entity.ReplaceTimeRemaining(std::clamp(full - fuel, 0.0f, full) * FuelUnitFillTimeSeconds());
    } else if (entity.hasTimeRemaining()) {
        entity.RemoveTimeRemaining();
    }
}

void FuelService::ConsumeFuelValidated(float consumeAmount, std::int64_t validationTimestamp) {
    const float remaining = GetFuel() - consumeAmount;
    if (remaining < 0) throw std::out_of_range("consumeAmount: more fuel is taken than the tank holds");
    ReportFuelLeft(static_cast<int>(remaining));
    SetValidatedFuelAmount(remaining);
    SetFuelValidationTimestamp(validationTimestamp);
    if (MetaEntity* fuel = contexts().meta->fuelWholeEntity()) {
        const float full = static_cast<float>(MaxFuel());
        fuel->ReplaceTimeRemaining(std::clamp(full - remaining, 0.0f, full) * FuelUnitFillTimeSeconds());
    }
}

void FuelService::IncreaseFuel(float increaseAmount) {
    SetValidatedFuelAmount(std::clamp(ValidatedFuelAmount() + increaseAmount, 0.0f, static_cast<float>(MaxFuel())));
}

float FuelService::GetTimeBeforeFullTank() const {
    const float fill = FuelUnitFillTimeSeconds();
    const float full = static_cast<float>(MaxFuel());
    return std::clamp(fill * (full - GetFuel()), 0.0f, fill * full);
}

void FuelService::ReportFuelLeft(int whole) {
    analytics_.CreateFirebaseUserProperty(FuelLeftProperty, std::to_string(whole));
}

}  // namespace game
