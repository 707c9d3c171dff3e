#pragma once

#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/random.h"
#include "engine/base/signal.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/meta.h"

namespace engine {
class Node;
class SkeletonAnimation;
class TypeRegistry;
}  // namespace engine
namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class MapContext;
class AnalyticsService;
class BankService;
class FuelService;
class PopupCloseButtonBehaviour;

// The fuel offer's timer to a full tank, beside the pump who hands out the fuel and now and then waves or blinks.
class PopupFuelMainBehaviour final : public engine::Script, public IEventListener, public IMetaTimeRemainingListener {
public:
    static constexpr const char* TimerMinFormat = "{0:D2}m";
    static constexpr const char* TimerSecFormat = "{0:D2}s";

    static void Describe(engine::TypeBuilder<PopupFuelMainBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTimeRemaining(MetaEntity& entity, float value) override;
    void UpdateTimer();

    engine::Handle<engine::Node> timerRoot;
    engine::Handle<engine::Node> timerFinish;
    engine::Handle<engine::ui::Text> timeMinText;
    engine::Handle<engine::ui::Text> timeSecText;
    engine::Handle<engine::SkeletonAnimation> animation;
    std::string idle = "idle";
    std::vector<std::string> customIdle;

private:
    void PlayNextIdle();

    engine::ecs::Ref<MetaEntity> fuel_;
    engine::Connection animationEnded_;
    // Looks only: the pump's choice of move leaves the game's draws alone.
    engine::Random random_{0xf0e1};
};

// Fuel for a video: as much as the chosen race still lacks, or the tuning's fixed amount. The button waits for the
// video's answer; a watched one closes the offer, as a full tank does.
class PopupFuelAdsButtonBehaviour final : public engine::Script,
                                          public IEventListener,
                                          public IMetaIntegerListener,
                                          public IMetaAdsResultListener {
public:
    static void Describe(engine::TypeBuilder<PopupFuelAdsButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnInteger(MetaEntity& entity, std::int32_t value) override;
    void OnAdsResult(MetaEntity& entity, AdsResultComponent::Type value) override;
    int GetAdsFuelQuantity(int fuel) const;
    void UpdateButton(int fuel);
    void AdsButton_OnClick();

    engine::Handle<PopupCloseButtonBehaviour> popupCloseButtonBehaviour;
    engine::Handle<engine::ui::Button> adsButton;
    engine::Handle<engine::ui::Text> countFuelGetVideoText;

private:
    engine::ecs::Ref<MetaEntity> fuel_;
    MapContext* map_ = nullptr;
    AnalyticsService* analytics_ = nullptr;
};

// A full tank for gems: what is missing at the A/B test's price a unit; short of gems, the gem mini bank opens. The
// refill lets a start that waits on it go on before the offer closes.
class PopupFuelGemsButtonBehaviour final : public engine::Script, public IEventListener, public IMetaIntegerListener {
public:
    static void Describe(engine::TypeBuilder<PopupFuelGemsButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnInteger(MetaEntity&, std::int32_t value) override { UpdateButton(value); }
    int GetGemsCountForFullTank() const;
    void UpdateButton(int fuel);
    void GemsButton_OnClick();

    engine::Handle<PopupCloseButtonBehaviour> popupCloseButtonBehaviour;
    engine::Handle<engine::ui::Button> gemsButton;
    engine::Handle<engine::ui::Text> countFuelGetGemsText;
    engine::Handle<engine::ui::Text> countGemsText;

private:
    engine::ecs::Ref<MetaEntity> fuel_;
    Contexts* contexts_ = nullptr;
    FuelService* fuelService_ = nullptr;
    BankService* bank_ = nullptr;
};

// With a full tank the offer shrinks to a message: its buttons go and its frame closes up.
class PopupFuelBuyFullBehaviour final : public engine::Script, public IEventListener, public IMetaIntegerListener {
public:
    static constexpr float HeightButtons = 200;
    static constexpr float NewBottomLayout = 50;
    static constexpr const char* NewLabelText = "You have max fuel, use it for races!";

    static void Describe(engine::TypeBuilder<PopupFuelBuyFullBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnInteger(MetaEntity&, std::int32_t value) override { UpdatePopupsView(value); }
    void UpdatePopupsView(int fuel);

    engine::Handle<engine::Node> buttonsRoot;
    engine::Handle<engine::ui::RectTransform> popupRoot;
    engine::Handle<engine::ui::RectTransform> popupLayout;
    engine::Handle<engine::ui::Text> labelText;

private:
    engine::ecs::Ref<MetaEntity> fuel_;
};

// Describes the fuel popup's scripts.
void RegisterFuelPopupScripts(engine::TypeRegistry& types);

}  // namespace game
