#pragma once

#include <memory>
#include <string>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/ecs/group.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/camera.h"
#include "game/model/trophy.h"
#include "game/progression/trophies/views/entities_group_scroll_view.h"

namespace engine {
class Node;
class TweenRunner;
}  // namespace engine
namespace engine::ui {
class Button;
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui
namespace modules::general {
class SchedulerTask;
}

namespace game {

class Contexts;
class Services;

// The quests' order: finished and waiting to be claimed first, then those in progress, then the claimed; within
// each, by their place in the list.
class TrophyScrollComparer {
public:
    static int GetGroup(const TrophyEntity& trophy);
    // Whether the first comes before the second.
    static bool Compare(const TrophyEntity& first, const TrophyEntity& second);
};

// The quests tab's list of every trophy that has words to show, laid out again whenever one is finished or claimed.
class TrophyScrollView final : public EntitiesGroupRecyclingScrollView<TrophyEntity> {
public:
    static constexpr float kCellSize = 235;

    static void Describe(engine::TypeBuilder<TrophyScrollView>& type);

protected:
    engine::ecs::Group<TrophyEntity>& GetGroup(const ViewServices& game) override;
    std::unique_ptr<engine::ecs::Collector<TrophyEntity>> GetTrigger(const ViewServices& game) override;
    Comparer GetComparer() override { return &TrophyScrollComparer::Compare; }
    float GetCellViewSize(int) override { return kCellSize; }
    std::string GetAssetPathForCell(int dataIndex, int cellIndex) override;
};

// The picture of a quest's prize.
class TrophyCellIconRewardViewBehaviour final : public engine::Script,
                                                public IEventListener,
                                                public IRewardIconListener {
public:
    static void Describe(engine::TypeBuilder<TrophyCellIconRewardViewBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnRewardIcon(TrophyEntity& entity, std::string icon) override;
    void CreateView(const std::string& icon);

    engine::Handle<engine::Node> iconRoot;

private:
    engine::ecs::Ref<TrophyEntity> trophy_;
    engine::Handle<engine::Node> shown_;
};

// How much of its currency a quest pays.
class TrophyCellRewardQuantityViewBehaviour final : public engine::Script,
                                                    public IEventListener,
                                                    public ICurrencyRewardListener {
public:
    static void Describe(engine::TypeBuilder<TrophyCellRewardQuantityViewBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnCurrencyReward(TrophyEntity& entity, CurrencyType type, std::int32_t quantity) override;
    static std::string EditTextForQuantityGems(int quantity);

    engine::Handle<engine::ui::Text> quantityReward;

private:
    engine::ecs::Ref<TrophyEntity> trophy_;
};

class TrophyHeadingBehaviour final : public engine::Script, public IEventListener, public ITrophyHeadingListener {
public:
    static void Describe(engine::TypeBuilder<TrophyHeadingBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnHeading(TrophyEntity& entity, std::string value) override;

    engine::Handle<engine::ui::Text> headingLabel;
    engine::Handle<engine::ui::Text> textLabel;

private:
    engine::ecs::Ref<TrophyEntity> trophy_;
};

// A quest's progress in numbers and on its bar; a claimed one reads as completed.
class TrophyProgressBehaviour final : public engine::Script,
                                      public IEventListener,
                                      public ITrophyQuantityListener,
                                      public IQuantityFloatListener,
                                      public IClaimedListener {
public:
    static constexpr const char* ClaimedText = "COMPLETED";

    static void Describe(engine::TypeBuilder<TrophyProgressBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnQuantity(TrophyEntity& entity, std::int32_t value, std::int32_t maxValue) override;
    void OnQuantityFloat(TrophyEntity& entity, float value, float maxValue) override;
    void OnClaimed(TrophyEntity& entity) override;
    void UpdateState(const TrophyEntity& trophy);

    engine::Handle<engine::ui::Text> progressLabel;
    engine::Handle<engine::ui::Slider> progressSlider;

private:
    engine::ecs::Ref<TrophyEntity> trophy_;
};

// Claims a finished quest after its sparkle, with touches held until then.
class TrophyCellRewardClaimBehaviour final : public engine::Script, public IEventListener {
public:
    static constexpr float VfxTimeDelay = 0.6f;

    static void Describe(engine::TypeBuilder<TrophyCellRewardClaimBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void Button_OnClick();

    std::string vfxClaimPrefab;
    engine::Handle<engine::Node> vfxGameRoot;
    engine::Handle<engine::ui::Button> button;

private:
    engine::ecs::Ref<TrophyEntity> trophy_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::Connection clicks_;
};

// The banner that announces a trophy in the garage: it drops in from above its area, stays, and rises away, then lets
// its toast go so that the next one comes. A finished trophy and one announced for its progress look different.
// While a popup blurs the garage, the banner would come and go unseen under it: it holds where it stands until the
// garage is clear again.
class TrophyToastBehaviour final : public engine::Script,
                                   public IEventListener,
                                   public ICameraBlurListener,
                                   public ICameraBlurRemovedListener {
public:
    explicit TrophyToastBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<TrophyToastBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnBlur(CameraEntity& entity) override;
    void OnBlurRemoved(CameraEntity& entity) override;

    engine::Handle<engine::ui::RectTransform> moveRoot;
    engine::Handle<engine::Node> finishedRoot;
    engine::Handle<engine::Node> defaultRoot;

private:
    engine::TweenRunner& tweens_;
    engine::ecs::Ref<TrophyEntity> toastEntity_;
    engine::ecs::Ref<CameraEntity> blurCamera_;
    engine::SequenceHandle moveSequence_;
};

// The garage's place for the trophy banners: each toast's view is put here as soon as it has one.
class TrophyToastParentBehaviour final : public engine::Script, private engine::ecs::GroupObserver {
public:
    static void Describe(engine::TypeBuilder<TrophyToastParentBehaviour>& type);

    engine::Handle<engine::ui::RectTransform> toastsRoot;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnEntityAdded(engine::ecs::Entity& entity, int index, engine::ecs::Component* component) override;
    void OnEntityRemoved(engine::ecs::Entity&, int, engine::ecs::Component*) override {}

    engine::ecs::Group<TrophyEntity>* toastsWithView_ = nullptr;
};

}  // namespace game
