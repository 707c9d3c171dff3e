#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/group.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/car.h"
#include "game/model/map.h"
#include "game/model/meta.h"
#include "game/model/slot.h"
#include "game/ui/arrowed_bubble.h"

namespace engine {
class Node;
class Template;
class TweenRunner;
class TypeRegistry;
}  // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
class Slider;
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

class Contexts;
class GameContext;
class IViewService;
class MapService;
class RaceData;
class RankService;
class Services;
class UiContext;
struct Slot;

enum class MapSidePanelElementMoveMode { None = 0, In = 1, Out = 2 };

// One part of the side panel that slides: in to its place, or out past the screen's right edge.
class IMapSidePanelElementTween {
public:
    virtual ~IMapSidePanelElementTween() = default;
    // `timeScale` is the share of the slide still to go when a slide the other way is cut short.
    virtual engine::TweenHandle Move(MapSidePanelElementMoveMode mode, float timeScale) = 0;
    virtual void GoToEnd(MapSidePanelElementMoveMode mode) = 0;
};

// The panel's race information, slid by its anchors: out, it stands one width right of its place.
class MapSidePanelRaceInfoTween final : public IMapSidePanelElementTween {
public:
    static constexpr float Duration = 0.8f;

    MapSidePanelRaceInfoTween(engine::TweenRunner& tweens, engine::Handle<engine::ui::RectTransform> moveRoot)
        : tweens_(tweens), moveRoot_(std::move(moveRoot)) {}

    engine::TweenHandle Move(MapSidePanelElementMoveMode mode, float timeScale) override;
    void GoToEnd(MapSidePanelElementMoveMode mode) override;

private:
    engine::TweenRunner& tweens_;
    engine::Handle<engine::ui::RectTransform> moveRoot_;
};

// The map screen's place for side panels: each open panel is put there.
class MapSidePanelParentBehaviour final : public engine::Script,
                                          public IEventListener,
                                          public engine::ecs::GroupObserver {
public:
    static void Describe(engine::TypeBuilder<MapSidePanelParentBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnEntityAdded(engine::ecs::Entity& entity, int, engine::ecs::Component*) override;
    void OnEntityRemoved(engine::ecs::Entity&, int, engine::ecs::Component*) override {}

    engine::Handle<engine::Node> panelsRoot;

private:
    void Place(MapEntity& panel);

    engine::ecs::Group<MapEntity>* panels_ = nullptr;
    IViewService* views_ = nullptr;
    std::vector<engine::ecs::Ref<MapEntity>> buffer_;
};

// Slides the panel in while its race is chosen and out when it is let go, then closes it. A change of mind halfway
// turns the slide round from where it stands; touches wait while it slides.
class MapSidePanelMoveBehaviour final : public engine::Script,
                                        public IEventListener,
                                        public IMapSelectedListener,
                                        public IMapSelectedRemovedListener {
public:
    explicit MapSidePanelMoveBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<MapSidePanelMoveBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnSelected(MapEntity& entity) override;
    void OnSelectedRemoved(MapEntity& entity) override;
    engine::SequenceHandle Move(MapSidePanelElementMoveMode mode);

    engine::Handle<engine::ui::RectTransform> raceInfoRoot;
    engine::Handle<engine::Node> touchBlocker;

private:
    void SlideOutAndClose();

    engine::TweenRunner& tweens_;
    engine::ecs::Ref<MapEntity> marker_;
    engine::ecs::Ref<MapEntity> panel_;
    std::vector<std::unique_ptr<IMapSidePanelElementTween>> elements_;
    engine::SequenceHandle sequence_;
};

// The race's recommended car level.
class RaceDataRecommendedLevelLabelBehaviour final : public engine::Script,
                                                     public IEventListener,
                                                     public IMapRaceDataListener {
public:
    static void Describe(engine::TypeBuilder<RaceDataRecommendedLevelLabelBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnRaceData(MapEntity& entity, const RaceData* value) override;

    engine::Handle<engine::ui::Text> label;

private:
    engine::ecs::Ref<MapEntity> marker_;
};

// What the race pays: its picture, the amount, and the doubling a subscriber gets.
class RaceDataRewardBehaviour final : public engine::Script, public IEventListener, public IMapRaceDataListener {
public:
    static void Describe(engine::TypeBuilder<RaceDataRewardBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnRaceData(MapEntity& entity, const RaceData* value) override;

    engine::Handle<engine::Node> rewardRoot;
    engine::Handle<engine::ui::Text> quantityLabel;
    engine::Handle<engine::ui::Text> titleLabel;
    engine::Handle<engine::Node> premiumRoot;

private:
    void DestroyReward();

    engine::ecs::Ref<MapEntity> marker_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::Handle<engine::Node> reward_;
};

// The fuel the race takes; online races take none and show none.
class RaceFuelCostBehaviour final : public engine::Script, public IEventListener, public IMapRaceDataListener {
public:
    static void Describe(engine::TypeBuilder<RaceFuelCostBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnRaceData(MapEntity& entity, const RaceData* value) override;

    engine::Handle<engine::ui::Text> fuelLabel;
    engine::Handle<engine::Node> visualRoot;

private:
    engine::ecs::Ref<MapEntity> marker_;
};

// A locked race's panel says what opens the race when its greyed play button is tapped, in a bubble over the button.
// While the race is locked, a catcher laid over the button takes the tap that the greyed button would let fall.
class LockedRaceHintBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<LockedRaceHintBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void LockedTap_OnClick();

    engine::Handle<engine::Node> lockedTap;
    // Where the bubble's arrow points, and the bubble's template.
    engine::Handle<engine::Node> bubbleRoot;
    const engine::Template* bubblePrefab = nullptr;

private:
    engine::ecs::Ref<MapEntity> marker_;
    MapContext* map_ = nullptr;
    const MapService* mapService_ = nullptr;
    ArrowedBubbleHint bubble_;
};

// Puts the active slot's car on the panel, while the panel's race is still chosen.
class MapSidePanelCarParentBehaviour final : public engine::Script,
                                             public IEventListener,
                                             public ICarAnyCarTypeListener {
public:
    static void Describe(engine::TypeBuilder<MapSidePanelCarParentBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyCarType(CarEntity& entity, CarType value) override;

    engine::Handle<engine::Node> carsRoot;

private:
    engine::ecs::Ref<MapEntity> marker_;
    engine::ecs::ListenerHolder<CarEntity> holder_;
    IViewService* views_ = nullptr;
};

// Lines up the panel's slot tiles, while the panel's race is still chosen.
class MapSidePanelSlotsLayoutBehaviour final : public engine::Script, public IEventListener, public IAnySlotListener {
public:
    static void Describe(engine::TypeBuilder<MapSidePanelSlotsLayoutBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnySlot(SlotEntity& entity, std::int32_t index, SlotType type, std::shared_ptr<Slot> slot) override;

    engine::Handle<engine::Node> root;

private:
    engine::ecs::Ref<MapEntity> marker_;
    engine::ecs::ListenerHolder<SlotEntity> holder_;
};

// A slot tile's button: the slot becomes the one raced with.
class SlotActivateButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<SlotActivateButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {
        slot_.Reset();
        game_ = nullptr;
        services_ = nullptr;
    }
    void Button_OnClick();

private:
    engine::ecs::Ref<SlotEntity> slot_;
    GameContext* game_ = nullptr;
    Services* services_ = nullptr;
};

// A slot tile's look while it is the active slot and while it is not.
class SlotImageActivatedBehaviour final : public engine::Script,
                                          public IEventListener,
                                          public ISlotActiveListener,
                                          public ISlotActiveRemovedListener {
public:
    static void Describe(engine::TypeBuilder<SlotImageActivatedBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnActive(SlotEntity&) override { Show(true); }
    void OnActiveRemoved(SlotEntity&) override { Show(false); }

    engine::Handle<engine::ui::Image> icon;
    engine::Handle<engine::ui::Image> back;

private:
    void Show(bool active);

    engine::ecs::Ref<SlotEntity> slot_;
};

// The active car's name and level, the level in red while it is below the race's recommended one.
class SidePanelCarInfoBehaviour final : public engine::Script, public IEventListener, public ICarLevelListener {
public:
    static void Describe(engine::TypeBuilder<SidePanelCarInfoBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLevel(CarEntity& entity, std::int32_t value) override;

    engine::Handle<engine::ui::Text> infoLabel;

private:
    engine::ecs::Ref<CarEntity> car_;
    const RaceData* race_ = nullptr;
};

// The fuel counter: its bar and count run to the fuel as it changes; a tap opens the fuel offer.
class FuelCounterBehaviour final : public engine::Script, public IEventListener, public IMetaIntegerListener {
public:
    explicit FuelCounterBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<FuelCounterBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnInteger(MetaEntity& entity, std::int32_t value) override;
    void FuelButton_OnClick();

    engine::Handle<engine::ui::Slider> fuelSlider;
    engine::Handle<engine::ui::Text> textCount;

private:
    void ShowCount(float value);

    engine::TweenRunner& tweens_;
    engine::ecs::Ref<MetaEntity> fuel_;
    UiContext* ui_ = nullptr;
};

// The time until the tank is full, shown while it is not.
class MapFuelTimerBehaviour final : public engine::Script,
                                    public IEventListener,
                                    public IMetaTimeRemainingListener,
                                    public IMetaTimeRemainingRemovedListener {
public:
    static void Describe(engine::TypeBuilder<MapFuelTimerBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTimeRemaining(MetaEntity& entity, float value) override;
    void OnTimeRemainingRemoved(MetaEntity& entity) override;

    engine::Handle<engine::Node> timerRoot;
    engine::Handle<engine::ui::Text> timeText;

private:
    engine::ecs::Ref<MetaEntity> fuel_;
};

// The player's league points.
class RankLabelBehaviour final : public engine::Script, public IEventListener, public IMetaActualLongListener {
public:
    static void Describe(engine::TypeBuilder<RankLabelBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnActualLong(MetaEntity& entity, std::int64_t value) override;

    engine::Handle<engine::ui::Text> rankLabel;

private:
    engine::ecs::Ref<MetaEntity> rank_;
};

// The points toward the next league reward; hidden once no reward is left.
class NextLeagueRewardRankLabelBehaviour final : public engine::Script,
                                                 public IEventListener,
                                                 public IMetaLongListener {
public:
    static void Describe(engine::TypeBuilder<NextLeagueRewardRankLabelBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLong(MetaEntity& entity, std::int64_t value) override;

    engine::Handle<engine::ui::Text> label;
    std::vector<engine::Handle<engine::Node>> disableRootsIfNoRewardsAvailable;

private:
    engine::ecs::Ref<MetaEntity> rank_;
    RankService* rankService_ = nullptr;
};

// The league counters in words: the bar shows the league points and the way to the next league gift as bare numbers,
// and a tap on them opens a message that says what they count.
class LeaguePointsInfoBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<LeaguePointsInfoBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { contexts_ = nullptr; }
    void Info_OnClick();

    std::string message;

private:
    Contexts* contexts_ = nullptr;
};

// Describes the side panel's and the map screen's counters' view scripts.
void RegisterMapSidePanelScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
