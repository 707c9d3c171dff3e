#pragma once

#include <vector>

#include "engine/ecs/ref.h"
#include "game/model/feature.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class ChestsService;
class Contexts;
class ITimeService;
class IViewService;
class PrefsService;
class Services;
class UiEntity;
class VfxService;

// Keeps the hangar's chests alive and in step with their saved records in every game state: it rebuilds them at
// start, runs their countdowns, takes a watched video's hour off a chest, writes every change of state back, and
// saves which chests the race places give next whenever that changes.
class ChestSystems final : public Feature {
public:
    ChestSystems(Contexts& contexts, Services& services);
    ChestSystems(Contexts& contexts, PrefsService& prefs, ChestsService& chests, ITimeService& time);
};

// Gives the chests their views in slot order when the hangar opens, with a shine on those ready to open, and
// returns the views to their pool when it closes.
class OpeningChestsViewSystems final : public Feature {
public:
    OpeningChestsViewSystems(Contexts& contexts, Services& services);
    OpeningChestsViewSystems(Contexts& contexts, VfxService& vfx, IViewService& views);
};

// The garage's effects: a chest that becomes ready to open while the garage is shown starts to shine, one that stops
// being ready loses its shine, and leaving the garage puts out every effect it made.
class HangarMainVfxSystems final : public Feature {
public:
    HangarMainVfxSystems(Contexts& contexts, Services& services);
    HangarMainVfxSystems(Contexts& contexts, VfxService& vfx);
};

// Puts out every interface effect when the features of the screen that made them close, so that none outlives its
// screen: the garage's and the rewards screen's features end with it.
class DestroyVfxSystem final : public engine::ecs::System {
public:
    explicit DestroyVfxSystem(Contexts& contexts);
    void TearDown() override;

private:
    engine::ecs::Group<UiEntity>& effects_;
    std::vector<engine::ecs::Ref<UiEntity>> buffer_;
};

}  // namespace game
