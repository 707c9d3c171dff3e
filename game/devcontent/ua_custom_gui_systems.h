#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/systems.h"
#include "game/devcontent/dev_cheats.h"
#include "game/model/feature.h"

namespace engine {
class Node;
struct Rect;
}  // namespace engine
namespace engine::ecs {
template <class E>
class Group;
}
namespace engine::ui {
class ImmediateButtons;
}

namespace game {

class CarEntity;
class Contexts;
class Services;
class UaEntity;

// The capture panel: large buttons drawn over the game while the developer's overlay is on (F2 under --debug), for
// someone who records the game. Its switches hide the announcers, the cars' name plates, the garage's left column
// or the race's interface, and its buttons change progress as the developer menu's do. It makes the entity that
// holds the switches, so that the interface's capture views have something to follow.
class UaSettingsCustomGuiSystem final : public engine::ecs::System {
public:
    // The panel's look, by address: its canvas lays the buttons out in 1920 × 1080 units.
    static constexpr const char* PanelTemplate = "Prefabs/DevMenu/CapturePanel";

    UaSettingsCustomGuiSystem(Contexts& contexts, Services& services);
    ~UaSettingsCustomGuiSystem() override;

    void Execute() override;

private:
    bool Button(engine::Rect rect, const std::string& caption);
    // A switch of the settings entity, captioned with what a press does.
    void Switch(engine::Rect rect, const char* what, bool (UaEntity::*get)() const, void (UaEntity::*set)(bool));

    Contexts& contexts_;
    Services& services_;
    DevCheats cheats_;
    engine::ecs::Group<CarEntity>& aliveNotFinishedEnemies_;
    DevCheats::SubscriptionType subToPurchase_ = DevCheats::SubscriptionType::Weekly;
    engine::Handle<engine::Node> panel_;
    engine::Handle<engine::ui::ImmediateButtons> buttons_;
};

// The capture panel's feature; the common features of a debug game add it.
class UaCustomGuiSystems final : public Feature {
public:
    UaCustomGuiSystems(Contexts& contexts, Services& services);
};

}  // namespace game
