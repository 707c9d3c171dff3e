#include "game/core/services.h"

#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/core/views/engine_view_service.h"
#include "modules/platform/check_server_time_service.h"

namespace game {

Services::Services() = default;

Services::~Services() = default;

Services& Services::sharedInstance() {
    static Services instance;
    return instance;
}

engine::Signal<>& Services::OnInitializationComplete() {
    static engine::Signal<> signal;
    return signal;
}

// Each service is stored as soon as it is made, so that one made later finds those before it. The services of the
// race, garage, economy and progression come with their own subsystems and take their places in this order.
void Services::Initialize(Contexts& contexts) {
    viewService_ = std::make_shared<EngineViewService>(contexts);
    timeService_ = std::make_shared<EngineTimeService>(contexts);
    prefsService_ = std::make_shared<PrefsService>(contexts);
    internetService_ = std::make_shared<InternetService>(contexts, *timeService_);
    timeValidationService_ = std::make_shared<TimeValidationServiceImpl>(
        contexts, modules::platform::CheckServerTimeService::ServerUrl(), *internetService_, *timeService_,
        std::vector<std::unique_ptr<ITimeHackAdjuster>>{});
    OnInitializationComplete().Emit();
}

}  // namespace game
