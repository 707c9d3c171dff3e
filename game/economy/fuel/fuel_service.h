#pragma once

#include <cstdint>

#include "game/core/service.h"

namespace game {

class AnalyticsService;
class ITimeService;
class MetaEntity;
class PrefsService;

// The fuel that map races cost. The tank holds a whole number of units and refills by itself, a unit at a time; what
// is stored is not a running count but an amount and the moment it was valid, so the present amount follows from the
// clock. A video or gems refill it sooner.
class FuelService final : public Service {
public:
    static constexpr const char* ValidatedAmountKey = "fuel_validated_amount";
    static constexpr const char* ValidationTimestampKey = "fuel_validation_timestamp";
    static constexpr const char* FuelLeftProperty = "fuel_left";

    FuelService(Contexts& contexts, PrefsService& prefs, ITimeService& time, AnalyticsService& analytics);

    // The amount at the stored moment, in fractional units: a full tank when none is stored. A stored amount outside
    // an empty and a full tank, from a damaged save, reads as the nearest of the two and is stored so.
    float ValidatedFuelAmount() const;
    void SetValidatedFuelAmount(float value);
    std::int64_t FuelValidationTimestamp() const { return validationTimestamp_; }
    void SetFuelValidationTimestamp(std::int64_t value);

    // The present amount: the stored one plus what has refilled since, within an empty and a full tank. A clock set
    // back before the stored moment refills nothing and takes nothing.
    float GetFuel() const;
    // Brings the whole units and the countdown to a full tank of the fuel entity up to date.
    void SetupFuelWholeEntity(MetaEntity& entity);
    // Takes fuel and banks what refilled until `validationTimestamp` into the stored amount. Taking more than there is
    // throws std::out_of_range naming "consumeAmount" and changes nothing. The whole units are the caller's to lower.
    void ConsumeFuelValidated(float consumeAmount, std::int64_t validationTimestamp);
    // Adds to the stored amount, at most up to a full tank; the time since the stored moment still counts on top.
    void IncreaseFuel(float increaseAmount);
    // Seconds until the tank is full; 0 when it is.
    float GetTimeBeforeFullTank() const;

    static int MaxFuel();
    static float FuelUnitFillTimeSeconds();

private:
    // The stored moment the amount was valid at; a start without one is valid from now.
    std::int64_t ReadValidationTimestamp();
    void ReportFuelLeft(int whole);

    PrefsService& prefs_;
    ITimeService& time_;
    AnalyticsService& analytics_;
    std::int64_t validationTimestamp_ = 0;
};

}  // namespace game
