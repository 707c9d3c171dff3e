#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/group.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/chest.h"
#include "game/types/chest_serialized.h"
#include "game/types/chest_type.h"
#include "game/ui/font_material.h"

namespace engine {
class Node;
class SkeletonAnimation;
class SkeletonData;
class TypeRegistry;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class InternetService;
class RewardService;

// One chest slot of the garage: the chest's picture and its countdown, a turning wait sign while the chest waits for
// the server's time, and the chest itself, lid ajar, once it can be opened. A tap on a counting chest offers ways to
// open it sooner; a tap on one that is ready checks the server's time and then opens it.
class OpeningChestVisualBehaviour final : public engine::Script,
                                          public IEventListener,
                                          public IChestTimeRemainingListener,
                                          public IChestHangarStateListener,
                                          public IChestTimeValidationStatusListener,
                                          public IChestTimeValidationRequestedRemovedListener {
public:
    static constexpr const char* TimeFormat = "{0:D2}:{1:D2}:{2:D2}";

    // How the slot looks in one state of its chest.
    struct ChestSlotVisual {
        std::string backgroundImage;
        std::string text;
        float fontSize = 0;
        engine::Color textColor;
        FontMaterial textMaterial;
        static void Describe(engine::TypeBuilder<ChestSlotVisual>& type);
    };

    static void Describe(engine::TypeBuilder<OpeningChestVisualBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTimeRemaining(ChestEntity& entity, float value) override;
    void OnChestHangarState(ChestEntity& entity, ChestSerialized::State state) override;
    void OnTimeValidationStatus(ChestEntity& entity, TimeValidationStatus status) override;
    void OnTimeValidationRequestedRemoved(ChestEntity& entity) override;
    void ChestButton_OnClick();

    engine::Handle<engine::ui::Image> icon;
    engine::Handle<engine::ui::Image> backgroundImage;
    engine::Handle<engine::ui::Text> timeLabel;
    engine::Handle<engine::Node> animationRoot;
    engine::Handle<engine::Node> loadingCircle;
    std::map<ChestSerialized::State, ChestSlotVisual> chestsVisual;

private:
    void ShowState(ChestSerialized::State state);
    void StopWaitingForTime();

    engine::ecs::Ref<ChestEntity> chest_;
    Contexts* contexts_ = nullptr;
    InternetService* internet_ = nullptr;
    RewardService* rewards_ = nullptr;
    bool isWaitingForTime_ = false;
};

// The chest in a slot, idling in the pose of its kind.
class OpeningChestAnimationBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<OpeningChestAnimationBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::SkeletonAnimation> animation;
    std::vector<std::string> idleMenuAnimations;
    std::map<ChestType, const engine::SkeletonData*> animations;
};

// The garage's row of four chest slots: each chest at the place of its slot, and an empty place wherever no chest
// lies, so the row keeps its shape as chests come and go.
class OpeningChestsStateBehaviour final : public engine::Script,
                                          public IEventListener,
                                          public engine::ecs::GroupObserver {
public:
    static void Describe(engine::TypeBuilder<OpeningChestsStateBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnEntityAdded(engine::ecs::Entity& entity, int index, engine::ecs::Component* component) override;
    void OnEntityRemoved(engine::ecs::Entity& entity, int index, engine::ecs::Component* component) override;

    engine::Handle<engine::Node> chestsRoot;
    std::string emptySlotPrefab;

private:
    void RefreshLayout();

    engine::ecs::Group<ChestEntity>* chests_ = nullptr;
    std::vector<engine::ecs::Ref<ChestEntity>> chestBuffer_;
    std::vector<engine::Handle<engine::Node>> emptySlots_;
};

void RegisterOpeningChestScripts(engine::TypeRegistry& types);

}  // namespace game
