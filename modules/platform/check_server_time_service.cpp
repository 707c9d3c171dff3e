/*
 * Asks the game's server for the time and derives from the answer a UTC time that runs on without
 * the device clock. A check starts at initialization, on a return to the foreground or when the
 * network becomes reachable; it goes through TryCheckServerTime, which moves to the main thread,
 * to CheckServerTime and then HandleAnswer. A good answer sets cheatedTime_ and lastCheck_
 * together under lock_, then the stored date. RealUtcTime counts on from lastCheck_, and
 * CheckedDate keeps the result from falling below the stored date.
 */
#include "modules/platform/check_server_time_service.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <regex>
#include <stdexcept>

#include "engine/net/http_client.h"
#include "engine/types/type_builder.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/json/json.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/runtime/target_settings.h"
#include "modules/framework/runtime/thread_dispatcher.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/application_state.h"
#include "modules/platform/device_clock.h"

namespace modules::platform {
namespace {

using general::CustomDebug;
using general::DateTime;

constexpr std::size_t kShownAnswerLength = 64;

std::string Shown(std::string_view text) {
    if (text.size() <= kShownAnswerLength) return std::string(text);
    return std::string(text.substr(0, kShownAnswerLength)) + "...";
}

// The digits of text[at, at + count) as a number, or -1 when one of them is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        // isdigit is undefined for a negative char, hence the cast. The caller must make sure that
        // the range lies inside the text.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

void IServerTimeChecker::Describe(engine::TypeBuilder<IServerTimeChecker>& type) {
    type.Name("Modules.General.Abstraction.IServerTimeChecker");
}

CheckServerTimeService::~CheckServerTimeService() = default;

DateTime CheckServerTimeService::RealUtcTime() const {
    std::lock_guard guard(lock_);
    // Until a first good answer there is only the device clock to go by. After a check of 12:00:00
    // taken at monotonic 500.0, a reading of 560.0 gives 12:01:00.
    if (!lastCheck_) return DeviceClock::UtcNow();
    return lastCheck_->serverTime.AddSeconds(DeviceClock::MonotonicSeconds() - lastCheck_->monotonicSeconds);
}

DateTime CheckServerTimeService::CheckedDate() const {
    // RealUtcTime takes and releases lock_ itself; the mutex is not recursive, so this method must
    // not hold it.
    const DateTime real = RealUtcTime();
    if (general::CustomPlayerPrefs::HasKey(LastRealUtcTimeKey)) {
        const DateTime last = LastRealUtcTime();
        // With 10:00 stored, a real time of 09:00 gives 10:00, and one of 10:30 gives 10:30.
        if (real < last) return last;
    }
    return real;
}

DateTime CheckServerTimeService::LastRealUtcTime() const {
    return general::CustomPlayerPrefs::GetDateTime(LastRealUtcTimeKey);
}

void CheckServerTimeService::SetLastRealUtcTime(DateTime value) {
    general::CustomPlayerPrefs::SetDateTime(LastRealUtcTimeKey, value);
}

general::TimeSpan CheckServerTimeService::cheatedTime() const {
    std::lock_guard guard(lock_);
    return cheatedTime_;
}

std::string CheckServerTimeService::BuildValue(const std::string& applicationIdentifier, const std::string& version) {
    // The lazy parts stop at the first two dots: "com.studio.game.demo" with version "1.2" gives
    // "game.demo1.2". An identifier with fewer than two dots, such as "com.game", does not match
    // and gives just the version.
    static const std::regex kAfterSecondDot(R"(^.+?\..+?\.(.*)$)");
    std::smatch match;
    std::string build;
    if (std::regex_match(applicationIdentifier, match, kAfterSecondDot)) build = match[1].str();
    return build + version;
}

std::string CheckServerTimeService::ServerUrl() {
    return http::HttpEnvironment::client().AddressOf(ServiceName) + std::string(ServerPath);
}

const std::string& CheckServerTimeService::WebRequestUrl() {
    std::lock_guard guard(lock_);
    // Built on first use and then kept; if building throws, the string stays empty and the next
    // call tries again.
    if (webRequestUrl_.empty()) {
        webRequestUrl_ = ServerUrl() + BuildValue(general::TargetSettings::ApplicationIdentifier(),
                                                  general::TargetSettings::VersionName());
    }
    return webRequestUrl_;
}

void CheckServerTimeService::InitializeService(general::ioc::IServiceContainer&, std::function<void()> onComplete,
                                               InitializationErrorCallback) {
    TryCheckServerTime();
    background_ = KvApplicationStateRegister::OnApplicationEnteredBackground(
        [this](bool enteredBackground) { OnApplicationState(enteredBackground); });
    reachability_ = ReachabilityHandler::Instance().NetworkReachabilityStatusChanged([this](NetworkStatus status) {
        if (status != NetworkStatus::NotReachable) TryCheckServerTime();
    });
    // The check started above is not waited for, so an initialized service may still give device
    // time, and a failed check does not reach the error callback.
    onComplete();
}

void CheckServerTimeService::OnApplicationState(bool enteredBackground) {
    if (!enteredBackground) TryCheckServerTime();
}

void CheckServerTimeService::TryCheckServerTime() {
    // The web client lives on the main thread; a change of network may be reported on another.
    if (!general::ThreadDispatcher::IsMainThread()) {
        general::Scheduler::Instance()->CallMethodFromEngineThread(
            general::SchedulerTarget(this),
            general::SchedulerAction(std::function<void()>([this] { TryCheckServerTime(); })));
        return;
    }
    // Nothing waits on this task, so its failure is picked up here; rethrowing is the way to reach
    // the message inside the exception_ptr.
    CheckServerTime().Then(engine::Owner(*this), [](const engine::Task<>& check) {
        if (!check.failed()) return;
        try {
            std::rethrow_exception(check.error());
        } catch (const std::exception& error) {
            CustomDebug::LogError(error.what());
        }
    });
}

engine::Task<> CheckServerTimeService::CheckServerTime() {
    engine::net::HttpRequest request;
    try {
        request.url = WebRequestUrl();
    } catch (...) {
        // A failure to build the address comes back as a failed task, like a bad answer, so
        // callers have one path to handle.
        return engine::Task<>::FromError(std::current_exception());
    }
    engine::TaskSource<> done;
    http::HttpEnvironment::client().Send(
        std::move(request), engine::Owner(*this), [this, done](engine::net::HttpResponse response) mutable {
            // Only a 200 is read. Another status completes the task with the last check unchanged
            // and nothing logged, and so does a cancelled request; a request left unanswered for
            // another reason is logged, yet does not fail the task.
            if (response.answered() && response.status == 200) {
                try {
                    HandleAnswer(response.body);
                } catch (...) {
                    done.SetError(std::current_exception());
                    return;
                }
            } else if (!response.answered() && response.error != engine::net::HttpError::Cancelled) {
                CustomDebug::LogError("Check time: network problem!");
            }
            done.SetResult();
        });
    return done.task();
}

void CheckServerTimeService::HandleAnswer(const std::string& body) {
    if (body.empty()) {
        CustomDebug::LogError("Check time: Data cannot be handled");
        return;
    }
    std::optional<std::string> text;
    try {
        text = general::compact_json::Json::Deserialize<std::string>(body);
    } catch (const general::compact_json::JsonError&) {
        throw std::runtime_error("Check time: the answer is not a JSON text: " + Shown(body));
    }
    // An answer that holds no string is not an error: the earlier check stays in force.
    if (!text) return;
    const std::optional<DateTime> server = ParseServerTime(*text);
    if (!server) {
        throw std::runtime_error("Check time: \"" + Shown(*text) + "\" is not a time of the form " +
                                 std::string(TimeFormat));
    }
    const DateTime now = DeviceClock::UtcNow();
    {
        std::lock_guard guard(lock_);
        // Positive when the device clock is ahead: 12:05 on the device against 12:00 from the
        // server gives five minutes.
        cheatedTime_ = general::TimeSpan(now.ticks() - server->ticks());
        lastCheck_ = Check{*server, DeviceClock::MonotonicSeconds()};
    }
    SetLastRealUtcTime(*server);
}

std::optional<DateTime> CheckServerTimeService::ParseServerTime(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss.fffZ
    if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.' || text[23] != 'Z') {
        return std::nullopt;
    }
    // Digits gives -1 for a non-digit, which the lower bounds below turn away: a year of "20x4"
    // becomes -1. The length test above makes all these positions readable.
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    const int millisecond = Digits(text, 20, 3);
    if (year < 1 || month < 1 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0) {
        return std::nullopt;
    }
    // Month and day have no upper limit above; a date that the constructor refuses with
    // out_of_range becomes an empty result instead of an exception.
    try {
        return DateTime(year, month, day, hour, minute, second, millisecond, general::DateTimeKind::Utc);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

std::string CheckServerTimeService::FormatServerTime(DateTime utc) {
    // Converted first, since the literal Z claims UTC. Zero padding keeps the widths that
    // ParseServerTime expects: 7:08:09.005 on 5 March 2024 UTC becomes 2024-03-05T07:08:09.005Z.
    const DateTime time = utc.ToUniversalTime();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", time.year(), time.month(), time.day(),
                  time.hour(), time.minute(), time.second(), time.millisecond());
    return text;
}

void CheckServerTimeService::Describe(engine::TypeBuilder<CheckServerTimeService>& type) {
    type.Name("Modules.General.CheckServerTimeService").Base<IServerTimeChecker>();
    type.Base<general::initialization_queue::IInitializableService>().Constructor<>();
    type.Attribute(
        general::initialization_queue::InitQueueServiceAttribute(-10000, general::ioc::TypeOf<IServerTimeChecker>()));
}

}  // namespace modules::platform
