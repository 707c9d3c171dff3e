#pragma once

#include <string>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/chest.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class GameService;
class RewardService;
class VibrationService;

// The amount a currency reward of the race gives, shortened from five digits on.
class SidePanelCurrencyRewardBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<SidePanelCurrencyRewardBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::ui::Text> amountLabel;
};

// The regular coins that a map race gives besides its reward, shown only when it gives them.
class SidePanelRegularRewardBehaviour final : public engine::Script, public IEventListener {
public:
    static constexpr const char* TotalRewardText = "TOTAL REWARD +";

    static void Describe(engine::TypeBuilder<SidePanelRegularRewardBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::Node> regularRewardRoot;
    engine::Handle<engine::ui::Text> regularRewardLabel;
};

// The side panel's claim: the reward is already given, so it only goes back to the garage, with a light jolt.
class SidePanelRewardClaimBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<SidePanelRewardClaimBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void ClaimButton_OnClick();

private:
    GameService* gameService_ = nullptr;
    VibrationService* vibration_ = nullptr;
    bool claimed_ = false;
};

// The picture of the chest that the race gave, in whichever state the result put it.
class ResultScreenChestBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<ResultScreenChestBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::ui::Image> chestImage;
};

// The chest that a boss race or a subscriber opens at once: the open button shows what is inside.
class ResultScreenChestOpenBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<ResultScreenChestOpenBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void OpenButton_OnClick();

private:
    Contexts* contexts_ = nullptr;
    RewardService* rewards_ = nullptr;
    bool opened_ = false;
};

// The chest that found no free slot: a video opens it now, or the player skips it and goes back to the garage.
class ResultScreenChestForVideoState final : public engine::Script,
                                             public IEventListener,
                                             public IChestAdsResultListener {
public:
    static void Describe(engine::TypeBuilder<ResultScreenChestForVideoState>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAdsResult(ChestEntity& entity, AdsResultComponent::Type value) override;
    void OpenForVideo_OnClick();
    void Skip_OnClick();

    engine::Handle<engine::Node> openForVideoButton;
    engine::Handle<engine::Node> skipButton;

private:
    void SetButtonsEnabled(bool enabled);
    void Leave();

    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::ecs::Ref<ChestEntity> chest_;
    bool left_ = false;
};

}  // namespace game
