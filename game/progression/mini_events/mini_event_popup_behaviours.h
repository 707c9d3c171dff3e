#pragma once

#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "game/core/views/event_listener.h"
#include "game/model/ui.h"

namespace engine {
template <class T>
class TypeBuilder;
class TypeRegistry;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MiniEventsService;

// The garage's mini-event button: the running event's name and icons, the time left in its slot, and a tap that
// opens the event's popup, claiming the event the first time. A claimed event shows its other face, which opens the
// popup again.
class MiniEventVisualButtonBehaviour final : public engine::Script,
                                             public IEventListener,
                                             public IUiMiniEventTypeListener,
                                             public IUiTimeRemainingListener {
public:
    static constexpr const char* TimeFormat = "{0:D2}:{1:D2}:{2:D2}";

    static void Describe(engine::TypeBuilder<MiniEventVisualButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnMiniEventType(UiEntity& entity, MiniEventType value) override { SetMiniEventType(value); }
    void OnTimeRemaining(UiEntity& entity, float value) override;

    // A tap on the active face.
    void MiniEventFirstButton_OnClick();

    engine::Handle<engine::ui::Image> activeIcon;
    engine::Handle<engine::ui::Image> claimIcon;
    std::vector<engine::Handle<engine::ui::Text>> nameLabels;
    engine::Handle<engine::ui::Text> timeLabel;
    engine::Handle<engine::ui::Image> timerBackground;
    engine::Color activeTimerBackgroundColor;
    engine::Color claimTimerBackgroundColor;
    engine::Handle<engine::ui::Button> activeButtonRoot;
    engine::Handle<engine::ui::Button> claimButtonRoot;

private:
    void OnEnabled() override;
    void OnDisabled() override {
        activeClicks_.Disconnect();
        claimClicks_.Disconnect();
    }
    void SetMiniEventType(MiniEventType type);
    void ShowClaimed(bool claimed);

    engine::Connection activeClicks_;
    engine::Connection claimClicks_;
    engine::ecs::Ref<UiEntity> miniEventEntity_;
    UiContext* uiContext_ = nullptr;
    MiniEventsService* miniEventsService_ = nullptr;
};

// The event popup's race button: once the server's time vouches that the event still runs, the race against the
// event's field starts through the online race's checks and the event's popups close; without that time, "No Internet
// connection". A start refused (another start runs, a race is under way, the game is on its way elsewhere) leaves the
// popup open for another tap.
class MiniEventRaceButtonBehaviour final : public engine::Script,
                                           public IEventListener,
                                           public IUiTimeValidationStatusListener,
                                           public IUiTimeValidationRequestedRemovedListener {
public:
    static void Describe(engine::TypeBuilder<MiniEventRaceButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTimeValidationStatus(UiEntity& entity, TimeValidationStatus value) override;
    void OnTimeValidationRequestedRemoved(UiEntity& entity) override { StopWaiting(); }

    // A tap on the race button.
    void MiniEventButton_OnClick();

    // The event's name in analytics.
    static std::string_view GetMiniEventName(MiniEventType type);

    engine::Handle<engine::ui::Button> buttonMiniEvent;

private:
    void OnEnabled() override;
    void OnDisabled() override { clicks_.Disconnect(); }
    void StopWaiting();

    engine::Connection clicks_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::ecs::Ref<UiEntity> miniEventEntity_;
    bool isWaiting_ = false;
};

// The event popup's words and picture: the event's name, what it changes, and its icon.
class MiniEventPopupBehaviour final : public engine::Script, public IEventListener, public IUiMiniEventTypeListener {
public:
    static void Describe(engine::TypeBuilder<MiniEventPopupBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnMiniEventType(UiEntity& entity, MiniEventType value) override;

    engine::Handle<engine::ui::Text> headingLabel;
    engine::Handle<engine::ui::Text> descriptionLabel;
    engine::Handle<engine::ui::Image> icon;

private:
    engine::ecs::Ref<UiEntity> uiEntity_;
};

// Describes the mini event's scripts, so that their templates can name them.
void RegisterMiniEventScripts(engine::TypeRegistry& types);

}  // namespace game
