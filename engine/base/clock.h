#pragma once

namespace engine {

// Where the game learns what time it is. There are three times, because the game treats them differently: the device
// clock is what the player's system clock says and can be moved by the player; true time is real UTC passing, what a
// server would say; the monotonic time only ever goes forward and serves to measure frames. Times are in seconds; the
// first two count from the Unix epoch, the monotonic one from an arbitrary start.
class Clock {
public:
    virtual ~Clock() = default;

    virtual double DeviceTime() const = 0;
    virtual double TrueTime() const = 0;
    virtual double Monotonic() const = 0;
};

// The machine's own clocks: the system clock serves both as device clock and as true time.
class SystemClock final : public Clock {
public:
    double DeviceTime() const override;
    double TrueTime() const override;
    double Monotonic() const override;
};

// A clock that moves only when told, for the driver and for tests, so that a replay sees the same times. Running the
// game moves all three times; being away from the game (in the background) moves them too, since real time passes;
// moving the device clock shifts only what the device says, as a player changing the system clock would.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double startUnixTime = 0) : start_(startUnixTime) {}

    double DeviceTime() const override { return start_ + elapsed_ + deviceOffset_; }
    double TrueTime() const override { return start_ + elapsed_; }
    double Monotonic() const override { return elapsed_; }

    // The game runs for this many seconds.
    void Advance(double seconds);
    // The game is away for this many seconds; real time passes all the same.
    void Background(double seconds) { Advance(seconds); }
    // The device clock jumps by this many seconds (either way); true time stays.
    void MoveDeviceClock(double seconds) { deviceOffset_ += seconds; }

private:
    // Elapsed time is kept apart from the start so that many small steps add up exactly enough.
    double start_;
    double elapsed_ = 0;
    double deviceOffset_ = 0;
};

}  // namespace engine
