/*
 * Gets the server's time over HTTP, keeps it with the local real time of its arrival, and computes
 * the current server time from the two. StartTimeValidation takes one of three paths: a deferred
 * success when the time is already known, a deferred failure when there is no internet, or a
 * request that ends in TimeRequest_OnFinish. On success the adjusters run before the entities that
 * asked are given their status.
 */
#include "game/core/time/time_validation_service.h"

#include <cmath>
#include <string_view>

#include "engine/net/http_client.h"
#include "game/core/internet/internet_service.h"
#include "game/core/time/time_service.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/daily_gift.h"
#include "game/model/meta.h"
#include "game/model/mission.h"
#include "game/model/proposal.h"
#include "game/model/shop.h"
#include "game/model/ui.h"
#include "game/types/time_validation_status.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/platform/check_server_time_service.h"

namespace game {

namespace {

using engine::ecs::Matcher;

// An entity may still carry the status of an earlier attempt, which is then replaced rather than
// added.
template <class E>
void WriteStatus(engine::ecs::Group<E>& group, std::vector<Ref<E>>& buffer, TimeValidationStatus status) {
    for (const auto& entity : group.GetEntities(buffer)) {
        if (entity->hasTimeValidationStatus()) {
            entity->ReplaceTimeValidationStatus(status);
        } else {
            entity->AddTimeValidationStatus(status);
        }
    }
}

TimeValidationStatus StatusOfFailure(engine::net::HttpError error) {
    switch (error) {
        case engine::net::HttpError::Cancelled: return TimeValidationStatus::Cancel;
        case engine::net::HttpError::Timeout: return TimeValidationStatus::Timeout;
        default: return TimeValidationStatus::ServerError;
    }
}

// Drops each double quote wherever it stands, so a body sent as a JSON string reaches the parser
// as bare text.
std::string WithoutQuotes(std::string_view body) {
    std::string text;
    text.reserve(body.size());
    for (char c : body) {
        if (c != '"') text.push_back(c);
    }
    return text;
}

}  // namespace

// The entities that hear the outcome: those that ask, in each context that can. Each walk goes over a snapshot, since
// a listener of the status may drop its entity's request.
struct TimeValidationServiceImpl::Receivers {
    // A request flag alone is not enough in the proposal, chest and ui contexts: the entity must
    // also carry Proposal, OpeningChest or MiniEventType.
    explicit Receivers(Contexts& contexts)
        : proposals(contexts.proposal->GetGroup(
              Matcher::AllOf({ProposalMatcher::Proposal(), ProposalMatcher::TimeValidationRequested()}))),
          chests(contexts.chest->GetGroup(
              Matcher::AllOf({ChestMatcher::OpeningChest(), ChestMatcher::TimeValidationRequested()}))),
          dailyGifts(contexts.dailyGift->GetGroup(DailyGiftMatcher::TimeValidationRequested())),
          shop(contexts.shop->GetGroup(ShopMatcher::TimeValidationRequested())),
          missions(contexts.mission->GetGroup(MissionMatcher::TimeValidationRequested())),
          meta(contexts.meta->GetGroup(MetaMatcher::TimeValidationRequested())),
          miniEvents(contexts.ui->GetGroup(
              Matcher::AllOf({UiMatcher::MiniEventType(), UiMatcher::TimeValidationRequested()}))) {}

    void Report(TimeValidationStatus status) {
        WriteStatus(proposals, proposalBuffer, status);
        WriteStatus(chests, chestBuffer, status);
        WriteStatus(dailyGifts, dailyGiftBuffer, status);
        WriteStatus(shop, shopBuffer, status);
        WriteStatus(missions, missionBuffer, status);
        WriteStatus(meta, metaBuffer, status);
        WriteStatus(miniEvents, uiBuffer, status);
    }

    engine::ecs::Group<ProposalEntity>& proposals;
    engine::ecs::Group<ChestEntity>& chests;
    engine::ecs::Group<DailyGiftEntity>& dailyGifts;
    engine::ecs::Group<ShopEntity>& shop;
    engine::ecs::Group<MissionEntity>& missions;
    engine::ecs::Group<MetaEntity>& meta;
    engine::ecs::Group<UiEntity>& miniEvents;
    std::vector<Ref<ProposalEntity>> proposalBuffer;
    std::vector<Ref<ChestEntity>> chestBuffer;
    std::vector<Ref<DailyGiftEntity>> dailyGiftBuffer;
    std::vector<Ref<ShopEntity>> shopBuffer;
    std::vector<Ref<MissionEntity>> missionBuffer;
    std::vector<Ref<MetaEntity>> metaBuffer;
    std::vector<Ref<UiEntity>> uiBuffer;
};

TimeValidationServiceImpl::TimeValidationServiceImpl(Contexts& contexts, std::string timeRequestUri,
                                                     InternetService& internetService, ITimeService& timeService,
                                                     std::vector<std::unique_ptr<ITimeHackAdjuster>> timeHackAdjusters)
    : Service(contexts),
      timeRequestUri_(std::move(timeRequestUri)),
      timeHackAdjusters_(std::move(timeHackAdjusters)),
      validationReceivers_(std::make_unique<Receivers>(contexts)),
      internetService_(internetService),
      timeService_(timeService) {
    StartTimeValidation();
}

TimeValidationServiceImpl::~TimeValidationServiceImpl() {
    // A waiting task would call back into this object, so it is taken off the scheduler before the
    // object goes.
    if (nextFrameReportTask_) {
        if (auto scheduler = modules::general::Scheduler::InstanceIfExist())
            scheduler->UnscheduleTask(nextFrameReportTask_);
    }
}

void TimeValidationServiceImpl::StartTimeValidation() {
    // The answer to the request under way goes to everyone who asks by then.
    if (timeRequest_) return;
    // A report still waiting gives way to the outcome this call decides on, so two starts in a row
    // give one report rather than two.
    if (nextFrameReportTask_) {
        modules::general::Scheduler::Instance()->UnscheduleTask(nextFrameReportTask_);
        nextFrameReportTask_.reset();
    }
    if (IsServerTimestampFetched()) {
        ScheduleReport(&TimeValidationServiceImpl::ReportDeferredSuccess);
        return;
    }
    if (!internetService_.IsInternetAvailable()) {
        ScheduleReport(&TimeValidationServiceImpl::ReportDeferredNoInternet);
        return;
    }
    engine::net::HttpRequest request;
    request.url = timeRequestUri_;
    request.connectTimeout = RequestTimeoutSeconds;
    request.totalTimeout = RequestTimeoutSeconds;
    // Set before Send, so that a callback run from inside Send would clear it last and not leave
    // the flag stuck.
    timeRequest_ = true;
    modules::http::HttpEnvironment::client().Send(
        std::move(request), engine::Owner(*this),
        [this](const engine::net::HttpResponse& response) { TimeRequest_OnFinish(response); });
}

std::int64_t ServerOrDeviceTimestamp(const ITimeValidationService& serverClock, const ITimeService& deviceClock) {
    // ServerTimestamp gives 0 before a fetch, which would put a timer's end decades away, so the
    // check comes first.
    return serverClock.IsServerTimestampFetched() ? serverClock.ServerTimestamp() : deviceClock.Timestamp();
}

std::int64_t TimeValidationServiceImpl::ServerTimestamp() const {
    if (!serverStartTimestamp_) return 0;
    const float elapsed = timeService_.RealtimeSinceStartup() - gameTimeOnServerStartTimestampFetch_;
    // Rounds the elapsed part up: with 1000 fetched at real time 20.0, a reading at 30.2 gives
    // 1000 + 11 = 1011.
    return *serverStartTimestamp_ + static_cast<std::int64_t>(std::ceil(elapsed));
}

void TimeValidationServiceImpl::TimeRequest_OnFinish(const engine::net::HttpResponse& response) {
    // Cleared before anything is reported, so a listener that starts a validation on hearing of a
    // failure can send a new request instead of being turned away.
    timeRequest_ = false;
    if (!response.answered()) {
        ReportStatus(StatusOfFailure(response.error));
        onRefreshFailed_.Emit(*this);
        return;
    }
    // Any answer whose body is a time of the exact form counts, whatever its status.
    const auto serverTime = modules::platform::CheckServerTimeService::ParseServerTime(WithoutQuotes(response.body));
    if (!serverTime) {
        ReportStatus(TimeValidationStatus::ServerError);
        onRefreshFailed_.Emit(*this);
        return;
    }
    // Integer division drops the milliseconds: 1500900 becomes 1500.
    serverStartTimestamp_ = serverTime->ToUnixMilliseconds() / 1000;
    // Belongs with the timestamp above: ServerTimestamp measures the elapsed time from this
    // reading, so the two must change together.
    gameTimeOnServerStartTimestampFetch_ = timeService_.RealtimeSinceStartup();
    // The timers are corrected first, so that a listener of the status finds them already re-aimed
    // at the server clock.
    RunAdjusters();
    ReportStatus(TimeValidationStatus::Success);
    onRefreshed_.Emit(*this, ServerTimestamp());
}

void TimeValidationServiceImpl::RunAdjusters() {
    for (const auto& adjuster : timeHackAdjusters_) adjuster->Adjust(ServerTimestamp());
}

void TimeValidationServiceImpl::ReportStatus(TimeValidationStatus status) { validationReceivers_->Report(status); }

// Unscaled time keeps a pause or a zero time scale from holding the report back. The task is kept
// so that a later start or the destructor can cancel it.
void TimeValidationServiceImpl::ScheduleReport(void (TimeValidationServiceImpl::*report)()) {
    nextFrameReportTask_ = modules::general::Scheduler::Instance()->CallMethodWithDelay(
        this, modules::general::SchedulerAction(this, report), 0.0f, /*isNeedUnscaledDeltaTime=*/true);
}

// Entities hear of the success here, but onRefreshed_ stays silent: only a fetch raises it.
void TimeValidationServiceImpl::ReportDeferredSuccess() {
    RunAdjusters();
    ReportStatus(TimeValidationStatus::Success);
    nextFrameReportTask_.reset();
}

void TimeValidationServiceImpl::ReportDeferredNoInternet() {
    ReportStatus(TimeValidationStatus::NoInternet);
    // The handle goes before the signal, so that a validation begun by a listener of the signal
    // keeps the handle of its own new task.
    nextFrameReportTask_.reset();
    onRefreshFailed_.Emit(*this);
}

}  // namespace game
