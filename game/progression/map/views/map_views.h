#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/random.h"
#include "engine/base/signal.h"
#include "engine/ecs/group.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "game/core/utilities/bounce_tween_scale.h"
#include "game/core/views/event_listener.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/tween_params.h"
#include "game/model/map.h"
#include "game/progression/map/map_scroll_helper.h"
#include "game/types/position_provider.h"
#include "game/ui/arrowed_bubble.h"

namespace engine {
class Node;
class Template;
class TweenRunner;
class TypeRegistry;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

class Contexts;
class GameContext;
class GameService;
class IViewService;
class MapService;
class RaceData;
class Services;
class UiEntity;

// The Map entity that a view of the map's is bound to.
engine::ecs::Ref<MapEntity> BoundMap(engine::ecs::Entity& entity);

// The map's area: it tells the map where its chapters and markers are placed (the canvas over the land).
class MapCanvasRootBehaviour final : public engine::Script, public IEventListener, public IPositionProvider {
public:
    static void Describe(engine::TypeBuilder<MapCanvasRootBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { area_.Reset(); }
    engine::Node& GetRoot() const override;
    engine::Vec3 GetPosition() const override { return {0, 0, 0}; }

    engine::Handle<engine::Node> canvas;

private:
    engine::ecs::Ref<MapEntity> area_;
};

// How the map drags: freely while it moves on its own; once it rests, held in place while a chapter or a race is
// open (the drag then moves a stand-in), and springing back at its edges otherwise. A window that changes shape
// keeps the map's point that the game or the player put at the screen's centre, or the nearest one from which the
// screen still lies wholly on the map: a window widened and narrowed again shows the map as it was.
class MapFixedPositionBehaviour final : public engine::Script,
                                        public IEventListener,
                                        public IMapScrolledListener,
                                        public IMapScrolledRemovedListener {
public:
    static void Describe(engine::TypeBuilder<MapFixedPositionBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnMapScrolled(MapEntity& entity) override;
    void OnMapScrolledRemoved(MapEntity& entity) override;
    void OnUpdate() override;

    engine::Handle<engine::ui::ScrollRect> scrollRect;
    engine::Handle<engine::ui::RectTransform> fixedPositionContentRoot;

private:
    engine::ecs::Ref<MapEntity> area_;
    engine::Handle<engine::ui::RectTransform> normalContent_;
    engine::Vec2 viewportSize_{0, 0};  // as of the last layout seen; none before the first
    // The map's point, from its centre, that was put at the screen's centre, and the canvas's place as the last
    // change of shape left it, while it stands there.
    engine::Vec2 keptPoint_{0, 0};
    std::optional<engine::Vec2> heldAt_;
    engine::ecs::Group<MapEntity>* selectedChapters_ = nullptr;
    engine::ecs::Group<MapEntity>* selectedMarkers_ = nullptr;
};

// A marker pops in, each a little after the one before; while it leaves its button takes no taps.
class MarkerActiveBehaviour final : public engine::Script,
                                    public IEventListener,
                                    public IMarkerActiveListener,
                                    public IMarkerActiveRemovedListener,
                                    public IMarkerInactiveListener,
                                    public IMarkerInactiveRemovedListener {
public:
    explicit MarkerActiveBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<MarkerActiveBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnMarkerActive(MapEntity& entity, std::int32_t index) override;
    void OnMarkerActiveRemoved(MapEntity& entity) override;
    void OnMarkerInactive(MapEntity& entity, std::int32_t index) override;
    void OnMarkerInactiveRemoved(MapEntity& entity) override;

    float initialDelay = 0;
    ScaleParams tweenParams;
    engine::Handle<engine::ui::Button> markerButton;

private:
    void SetButton(bool enabled);

    engine::TweenRunner& tweens_;
    engine::ecs::Ref<MapEntity> marker_;
    GameContext* game_ = nullptr;
};

// A marker of a closed chapter shrinks away in its turn, and is gone once it has.
class MarkerInactiveBehaviour final : public engine::Script,
                                      public IEventListener,
                                      public IMarkerInactiveListener,
                                      public IMarkerInactiveRemovedListener {
public:
    explicit MarkerInactiveBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<MarkerInactiveBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnMarkerInactive(MapEntity& entity, std::int32_t index) override;
    void OnMarkerInactiveRemoved(MapEntity& entity) override;

    float initialDelay = 0;
    ScaleParams tweenParams;

private:
    engine::TweenRunner& tweens_;
    engine::ecs::Ref<MapEntity> marker_;
};

// The races still to be won take turns to bounce, so that the eye finds them: after the delay the turn passes to one
// of them at random, and the marker bounces unless it is the chosen one.
class MarkerIdleBounceBehaviour final : public engine::Script, public IEventListener, public IMarkerIdleListener {
public:
    explicit MarkerIdleBounceBehaviour(engine::TweenRunner& tweens) : tweens_(tweens), bounce_(tweens) {}
    static void Describe(engine::TypeBuilder<MarkerIdleBounceBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnMarkerIdle(MapEntity& entity, float delay) override;

    ScaleFeedbackData backScaleData;
    ScaleFeedbackData activeScaleData;
    engine::Handle<engine::Node> scaleTransform;

private:
    void PassTurn(float delay);

    engine::TweenRunner& tweens_;
    BounceTweenScale bounce_;
    engine::SequenceHandle sequence_;
    engine::ecs::Ref<MapEntity> marker_;
    engine::ecs::Group<MapEntity>* waiting_ = nullptr;
    GameContext* game_ = nullptr;
    std::vector<engine::ecs::Ref<MapEntity>> buffer_;
    // Looks only: the turn's draws leave the game's alone.
    engine::Random random_{0xb0a7ce};
};

// What a marker shows only while it is the chosen race, and what it shows only while it is not.
class MarkerSelectedBehaviour final : public engine::Script,
                                      public IEventListener,
                                      public IMapSelectedListener,
                                      public IMapSelectedRemovedListener {
public:
    static void Describe(engine::TypeBuilder<MarkerSelectedBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnSelected(MapEntity&) override { Show(true); }
    void OnSelectedRemoved(MapEntity&) override { Show(false); }

    std::vector<engine::Handle<engine::Node>> selectedObjects;
    std::vector<engine::Handle<engine::Node>> selectedRemovedObjects;

private:
    void Show(bool selected);

    engine::ecs::Ref<MapEntity> marker_;
};

// The map's back button: it lets go of the chosen race first, and goes back to the garage after.
class MapBackButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<MapBackButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void Back_OnClick();

private:
    MapContext* map_ = nullptr;
    GameService* game_ = nullptr;
};

// Back to the chapters: shown while a chapter is open; it closes the chosen race and the chapter.
class MapBackChaptersButtonBehaviour final : public engine::Script,
                                             public IEventListener,
                                             public IMapAnySelectedListener {
public:
    explicit MapBackChaptersButtonBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<MapBackChaptersButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnySelected(MapEntity& entity) override;
    void ReturnChaptersButton_OnClick();

    engine::Handle<engine::Node> returnChapterRoot;

private:
    void Show(bool shown);

    engine::TweenRunner& tweens_;
    engine::ecs::ListenerHolder<MapEntity> holder_;
    engine::ecs::Group<MapEntity>* selectedMarkers_ = nullptr;
    engine::ecs::Group<MapEntity>* selectedChapters_ = nullptr;
};

// Lets go of the chosen race, back to its chapter's markers.
class MapMarkerUnselectBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<MapMarkerUnselectBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void Back_OnClick();

private:
    MapContext* map_ = nullptr;
};

// The online races' marker in a chapter: open, its tap chooses the online race, whose side panel then comes in;
// locked until enough map races are won, it shows how many are still to come.
class MapOnlineButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<MapOnlineButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { entry_.Reset(); }
    void ButtonOnline_OnClick();

    engine::Handle<engine::Node> buttonOnlineRoot;
    engine::Handle<engine::Node> inactiveButtonOnlineRoot;
    engine::Handle<engine::ui::Button> buttonOnline;

protected:
    void OnEnabled() override;
    void OnDisabled() override { clicks_.Disconnect(); }

private:
    engine::ecs::Ref<MapEntity> entry_;
    engine::Connection clicks_;
};

// The map races still to be won before online races open.
class RacesToUnlockOnlineBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<RacesToUnlockOnlineBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::ui::Text> label;
};

// The wins still wanted before a locked marker's race opens, in the chapter open on the map; 0 for an open race.
int WinsToUnlock(const MapEntity& marker, MapContext& map, const MapService& mapService);

// Beside a locked boss's locks, how many of its chapter's other races are still to be won, in figures: the pips count
// the chapter's markers, and a marker may stand for several races.
class WinsToUnlockBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<WinsToUnlockBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::ui::Text> label;
};

// The header's progress: the chapter the player is in and how many of its races are won. While a chapter newly
// reached is revealed, the map first shows the chapter left behind, won, and only then moves on: the header names that
// one until the map moves, so that it never names a chapter whose ground is not in sight.
class PlayerProgressInfoBehaviour final : public engine::Script,
                                          public IEventListener,
                                          public engine::ecs::GroupObserver {
public:
    static void Describe(engine::TypeBuilder<PlayerProgressInfoBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnEntityAdded(engine::ecs::Entity&, int, engine::ecs::Component*) override { ShowProgress(); }
    void OnEntityRemoved(engine::ecs::Entity&, int, engine::ecs::Component*) override { ShowProgress(); }

    engine::Handle<engine::ui::Text> chapter;
    engine::Handle<engine::ui::Text> racesCounter;

private:
    int ShownChapter() const;
    void ShowProgress();

    const MapService* map_ = nullptr;
    // The chapters that take part in a reveal.
    engine::ecs::Group<MapEntity>* revealing_ = nullptr;
};

// Where on the map screen a chosen race is brought (beside the side panel), the room that the screen's controls leave
// clear for its chapter (beside the panel, between the bar and the button back to the chapters), and the corner of the
// part of the screen that the map's tutorial leaves free.
class MarkerRootPositionBehaviour final : public engine::Script,
                                          public IEventListener,
                                          public IPositionProvider,
                                          public IChosenRaceRoomProvider {
public:
    static void Describe(engine::TypeBuilder<MarkerRootPositionBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    engine::Node& GetRoot() const override;
    // The marker point's offset from the screen's centre, in screen fractions.
    engine::Vec3 GetPosition() const override;
    std::optional<engine::Rect> GetChosenRaceRoom() const override;

    engine::Handle<engine::Node> tutorialRectLeftTopRoot;
    engine::Handle<engine::Node> screenCenterRoot;
    engine::Handle<engine::Node> markerCenteredRoot;
    engine::Handle<engine::Node> chosenRaceRoom;

private:
    engine::ecs::Ref<UiEntity> screen_;
};

// One chapter's shrink and return during a reveal, and what each does when it ends.
class ChapterScaleStateHelper {
public:
    ChapterScaleStateHelper(engine::TweenRunner& tweens, engine::Handle<engine::Node> chapterRoot,
                            const ScaleParams& scaleShow, const ScaleParams& scaleHide);

    void PlayAnimation(ScaleStateComponent::State state);
    void Scale(const ScaleParams& params, std::function<void()> complete);
    void Kill() { tweener_.Kill(); }

    std::function<void()> showOnComplete;
    std::function<void()> hideOnComplete;

private:
    engine::TweenRunner& tweens_;
    engine::Handle<engine::Node> chapterRoot_;
    ScaleParams scaleShow_;
    ScaleParams scaleHide_;
    engine::TweenHandle tweener_;
};

// A chapter's part in the reveal of a newly opened chapter: the chapter left behind shrinks and comes back won, then
// the map moves to the new one, which shrinks away locked and comes back open.
class ChapterScaleStateBehaviour final : public engine::Script, public IEventListener, public IScaleStateListener {
public:
    explicit ChapterScaleStateBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<ChapterScaleStateBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnScaleState(MapEntity& entity, ScaleStateComponent::State state) override;

    engine::Handle<engine::Node> chapterRoot;
    ScaleParams scaleShow;
    ScaleParams scaleHide;

private:
    void HideFinished();
    void ShowFinished();
    bool ChampionTakesPart();

    engine::TweenRunner& tweens_;
    std::unique_ptr<ChapterScaleStateHelper> helper_;
    engine::ecs::Ref<MapEntity> chapter_;
    Contexts* contexts_ = nullptr;
    MapService* mapService_ = nullptr;
    IViewService* views_ = nullptr;
    engine::ecs::Group<MapEntity>* revealing_ = nullptr;
    std::vector<engine::ecs::Ref<MapEntity>> buffer_;
};

// The champion chapter's part in a reveal: it opens as a chapter does, and a new champion cycle bounces it and shows
// the cycle's number.
class ChapterChampionScaleStateBehaviour final : public engine::Script,
                                                 public IEventListener,
                                                 public IScaleStateListener {
public:
    explicit ChapterChampionScaleStateBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<ChapterChampionScaleStateBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnScaleState(MapEntity& entity, ScaleStateComponent::State state) override;

    engine::Handle<engine::Node> chapterRoot;
    ScaleParams scaleShow;
    ScaleParams scaleHide;
    ScaleParams scaleStartBounce;
    ScaleParams scaleFinishBounce;

private:
    void Bounce();

    engine::TweenRunner& tweens_;
    std::unique_ptr<ChapterScaleStateHelper> helper_;
    engine::SequenceHandle bounce_;
    engine::ecs::Ref<MapEntity> chapter_;
    Contexts* contexts_ = nullptr;
    MapService* mapService_ = nullptr;
    IViewService* views_ = nullptr;
};

// A chapter's number (the champion chapter's cycle), following it when it changes.
class ChapterNumberBehaviour final : public engine::Script, public IEventListener, public IMapIntegerListener {
public:
    static void Describe(engine::TypeBuilder<ChapterNumberBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnInteger(MapEntity& entity, std::int32_t value) override;

    engine::Handle<engine::ui::Text> label;

private:
    engine::ecs::Ref<MapEntity> chapter_;
};

// Opens its chapter; a locked chapter stays shut, so that none of its races can be chosen before it is reached, and
// says in a bubble over its pin what opens it.
class ChapterSelectBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<ChapterSelectBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void SelectButton_OnClick();

    // Where the bubble's arrow points, and the bubble's template; a pin without them says nothing.
    engine::Handle<engine::Node> bubbleRoot;
    const engine::Template* bubblePrefab = nullptr;

private:
    std::string LockedWords() const;

    engine::ecs::Ref<MapEntity> chapter_;
    Contexts* contexts_ = nullptr;
    const MapService* mapService_ = nullptr;
    ArrowedBubbleHint bubble_;
};

// Chooses its race; a race already won is not picked again.
class MarkerSelectBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<MarkerSelectBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { marker_.Reset(); }
    void SelectButton_OnClick();

private:
    engine::ecs::Ref<MapEntity> marker_;
};

// How far the player is through a marker's races, hidden once all are won.
class MarkerSliderBehaviour final : public engine::Script, public IEventListener, public IMapQuantityListener {
public:
    static void Describe(engine::TypeBuilder<MarkerSliderBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnQuantity(MapEntity& entity, std::int32_t value, std::int32_t maxValue) override;

    engine::Handle<engine::Node> sliderRoot;
    engine::Handle<engine::ui::Slider> slider;
    engine::Handle<engine::ui::Text> counter;

private:
    engine::ecs::Ref<MapEntity> marker_;
};

// The kind of a race, in words: on its marker and on its side panel.
class MarkerTitleBehaviour final : public engine::Script, public IEventListener, public IMapRaceDataListener {
public:
    static void Describe(engine::TypeBuilder<MarkerTitleBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnRaceData(MapEntity& entity, const RaceData* value) override;

    engine::Handle<engine::ui::Text> label;

private:
    engine::ecs::Ref<MapEntity> marker_;
};

// A marker stands for a group of races run one after another, shows the one to run now and counts the group's races
// won. Where the group holds races of more than one kind, the marker names them in order under its count, saying which
// are won ("Duel, then Pursuit"; "Duel won, now Pursuit"), so that the count says what it counts and a player who wins
// one sees why the marker turns into another kind.
class MarkerGroupRacesBehaviour final : public engine::Script, public IEventListener, public IMapRaceDataListener {
public:
    static void Describe(engine::TypeBuilder<MarkerGroupRacesBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnRaceData(MapEntity& entity, const RaceData* value) override;

    engine::Handle<engine::Node> root;
    engine::Handle<engine::ui::Text> label;

private:
    // The races of the open chapter's group that holds the race, in their order; empty where none does.
    std::vector<const RaceData*> GroupOf(const RaceData& race) const;

    engine::ecs::Ref<MapEntity> marker_;
    engine::ecs::Group<MapEntity>* selectedChapters_ = nullptr;
    const MapService* map_ = nullptr;
};

// A boss marker shows the boss's car.
class RaceBossIconBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<RaceBossIconBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    std::vector<engine::Handle<engine::ui::Image>> images;
};

// The locks of a boss marker: one for each other race of its chapter, lit for each one won.
class FinishedMarkersInChapterBehaviour final : public engine::Script,
                                                public IEventListener,
                                                public engine::ecs::GroupObserver {
public:
    static constexpr const char* LitCounterPath =
        "Prefabs/GUI/Screens/Map/Marker/GUI_Screens_Map_Marker_boss_unvailable_lock_counter";
    static constexpr const char* UnlitCounterPath =
        "Prefabs/GUI/Screens/Map/Marker/GUI_Screens_Map_Marker_boss_unvailable_lock_counter_inactive";

    static void Describe(engine::TypeBuilder<FinishedMarkersInChapterBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnEntityAdded(engine::ecs::Entity&, int, engine::ecs::Component*) override { UpdateCounters(); }
    void OnEntityRemoved(engine::ecs::Entity&, int, engine::ecs::Component*) override { UpdateCounters(); }

    engine::Handle<engine::Node> counterRoot;

private:
    void UpdateCounters();
    // The marker counts among this one's locks: another race of the same set whose mode counts as won.
    bool Counts(const MapEntity& other) const;

    engine::ecs::Ref<MapEntity> marker_;
    engine::ecs::Group<MapEntity>* allMarkers_ = nullptr;
    engine::ecs::Group<MapEntity>* finishedMarkers_ = nullptr;
};

// Describes the map screen's, chapters' and markers' view scripts.
void RegisterMapScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
