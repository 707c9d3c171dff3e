/*
 * Connects the rating prompt's button with the rate service and reports how the prompt ended.
 * CreateListeners must run first, as it fetches the services and the entity; Rate then changes the
 * pending answer, and DestroyListeners sends it.
 */
#include "game/economy/rate/rate_us_popup_behaviour.h"

#include <string>

#include "engine/resources/script_types.h"
#include "game/analytics/analytics_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/services.h"
#include "game/economy/rate/rate_service.h"
#include "game/model/ui.h"

namespace game {

void RateUsPopupButtonBehaviour::Describe(engine::TypeBuilder<RateUsPopupButtonBehaviour>& type) {
    type.Name("RateUsPopupButtonBehaviour").Base<engine::Script>();
    type.Handler("Rate", &RateUsPopupButtonBehaviour::Rate);
}

void RateUsPopupButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    uiEntity_ = engine::ecs::Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    analyticsService_ = game.services.analyticsService();
    internetService_ = game.services.internetService();
    rateService_ = game.services.rateService();
    // Close is assumed from the start, so a prompt shut without a tap on the rate button is
    // reported as "close".
    analyticsAction_ = AnalyticsAction::Close;
}

void RateUsPopupButtonBehaviour::Rate() {
    if (!uiEntity_ || !rateService_ || !internetService_) return;
    // Set ahead of the connection check, so a tap made offline still reports "rate" when the
    // prompt closes later.
    analyticsAction_ = AnalyticsAction::Rate;
    if (!internetService_->IsInternetAvailable()) {
        internetService_->ShowNoInternetPopup();
        return;
    }
    rateService_->RateApp();
    // An entity that is no longer enabled is not marked again.
    if (uiEntity_->entityEnabled()) uiEntity_->isDestroyed(true);
}

// The prompt is closing, by its rate button or its close control.
void RateUsPopupButtonBehaviour::DestroyListeners() {
    if (analyticsService_ && rateService_ && analyticsAction_ != AnalyticsAction::None) {
        const char* action = analyticsAction_ == AnalyticsAction::Rate ? "rate" : "close";
        analyticsService_->CreateFirebaseEvent("rate_us_popup", {{"placement", std::string("popup")},
                                                                 {"action", std::string(action)},
                                                                 {"show_count", rateService_->PopupShowCount()}});
    }
    // Back to None, so a second call without a new CreateListeners sends no second report.
    analyticsAction_ = AnalyticsAction::None;
    uiEntity_ = {};
}

void RegisterRateUsPopupScripts(engine::TypeRegistry& types) {
    engine::AddScriptType<RateUsPopupButtonBehaviour>(types);
}

}  // namespace game
