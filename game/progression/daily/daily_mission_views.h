#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/mission.h"
#include "game/types/car_class_type.h"
#include "game/types/chest_type.h"
#include "game/types/currency_type.h"
#include "game/types/mission_state.h"
#include "game/types/rarity_type.h"

namespace engine {
class Node;
class SkeletonAnimation;
class SkeletonData;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui
namespace modules::general {
class SchedulerTask;
}

namespace game {

class Contexts;
class PrefsService;
class Services;
class UiEntity;

// The look of a progress bar that turns from a mission in play to a finished one: its picture and the style of its
// numbers.
struct MissionVisualDef {
    std::string progressBarForCompletedMission;
    std::string progressBarForActiveMission;
    // The colours that the numbers take in each state.
    engine::Color materialProgressTextForCompletedMission;
    engine::Color materialProgressTextForActiveMission;
    engine::Handle<engine::ui::Image> progressBar;
    engine::Handle<engine::ui::Text> progressText;

    engine::ui::Text* ProgressText() const;
    // Completed and Active each have their look; other states leave the bar as it is.
    void SetState(MissionState state) const;

    static void Describe(engine::TypeBuilder<MissionVisualDef>& type);
};

// The daily tab's list: each mission given a cell of this panel takes its place in the list as it comes. A mission
// claimed there leaves its row to the one drawn after it, so that the rows below stay where the player saw them and
// a second tap on Claim does not land on the next mission.
class DailyMissionsHandlerBehaviour final : public engine::Script,
                                            public IEventListener,
                                            public IMissionAnyUiHandlerListener {
public:
    static void Describe(engine::TypeBuilder<DailyMissionsHandlerBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyUiHandler(MissionEntity& entity, Ref<UiEntity> handler) override;

    engine::Handle<engine::ui::RectTransform> parentTransform;

private:
    engine::ecs::Ref<UiEntity> panel_;
    engine::ecs::ListenerHolder<MissionEntity> holder_;
    // The missions of the list's rows, top to bottom; one that has left keeps its row until a newcomer takes it.
    std::vector<engine::ecs::Ref<MissionEntity>> rows_;
};

// The daily chest's words and picture, and its claim: the chest is opened on the rewards screen and the next daily
// chest takes its place.
class DailyMissionCellVisualBehaviour final : public engine::Script, public IEventListener {
public:
    static constexpr const char* ClaimedChestsCountKey = "daily_missions_claimed_chests_count";

    static void Describe(engine::TypeBuilder<DailyMissionCellVisualBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void ReloadVisual();
    void ClaimDailyReward_OnClick();

    engine::Handle<engine::ui::Text> infoText;
    engine::Handle<engine::ui::Image> rewardImage;
    engine::Handle<engine::ui::Button> claimButton;

private:
    engine::ecs::Ref<MissionEntity> reward_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::Connection clicks_;
};

// The daily chest's progress: the count of finished missions toward it, and the claim button once it is full. The count
// is the counter's own, so missions finished past the target show, as they count toward the next chest.
class DailyRewardProgressImageBehaviour final : public engine::Script,
                                                public IEventListener,
                                                public IMissionQuantityListener,
                                                public IMissionAnyIntegerListener {
public:
    static void Describe(engine::TypeBuilder<DailyRewardProgressImageBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnQuantity(MissionEntity& entity, std::int32_t value, std::int32_t maxValue) override;
    void OnAnyInteger(MissionEntity& entity, std::int32_t value) override;
    void SetNewCount(int value, int maxValue);

    MissionVisualDef missionVisualDef;
    engine::Handle<engine::Node> buttonCompletedMission;
    engine::Handle<engine::Node> buttonActiveMission;
    engine::Handle<engine::Node> vfxRoot;
    // The burst that greets a chest ready to claim.
    std::string particle;
    engine::Handle<engine::Node> imageRoot;
    engine::Handle<engine::Node> animationRoot;

private:
    void Burst();
    void DestroyBursts();

    engine::ecs::Ref<MissionEntity> reward_;
    engine::ecs::ListenerHolder<MissionEntity> holder_;
    std::vector<engine::Handle<engine::Node>> bursts_;
};

// The daily chest, once it can be claimed, in the rig of its kind, breathing in one of the menu's idle moves.
class DailyMissionRewardAnimationBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<DailyMissionRewardAnimationBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::SkeletonAnimation> animation;
    std::vector<std::string> idleMenuAnimations;
    std::map<ChestType, const engine::SkeletonData*> animations;
};

// A bar from nothing to the target, filled with the progress.
class DailyMissionsSliderBehaviour final : public engine::Script,
                                           public IEventListener,
                                           public IMissionQuantityListener {
public:
    static void Describe(engine::TypeBuilder<DailyMissionsSliderBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnQuantity(MissionEntity& entity, std::int32_t value, std::int32_t maxValue) override;

    engine::Handle<engine::ui::Slider> slider;
    engine::Handle<engine::ui::Text> progressText;

private:
    engine::ecs::Ref<MissionEntity> mission_;
};

// What the mission asks, in words; under it, where those words leave it open, what counts towards it.
class MissionCellInfoBehaviour final : public engine::Script, public IEventListener, public IMissionTypeListener {
public:
    static void Describe(engine::TypeBuilder<MissionCellInfoBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnMissionType(MissionEntity& entity, MissionType value) override;

    engine::Handle<engine::ui::Text> infoText;
    engine::Handle<engine::ui::Text> countsText;

private:
    // As many names as the line holds at the cell's width.
    static constexpr std::size_t kNamedCards = 3;

    std::string ClassSkillsLine(CarClassType carClass) const;
    std::string CountsLine(const MissionEntity& mission, MissionType value) const;

    engine::ecs::Ref<MissionEntity> mission_;
    PrefsService* prefs_ = nullptr;
};

// The cell's face for each state: progress in play, the claim once finished, the timer while cooling down.
class MissionCellLayoutBehaviour final : public engine::Script, public IEventListener, public IMissionStateListener {
public:
    static void Describe(engine::TypeBuilder<MissionCellLayoutBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnMissionState(MissionEntity& entity, MissionState value) override;

    MissionVisualDef missionVisualDef;
    engine::Handle<engine::Node> completedMissionLayout;
    engine::Handle<engine::Node> activeMissionLayout;
    engine::Handle<engine::Node> missionRoot;
    engine::Handle<engine::Node> timerLayout;

private:
    engine::ecs::Ref<MissionEntity> mission_;
};

// The mission's prize: its picture and how many.
class MissionCellRewardBehaviour final : public engine::Script, public IEventListener, public IMissionRewardListener {
public:
    struct MissionCurrencyRewardVisual {
        CurrencyType rewardType = CurrencyType::None;
        std::string rewardSprite;
        static void Describe(engine::TypeBuilder<MissionCurrencyRewardVisual>& type);
    };
    struct MissionRarityRewardVisual {
        RarityType rewardType = RarityType::Common;
        std::string rewardSprite;
        static void Describe(engine::TypeBuilder<MissionRarityRewardVisual>& type);
    };

    static void Describe(engine::TypeBuilder<MissionCellRewardBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnMissionReward(MissionEntity& entity, const MissionRewardWeight* value) override;

    std::vector<engine::Handle<engine::ui::Text>> rewardCountTexts;
    std::vector<engine::Handle<engine::ui::Image>> rewardImages;
    std::vector<MissionCurrencyRewardVisual> missionCurrencyRewardsVisual;
    std::vector<MissionRarityRewardVisual> missionCardRewardsVisual;

private:
    engine::ecs::Ref<MissionEntity> mission_;
};

// The time left of a cooldown; when it ends, the daily tab is laid out anew with the next mission.
class MissionCellTimerBehaviour final : public engine::Script,
                                        public IEventListener,
                                        public IMissionTimeRemainingListener,
                                        public IMissionTimeRemainingRemovedListener {
public:
    static constexpr const char* TimeFormat = "{0:D2}:{1:D2}:{2:D2}";

    static void Describe(engine::TypeBuilder<MissionCellTimerBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTimeRemaining(MissionEntity& entity, float value) override;
    void OnTimeRemainingRemoved(MissionEntity& entity) override;

    engine::Handle<engine::ui::Text> timeText;

private:
    engine::ecs::Ref<MissionEntity> mission_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
};

// Claims a finished mission's prize once the server's clock has vouched for it, after the claim's sparkle.
class MissionCellClaimBehaviour final : public engine::Script,
                                        public IEventListener,
                                        public IMissionTimeValidationStatusListener,
                                        public IMissionTimeValidationRequestedRemovedListener {
public:
    static constexpr float ClaimVfxDuration = 1.0f;

    static void Describe(engine::TypeBuilder<MissionCellClaimBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTimeValidationStatus(MissionEntity& entity, TimeValidationStatus value) override;
    void OnTimeValidationRequestedRemoved(MissionEntity& entity) override;
    void ClaimMissionReward_OnClick();
    void ClaimMissionReward(MissionEntity& mission);

    std::string claimVfxPrefab;
    engine::Handle<engine::Node> claimVfxRoot;
    engine::Handle<engine::ui::Button> claimButton;

private:
    void Listen(bool on);
    void DestroyClaimVfx();
    void GiveDelayedReward();

    engine::ecs::Ref<MissionEntity> mission_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::Connection clicks_;
    bool listening_ = false;
    engine::Handle<engine::Node> claimVfx_;
    std::shared_ptr<modules::general::SchedulerTask> vfxTask_;
    std::shared_ptr<modules::general::SchedulerTask> rewardTask_;
    float tapTime_ = 0;
};

// Ends every running cooldown at once, for gems.
class RefreshDailyMissionsBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<RefreshDailyMissionsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void RefreshMissions();

    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::Text> countPrice;

private:
    engine::ecs::Ref<MissionEntity> mission_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::Connection clicks_;
    int price_ = 0;
};

}  // namespace game
