#pragma once

#include <string>

#include "engine/ecs/ref.h"
#include "game/core/service.h"

namespace game {

class ITimeService;
class UiEntity;
enum class PopupType : int;

// The game's view of network reachability, which online races and every meta-game action that needs the server
// clock depend on. A reading is reused for a fifth of a second of real time, since systems ask every frame;
// reachability only says that a network is there, and no request is made to find out.
class InternetService final : public Service {
public:
    static constexpr float CacheValiditySeconds = 0.2f;

    InternetService(Contexts& contexts, ITimeService& timeService);

    bool IsInternetAvailable();

    void ShowNoInternetPopup();
    void ShowConnectionLostPopup();
    // A message popup of the given type with the text, blurring what is behind it.
    void ShowMessagePopup(PopupType popupType, std::string text);

private:
    bool IsPopupShown() const;

    ITimeService& timeService_;
    bool cacheIsAvailable_ = false;
    float cacheTime_ = 0;
    engine::ecs::Ref<UiEntity> popupEntity_;
};

}  // namespace game
