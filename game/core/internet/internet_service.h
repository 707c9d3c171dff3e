#pragma once

#include "game/core/service.h"

namespace game {

class ITimeService;

// The game's view of network reachability, which online races and every meta-game action that needs the server
// clock depend on. A reading is reused for a fifth of a second of real time, since systems ask every frame;
// reachability only says that a network is there, and no request is made to find out.
class InternetService final : public Service {
public:
    static constexpr float CacheValiditySeconds = 0.2f;

    InternetService(Contexts& contexts, ITimeService& timeService);

    bool IsInternetAvailable();

private:
    ITimeService& timeService_;
    bool cacheIsAvailable_ = false;
    float cacheTime_ = 0;
};

}  // namespace game
