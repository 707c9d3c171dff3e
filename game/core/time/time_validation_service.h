#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "game/core/service.h"

namespace engine::net {
struct HttpResponse;
}
namespace modules::general {
class SchedulerTask;
}

namespace game {

class ITimeService;
class InternetService;
enum class TimeValidationStatus : int;

// Re-aims one kind of running timer at the server clock, from the end time that its owning service stored.
class ITimeHackAdjuster {
public:
    virtual ~ITimeHackAdjuster() = default;
    virtual void Adjust(std::int64_t serverTimestamp) = 0;
};

// Re-aims a timer at a reference time from its stored end: it runs for the whole seconds left, or, when less than a
// second is left, its countdown is taken away, since it has run out.
template <class E>
void CheckTimeRemaining(E& entity, std::int64_t endTimestamp, std::int64_t now) {
    const std::int64_t left = endTimestamp - now;
    if (left >= 1) {
        entity.ReplaceTimeRemaining(static_cast<float>(left));
    } else if (entity.hasTimeRemaining()) {
        entity.RemoveTimeRemaining();
    }
}

// The server clock: the true time fetched once per process, plus the real time elapsed since. Meta-game timers count
// against it rather than the device clock, so that moving the device clock shortens nothing.
class ITimeValidationService {
public:
    virtual ~ITimeValidationService() = default;

    // Raised after a successful fetch, with the server time.
    virtual engine::Signal<ITimeValidationService&, std::int64_t>& OnServerTimestampRefreshed() = 0;
    virtual engine::Signal<ITimeValidationService&>& OnServerTimestampRefreshFailed() = 0;
    virtual bool IsServerTimestampFetched() const = 0;
    virtual void StartTimeValidation() = 0;
    // 0 before the first fetch.
    virtual std::int64_t ServerTimestamp() const = 0;
};

// "Now" for a meta-game timer, in whole seconds since 1970: the server's clock once it is known, the device's before.
std::int64_t ServerOrDeviceTimestamp(const ITimeValidationService& serverClock, const ITimeService& deviceClock);

// Fetches the true time from the game's API server and tells every entity that asks (one flagged
// TimeValidationRequested, in seven kinds) how the attempt went, as its TimeValidationStatus. After a success it first
// re-aims the running timers through its adjusters. Once fetched it never asks again in this process: a later
// validation re-runs the adjusters and reports success on the next scheduler pass. Reports never come inside the
// caller's own call, so an entity that asks and starts a validation in one step hears the answer afterwards.
class TimeValidationServiceImpl final : public Service, public ITimeValidationService, public engine::Trackable {
public:
    // Both time-outs of the request, in seconds of the game's unscaled time.
    static constexpr double RequestTimeoutSeconds = 5.0;

    // Starts the first validation at once.
    TimeValidationServiceImpl(Contexts& contexts, std::string timeRequestUri, InternetService& internetService,
                              ITimeService& timeService,
                              std::vector<std::unique_ptr<ITimeHackAdjuster>> timeHackAdjusters);
    ~TimeValidationServiceImpl() override;

    engine::Signal<ITimeValidationService&, std::int64_t>& OnServerTimestampRefreshed() override {
        return onRefreshed_;
    }
    engine::Signal<ITimeValidationService&>& OnServerTimestampRefreshFailed() override { return onRefreshFailed_; }
    bool IsServerTimestampFetched() const override { return serverStartTimestamp_.has_value(); }
    void StartTimeValidation() override;
    std::int64_t ServerTimestamp() const override;

    const std::string& timeRequestUri() const { return timeRequestUri_; }

private:
    struct Receivers;

    void TimeRequest_OnFinish(const engine::net::HttpResponse& response);
    void RunAdjusters();
    void ReportStatus(TimeValidationStatus status);
    void ScheduleReport(void (TimeValidationServiceImpl::*report)());
    void ReportDeferredSuccess();
    void ReportDeferredNoInternet();

    std::string timeRequestUri_;
    std::vector<std::unique_ptr<ITimeHackAdjuster>> timeHackAdjusters_;
    std::unique_ptr<Receivers> validationReceivers_;
    InternetService& internetService_;
    ITimeService& timeService_;
    bool timeRequest_ = false;  // a request is in flight
    std::optional<std::int64_t> serverStartTimestamp_;
    float gameTimeOnServerStartTimestampFetch_ = 0;
    std::shared_ptr<modules::general::SchedulerTask> nextFrameReportTask_;
    engine::Signal<ITimeValidationService&, std::int64_t> onRefreshed_;
    engine::Signal<ITimeValidationService&> onRefreshFailed_;
};

}  // namespace game
