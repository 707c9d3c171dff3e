#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/game.h"
#include "game/model/ui.h"

namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace modules::general {
class SchedulerTask;
}

namespace game {

class IViewService;
class SoundService;

// The result panel's table of the race: a row a car in place order with its name, the cars still racing in the
// places they hold. Online each row shows the league points that its place brings the player and a wreck's row says
// it was destroyed, and a car that finishes later moves to its final place, or joins the table if it had no row;
// otherwise each row says whether its car finished or was destroyed.
class LeaderboardPanelBehaviour final : public engine::Script, public IEventListener, public IGameAnyPlaceListener {
public:
    static void Describe(engine::TypeBuilder<LeaderboardPanelBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyPlace(GameEntity& entity, std::int32_t value) override;

    engine::Handle<engine::Node> rowsRoot;
    // Optional: what the numbers at the right of an online table are, shown only there.
    engine::Handle<engine::Node> pointsCaption;

private:
    // A row, and the car that it stands for while that car races on without a finish record.
    struct Row {
        engine::ecs::Ref<UiEntity> entity;
        engine::ecs::Ref<CarEntity> racingCar;
    };

    void MakeRow(bool isPlayer, const std::string& name, int place, bool isDestroyed,
                 engine::ecs::Ref<CarEntity> racingCar = {});
    Row* RacingRowOf(const GameEntity& record);
    int PointsForPlace(int place, bool isPlayer) const;
    void OrderRows();

    Contexts* contexts_ = nullptr;
    IViewService* views_ = nullptr;
    bool isOnline_ = false;
    std::vector<Row> rows_;
    engine::ecs::ListenerHolder<GameEntity> holder_;
};

// The player's place in words and in a picture, what lost the race when a hit wrecked the player's car or the duel's
// rival filled its counter first, and the tap that goes on when no reward panel will.
class LeaderboardPanelPlaceBehaviour final : public engine::Script,
                                             public IEventListener,
                                             public IGameAnyPlaceListener {
public:
    static constexpr const char* PlaceWords[] = {"Zero",  "First", "Second",  "Third",  "Fourth",
                                                 "Fifth", "Sixth", "Seventh", "Eighth", "Ninth"};

    static void Describe(engine::TypeBuilder<LeaderboardPanelPlaceBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyPlace(GameEntity& entity, std::int32_t value) override;

    engine::Handle<engine::ui::Text> placeLabel;
    std::vector<std::string> placeSprites;
    engine::Handle<engine::ui::Image> placeImage;
    engine::Handle<engine::Node> tapToContinueButton;
    engine::Handle<engine::ui::Text> lossLabel;  // shown only for a race lost to a hit or to the duel rival's counter

private:
    engine::ecs::ListenerHolder<GameEntity> holder_;
};

// The win panel's fire tubes: once the player's place is in they shoot up with a roar, settle into a bob, and half a
// second later fire spurts from their mouths.
class LeaderboardPanelWinAnimationBehaviour final : public engine::Script,
                                                    public IEventListener,
                                                    public IGameAnyPlaceListener {
public:
    static constexpr std::string_view AppearAnimation = "appear";
    static constexpr std::string_view IdleAnimation = "idle";
    static constexpr float FireSoundDelay = 0.3f;
    static constexpr float EffectsDelay = 0.5f;

    static void Describe(engine::TypeBuilder<LeaderboardPanelWinAnimationBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyPlace(GameEntity& entity, std::int32_t value) override;

    engine::Handle<engine::SkeletonAnimation> tubesAnimation;
    // The nodes of the tubes' rig (by path) that hold the fire, shown once the tubes are up.
    std::vector<std::string> effectBones;

private:
    void SetEffectsActive(bool active);
    void CancelEffects();

    SoundService* sound_ = nullptr;
    engine::ecs::ListenerHolder<GameEntity> holder_;
    engine::Connection appearStarted_;
    std::shared_ptr<modules::general::SchedulerTask> effectsShow_;
};

// A row's car name.
class LeaderboardPanelRowNameBehaviour final : public engine::Script, public IEventListener, public IUiNameListener {
public:
    static void Describe(engine::TypeBuilder<LeaderboardPanelRowNameBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnName(UiEntity& entity, std::string value) override;

    engine::Handle<engine::ui::Text> nameLabel;

private:
    engine::ecs::Ref<UiEntity> row_;
};

// A row's place, as its number, once the place is final: none for a car still racing in an online race, whose row
// says it still races instead, or that it never started when the race never will: a race that the player left while
// rivals still joined it never counts down, since its countdown waits for every car.
class LeaderboardPanelRowPlaceBehaviour final : public engine::Script,
                                                public IEventListener,
                                                public IUiPlaceListener,
                                                public IUiIntegerListener {
public:
    static void Describe(engine::TypeBuilder<LeaderboardPanelRowPlaceBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnPlace(UiEntity& entity, std::int32_t value) override;
    void OnInteger(UiEntity& entity, std::int32_t value) override;

    engine::Handle<engine::ui::Text> placeLabel;
    // Optional: what the row says in its place and points' stead while its car still races.
    engine::Handle<engine::Node> stillRacing;
    // Optional: what it says there instead when the race never started.
    engine::Handle<engine::Node> notStarted;

private:
    void Show();

    Contexts* contexts_ = nullptr;
    engine::ecs::Ref<UiEntity> row_;
};

// A row's league points: "+25", "+0", "-10"; hidden when the row has none.
class LeaderboardPanelRowRankBehaviour final : public engine::Script,
                                               public IEventListener,
                                               public IUiIntegerListener,
                                               public IUiIntegerRemovedListener {
public:
    static void Describe(engine::TypeBuilder<LeaderboardPanelRowRankBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnInteger(UiEntity& entity, std::int32_t value) override;
    void OnIntegerRemoved(UiEntity& entity) override;

    engine::Handle<engine::ui::Text> rankLabel;

private:
    engine::ecs::Ref<UiEntity> row_;
};

// A row's sign: the chequered flag of a car that finished, the wreck of one destroyed; none without a status. A row
// that shows its points at its end says "Wrecked" just before them instead, and nothing for a car that finished; the
// player's row of a race that the player left says "Left the race" there, as the pause panel's question warned.
class LeaderboardPanelRowStatusBehaviour final : public engine::Script,
                                                 public IEventListener,
                                                 public ILeaderboardRowStatusListener,
                                                 public ILeaderboardRowStatusRemovedListener {
public:
    static void Describe(engine::TypeBuilder<LeaderboardPanelRowStatusBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLeaderboardRowStatus(UiEntity& entity, bool isFinished) override;
    void OnLeaderboardRowStatusRemoved(UiEntity& entity) override;

    engine::Handle<engine::ui::Image> statusImage;
    engine::Handle<engine::Node> wreckedBesidePoints;
    // Optional, on the player's row alone (only the player can leave a race): what it says beside its points in
    // the wreck's word's stead when the player left the race.
    engine::Handle<engine::Node> leftBesidePoints;
    std::string finishedSprite;
    std::string destroyedSprite;

private:
    // The word beside the points of a destroyed car's row.
    engine::Node* DestroyedWord() const;

    GameContext* game_ = nullptr;
    engine::ecs::Ref<UiEntity> row_;
};

// The line under a row, left out under the last one.
class LeaderboardPanelRowDividerBehaviour final : public engine::Script,
                                                  public IEventListener,
                                                  public IAnyLeaderboardRowListener,
                                                  public IAnyLeaderboardRowRemovedListener,
                                                  public IUiAnyPlaceListener {
public:
    static void Describe(engine::TypeBuilder<LeaderboardPanelRowDividerBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyLeaderboardRow(UiEntity&) override { Refresh(); }
    void OnAnyLeaderboardRowRemoved(UiEntity&) override { Refresh(); }
    // A row that moves to its final place can move this one into the last line or out of it.
    void OnAnyPlace(UiEntity& entity, std::int32_t) override {
        if (entity.isLeaderboardRow()) Refresh();
    }

    engine::Handle<engine::Node> divider;

private:
    void Refresh();

    UiContext* ui_ = nullptr;
    engine::ecs::ListenerHolder<UiEntity> holder_;
};

// A row of a table of cars filled by hand rather than from finish records: the place, the name and the league points
// that the place brings, and the line under it.
class CarTableRow final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<CarTableRow>& type);

    int Place() const { return place_; }
    void SetPlace(int place);
    bool IsPlayer() const { return isPlayer_; }
    void SetIsPlayer(bool isPlayer) { isPlayer_ = isPlayer; }
    void SetName(const std::string& name);
    void SetRankDelta(int delta);
    void SetDividerActive(bool active);

    engine::Handle<engine::ui::Text> placeLabel;
    engine::Handle<engine::ui::Text> nameLabel;
    engine::Handle<engine::ui::Text> rankLabel;
    engine::Handle<engine::Node> divider;

private:
    int place_ = 0;
    bool isPlayer_ = false;
};

}  // namespace game
