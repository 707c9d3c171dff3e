#pragma once

#include <memory>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/systems.h"
#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;
class UiEntity;

// One popup that the main garage may open by itself on the player's return.
class IHangarAutoPopupItem {
public:
    virtual ~IHangarAutoPopupItem() = default;
    virtual bool CanShow() = 0;
    virtual void Show() = 0;
};

// Opens at most one popup by itself as the player comes back to the main garage: the subscriber's reward, the daily
// gifts, the notifications prompt, the rate-us prompt or the starter pack, the first that is due. Once one has shown,
// none does until the next race starts; a visit to the league, shop, collection or map, or a tutorial, also keeps
// them away until then (HangarAutoPopupLock).
class HangarAutoPopupResolver {
public:
    HangarAutoPopupResolver(Contexts& contexts, Services& services);
    ~HangarAutoPopupResolver();

    void ShowAutoPopupIfNeeded();

private:
    std::vector<std::unique_ptr<IHangarAutoPopupItem>> popupItems_;
};

// Asks the resolver as the garage's main screen opens, and sets or clears the lock as the game goes between the
// garage, a race and the other screens. One popup stands at a time: the one that offers itself waits until the
// garage's own screen is up with no other popup over it (a message, the settings, one left open), no panel of
// missions and quests slid over it (the rewards of a claimed mission come back to it) and no lesson of the mechanic's
// on it, and is given up if the player leaves the main garage first. Until it has offered itself, the lesson of the
// tutorial's main chain that the garage holds waits (HangarAutoPopupLock::isOffering).
class HangarAutoPopupSystem final : public engine::ecs::System {
public:
    HangarAutoPopupSystem(Contexts& contexts, Services& services);

    void Initialize() override;
    void Cleanup() override;
    void TearDown() override;

private:
    // Neither a rank animation nor a tutorial holds the garage.
    bool GarageIsFree() const;

    Contexts& contexts_;
    HangarAutoPopupResolver resolver_;
    engine::ecs::Group<UiEntity>& openPanels_;
};

// The garage's and the race's part of the auto-popups: the choice as the screen opens, the subscriber's reward that
// goes with its popup, and the interstitial due since a race's result, asked for as the main garage opens.
class HangarAutoPopupSystems final : public Feature {
public:
    HangarAutoPopupSystems(Contexts& contexts, Services& services);
};

}  // namespace game
