#pragma once

#include <map>
#include <string>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/chest.h"
#include "game/model/ui.h"
#include "game/types/rarity_type.h"

namespace engine {
class Node;
class TypeRegistry;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class AnalyticsService;
class BankService;
class InternetService;
class RewardService;
class VibrationService;

// The chest a boost popup is about: its name, picture and the time it still needs.
class ChestBoostVisualBehaviour final : public engine::Script,
                                        public IEventListener,
                                        public IChestTimeRemainingListener,
                                        public IChestTimeRemainingRemovedListener {
public:
    static constexpr const char* TIME_FORMAT = "{0:D2}:{1:D2}:{2:D2}";

    static void Describe(engine::TypeBuilder<ChestBoostVisualBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTimeRemaining(ChestEntity& entity, float value) override;
    void OnTimeRemainingRemoved(ChestEntity& entity) override;
    void SetTimeRemainingLabel(float seconds);

    engine::Handle<engine::ui::Text> chestName;
    engine::Handle<engine::ui::Image> chestImage;
    engine::Handle<engine::ui::Text> remainingTime;

protected:
    void OnEnabled() override;

private:
    engine::ecs::Ref<ChestEntity> chest_;
};

// Two ways to open a chest sooner: a video takes a fixed time off its timer, and gems open it now (free once the
// timer has run out, or for a free chest). Opening always checks the server's time first.
class ChestBoostButtonsBehaviour final : public engine::Script,
                                         public IEventListener,
                                         public IChestTimeRemainingListener,
                                         public IChestTimeRemainingRemovedListener,
                                         public IChestAdsResultListener,
                                         public IChestTimeValidationStatusListener {
public:
    static void Describe(engine::TypeBuilder<ChestBoostButtonsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTimeRemaining(ChestEntity& entity, float value) override;
    void OnTimeRemainingRemoved(ChestEntity& entity) override;
    void OnAdsResult(ChestEntity& entity, AdsResultComponent::Type value) override;
    void OnTimeValidationStatus(ChestEntity& entity, TimeValidationStatus status) override;
    void OpenChest(bool isForTimeRemainingRemoved);
    void UpdateGemsCount();
    void SpeedUpButton_OnClick();
    void OpenNowButton_OnClick();

    engine::Handle<engine::ui::Button> speedUpButton;
    engine::Handle<engine::ui::Button> openNowButton;
    engine::Handle<engine::ui::Text> gemsCount;
    engine::Handle<engine::ui::Text> speedUpTime;
    engine::Handle<engine::Node> gemsTitleObject;
    engine::Handle<engine::Node> freeTitleObject;

private:
    bool HasChest() const;
    void GiveChest();
    void StopWaitingForTime();

    engine::ecs::Ref<ChestEntity> chest_;
    engine::ecs::Ref<UiEntity> popup_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    std::int64_t gemsCountValue_ = 0;
    std::int64_t beforeTimeValidationGemsPrice_ = 0;
    bool isOpeningForTimeRemainingRemoved_ = false;
    bool isWaitingForTime_ = false;
};

// What the chest holds: the count of its items and cars, and the guaranteed cards of the higher rarities.
class ChestBoostFillCellsBehaviour final : public engine::Script, public IEventListener {
public:
    // One line of a cell: a picture, a title and "x" with a count.
    struct ElementInfo {
        std::string text;
        std::string sprite;
        engine::Color textColor{1, 1, 1, 1};
        static void Describe(engine::TypeBuilder<ElementInfo>& type);
    };

    static void Describe(engine::TypeBuilder<ChestBoostFillCellsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

    engine::Handle<engine::Node> cellsRoot;
    std::string elementPrefab;
    ElementInfo countInfo;
    ElementInfo shellInfo;
    std::map<RarityType, ElementInfo> rarityInfos;

private:
    void AddElement(const ElementInfo& info, int count);

    std::vector<engine::Handle<engine::Node>> elements_;
};

void RegisterChestBoostPopupScripts(engine::TypeRegistry& types);

}  // namespace game
