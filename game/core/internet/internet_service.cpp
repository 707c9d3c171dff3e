#include "game/core/internet/internet_service.h"

#include "game/core/time/time_service.h"
#include "modules/analytics/http/http_environment.h"

namespace game {

InternetService::InternetService(Contexts& contexts, ITimeService& timeService)
    : Service(contexts),
      timeService_(timeService),
      cacheIsAvailable_(modules::http::HttpEnvironment::isInternetReachable()),
      cacheTime_(timeService.RealtimeSinceStartup()) {}

bool InternetService::IsInternetAvailable() {
    const float now = timeService_.RealtimeSinceStartup();
    if (now - cacheTime_ < CacheValiditySeconds) return cacheIsAvailable_;
    cacheIsAvailable_ = modules::http::HttpEnvironment::isInternetReachable();
    cacheTime_ = now;
    return cacheIsAvailable_;
}

}  // namespace game
