#pragma once

#include <string>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "game/core/utilities/bounce_tween_scale.h"
#include "game/core/views/event_listener.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/tween_params.h"
#include "game/model/chest.h"
#include "game/model/game.h"
#include "game/model/ui.h"

namespace engine {
class Node;
class TweenRunner;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class GameService;
class IRaceReward;
class RewardService;
class VibrationService;

// The amount a currency reward of the race gives, shortened from five digits on. Where the prize is not in coins, the
// panel may also name it under the coins' total, as "+" and the amount, so that the total leaves nothing out.
class SidePanelCurrencyRewardBehaviour final : public engine::Script, public IEventListener {
public:
    static constexpr const char* PrizeInTotalText = "+";

    static void Describe(engine::TypeBuilder<SidePanelCurrencyRewardBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::ui::Text> amountLabel;
    engine::Handle<engine::ui::Text> prizeInTotalLabel;
};

// The coins that a map race pays in all, its regular coins with a coin prize's, shown only when it pays regular
// coins. Where the panel shows the prize above the total, the regular coins have a line of their own between them,
// so that the total is the sum of the lines above it.
class SidePanelRegularRewardBehaviour final : public engine::Script, public IEventListener {
public:
    static constexpr const char* TotalRewardText = "TOTAL REWARD +";
    static constexpr const char* FinishBonusText = "Finish bonus +";

    static void Describe(engine::TypeBuilder<SidePanelRegularRewardBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::Node> regularRewardRoot;
    engine::Handle<engine::ui::Text> regularRewardLabel;
    engine::Handle<engine::ui::Text> finishBonusLabel;
};

// The first online win of a day pays extra coins by place and league: the panel says so and shows how many, for as
// long as the day's extra is still to be had or this race has just taken it. A later online race of the day pays
// none, and its panel says why, where the extra would stand, so that a win paid in a chest and rank points alone
// does not read as coins forgotten.
class SidePanelOnlineDailyWinBehaviour final : public engine::Script, public IEventListener {
public:
    static constexpr const char* TotalRewardFormat = "TOTAL REWARD +{0}";

    static void Describe(engine::TypeBuilder<SidePanelOnlineDailyWinBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::Node> firstWinLabelRoot;
    engine::Handle<engine::Node> rewardRoot;
    engine::Handle<engine::ui::Text> rewardLabel;
    engine::Handle<engine::Node> laterRaceRoot;
};

// The car of the boss the race was run against, by its icon, the emblem of its class, and in words by its name, the
// class that the emblem stands for and where it is to be found: the win unlocks the car for the chests and the shop,
// it does not give it, so that neither the emblem nor the name reads as a car won over the chest; a champion's race
// shows no car.
class SidePanelBossCarBehaviour final : public engine::Script, public IEventListener {
public:
    static constexpr const char* CarWordsFormat = "{0}, a {1} car: find it in chests and the shop";

    static void Describe(engine::TypeBuilder<SidePanelBossCarBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::Node> carRoot;
    engine::Handle<engine::ui::Image> carIcon;
    engine::Handle<engine::ui::Text> carWordsLabel;
};

// A subscriber's panel wears the premium mark and the doubled reward's mark, which others never see.
class SidePanelSetPremiumBehaviour final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<SidePanelSetPremiumBehaviour>& type);
    void OnEnabled() override;

    engine::Handle<engine::Node> premiumRoot;
    engine::Handle<engine::Node> doubleRewardRoot;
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

// The offer to double the race's reward for a video; a subscriber has it doubled at once. Doubling gives the reward
// once more, and the amount and the coins in all count up to their double together, bouncing when they get there. A
// skipped video leaves for the garage; one that could not be shown leaves the offer as it was.
class SidePanelDoubleRewardBehaviour final : public engine::Script, public IEventListener, public IUiAdsResultListener {
public:
    explicit SidePanelDoubleRewardBehaviour(engine::TweenRunner& tweens);
    static void Describe(engine::TypeBuilder<SidePanelDoubleRewardBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAdsResult(UiEntity& entity, AdsResultComponent::Type value) override;
    void DoubleRewardButton_OnClick();

    engine::Handle<engine::Node> claimButtonRoot;
    engine::Handle<engine::ui::Button> doubleRewardButton;
    engine::Handle<engine::Node> adsButtonsRoot;
    engine::Handle<engine::ui::Text> regularRewardLabel;
    engine::Handle<engine::Node> regularRewardRoot;
    engine::Handle<engine::ui::Text> finishBonusLabel;
    engine::Handle<engine::ui::Text> rewardLabel;
    engine::Handle<engine::Node> rewardRoot;
    // Optional: the prize named again under the total, which doubles with it.
    engine::Handle<engine::ui::Text> prizeInTotalLabel;
    TweenParams forAdsTweenParams;
    TweenParams onSubscriptionTweenParams;
    ScaleFeedbackData doubleRewardScaleData;
    ScaleFeedbackData backScaleData;

private:
    void ShowButtons(bool isAds);
    void DoubleReward(const TweenParams& params);
    std::int64_t RegularCoins(const IRaceReward& reward) const;

    engine::TweenRunner& tweens_;
    BounceTweenScale regularBounce_;
    BounceTweenScale rewardBounce_;
    engine::TweenHandle doublingCount_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::ecs::Ref<UiEntity> panel_;
    engine::ecs::Ref<GameEntity> race_;
    bool isWaitingForVideo_ = false;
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
