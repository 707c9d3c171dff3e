#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/ordered_map.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/node.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/chest.h"
#include "game/model/ui.h"
#include "game/types/chest_boost_count_cell_element_type.h"
#include "game/types/rarity_type.h"

namespace engine {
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
    // The video's words: the time it takes off, or, once no more than that is left, that it opens the chest.
    void UpdateSpeedUpTitle();
    void SpeedUpButton_OnClick();
    void OpenNowButton_OnClick();

    engine::Handle<engine::ui::Button> speedUpButton;
    engine::Handle<engine::ui::Button> openNowButton;
    engine::Handle<engine::ui::Text> gemsCount;
    engine::Handle<engine::ui::Text> speedUpTime;
    engine::Handle<engine::Node> gemsTitleObject;
    engine::Handle<engine::Node> freeTitleObject;
    engine::Handle<engine::Node> speedUpTitleObject;
    engine::Handle<engine::Node> opensTitleObject;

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

// One line of a chest's count cell: what is counted, its picture and "x" with how many.
class ChestBoostCellCountElement final : public engine::Script {
public:
    struct CellCountElementInfo {
        std::string text;
        std::string sprite;
        static void Describe(engine::TypeBuilder<CellCountElementInfo>& type);
    };

    static void Describe(engine::TypeBuilder<ChestBoostCellCountElement>& type);
    void Initialize(ChestBoostCountCellElementType type, int count);

    engine::Handle<engine::ui::Text> titleText;
    engine::Handle<engine::ui::Image> elementImage;
    engine::Handle<engine::ui::Text> countText;
    std::map<ChestBoostCountCellElementType, CellCountElementInfo> elementsInfo;
};

// One line of a chest's rarity cell: the rarity's cards in its colour, their picture and "x" with how many.
class ChestBoostCellRarityElement final : public engine::Script {
public:
    struct CellRarityElementInfo {
        std::string textType;
        std::string sprite;
        engine::Color textColor{1, 1, 1, 1};
        static void Describe(engine::TypeBuilder<CellRarityElementInfo>& type);
    };

    static void Describe(engine::TypeBuilder<ChestBoostCellRarityElement>& type);
    void Initialize(RarityType rarity, int count);

    engine::Handle<engine::ui::Text> typeText;
    engine::Handle<engine::ui::Image> elementImage;
    engine::Handle<engine::ui::Text> countText;
    std::map<RarityType, CellRarityElementInfo> elementsInfo;
};

// The lines of a cell, taken from their template's pool under the cell and given back together, as the cell goes
// back to its own pool.
class PooledLines {
public:
    // The line's script of type T, or null when the template makes none.
    template <class T>
    T* Add(const std::string& prefab, const engine::Handle<engine::Node>& root) {
        engine::Node* line = Take(prefab, root);
        return line != nullptr ? line->GetScript<T>() : nullptr;
    }
    void ReturnAll();

private:
    engine::Node* Take(const std::string& prefab, const engine::Handle<engine::Node>& root);

    std::vector<engine::Handle<engine::Node>> lines_;
};

// How many items the chest holds, and how many of them are cars.
class ChestBoostCellCount final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<ChestBoostCellCount>& type);
    void Initialize(int commonCount, int shellsCount);
    void OnReturnedToPool() override { lines_.ReturnAll(); }

    engine::Handle<engine::Node> elementsRoot;
    std::string countCellElementPrefab;

private:
    PooledLines lines_;
};

// The card copies of the higher rarities that the chest is sure to give, a line each.
class ChestBoostCellRarity final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<ChestBoostCellRarity>& type);
    void Initialize(const engine::ecs::OrderedMap<RarityType, int>& countsByRarity);
    void OnReturnedToPool() override { lines_.ReturnAll(); }

    engine::Handle<engine::Node> elementsRoot;
    std::string rarityCellElementPrefab;

private:
    PooledLines lines_;
};

// What the chest holds: the cell of its item and car counts, and the cell of its rarer cards when it is sure to give
// any.
class ChestBoostFillCellsBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<ChestBoostFillCellsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

    engine::Handle<engine::Node> cellsRoot;
    std::string countCellPrefab;
    std::string rarityCellPrefab;

private:
    engine::Handle<engine::Node> countCell_;
    engine::Handle<engine::Node> rarityCell_;
};

void RegisterChestBoostPopupScripts(engine::TypeRegistry& types);

}  // namespace game
