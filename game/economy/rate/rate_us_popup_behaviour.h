#pragma once

#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class AnalyticsService;
class InternetService;
class RateService;
class UiEntity;

// The rate-us prompt's buttons: rating opens the game's store page (or says there is no connection and stays), and
// whichever way the prompt closes, one report says whether the player went to rate and how often it was shown.
class RateUsPopupButtonBehaviour final : public engine::Script, public IEventListener {
public:
    enum class AnalyticsAction : int { None = 0, Rate = 1, Close = 2 };

    static void Describe(engine::TypeBuilder<RateUsPopupButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void Rate();

private:
    engine::ecs::Ref<UiEntity> uiEntity_;
    AnalyticsService* analyticsService_ = nullptr;
    InternetService* internetService_ = nullptr;
    RateService* rateService_ = nullptr;
    AnalyticsAction analyticsAction_ = AnalyticsAction::None;
};

// Describes the rate-us prompt's script, so that its template can name it.
void RegisterRateUsPopupScripts(engine::TypeRegistry& types);

}  // namespace game
