/*
 * Fills the result table of a race and drives the labels, buttons and animation around it.
 * LeaderboardPanelBehaviour turns cars still racing and finish records (game entities with both a
 * place and a race result) into UI row entities, and online keeps them current as further places
 * arrive. The row behaviours listen to the components of their row entity and show them, so the
 * panel never writes to their labels itself. Behaviours that listen for finish records also walk
 * through the records already there when they start.
 */
#include "game/race/result/leaderboard_panel.h"

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "engine/ui/composite_format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/view.h"
#include "game/core/views/view_service.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/rewards/race_reward.h"
#include "game/data/sound/audio_keys.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game_context_extension.h"
#include "game/model/motion.h"
#include "game/storage/rank_service.h"
#include "game/types/game_mode.h"
#include "modules/framework/runtime/scheduler.h"

namespace game {

using engine::ecs::Ref;

namespace {

// What wrecked a car, in the words of its record: "Wrecked by Cole's Rocket", "Wrecked by your own Boom Jump", or,
// when no car's hit did it, "Wrecked by Mine".
std::string WreckedByWords(const WreckedByComponent& wrecked) {
    // Missing card data leaves the title empty instead of failing. The car's own hit is tested
    // before the attacker's name, so a record that carries both reads as the player's own doing.
    const CardsData* cards = Data::Cards();
    const CardUiData* card = cards ? cards->GetUiData(wrecked.card) : nullptr;
    const std::string title = card ? card->title : "";
    if (wrecked.own) return engine::Format("Wrecked by your own {0}", title);
    if (!wrecked.attacker.empty()) return engine::Format("Wrecked by {0}'s {1}", wrecked.attacker, title);
    return engine::Format("Wrecked by {0}", title);
}

// What lost the race for the player of this record, when the record knows: the hit that wrecked the car, or the duel's
// rival whose counter filled first; nothing otherwise.
std::string LossWords(const GameEntity& record) {
    // A wreck outranks a filled counter: a record that has both tells only of the hit.
    if (record.hasWreckedBy()) return WreckedByWords(record.wreckedBy());
    if (record.hasCounterFilledBy()) {
        return engine::Format("{0} led long enough to fill its counter first", record.counterFilledBy().rival);
    }
    return "";
}

// League points as a row shows them: "+3", "+0", "-2".
std::string RankDeltaText(int delta) { return delta >= 0 ? "+" + std::to_string(delta) : std::to_string(delta); }

// IsFinishRecord tests the same pair on a single entity; the two must change together, or the
// listeners would accept records that the first fill leaves out.
engine::ecs::Group<GameEntity>& FinishRecords(Contexts& contexts) {
    return contexts.game->GetGroup(GameMatcher::AllOf({GameMatcher::Place(), GameMatcher::RaceResult()}));
}

// The player's online record, which carries the league that the points are counted in.
const GameEntity* PlayerLeagueRecord(Contexts& contexts) {
    // Null until the player has a finish record with a league, so callers must be ready for none;
    // PointsForPlace then counts 0.
    return contexts.game
        ->GetGroup(GameMatcher::AllOf(
            {GameMatcher::RaceResult(), GameMatcher::Player(), GameMatcher::Place(), GameMatcher::League()}))
        .GetSingleEntity();
}

bool IsFinishRecord(const GameEntity& entity) { return entity.hasPlace() && entity.hasRaceResult(); }

// Whether a finish record is a wreck's: a destroyed car's record names no car. The winner of a race whose rivals were
// all destroyed finished.
bool IsWreck(const GameEntity& record) { return record.place().value != 1 && !record.hasHandler(); }

// Whether the race has started or counts down to its start: its world scrolls from the start on, and stops only once
// no car races on.
bool IsRaceUnderWay(Contexts& contexts) {
    // The countdown is checked first, as the world may still stand at speed 0 then. With neither a
    // countdown nor a moving world the race counts as not under way.
    if (contexts.game->hasTimeToStartGame()) return true;
    const MotionEntity* world = contexts.motion->carsMotionWorldEntity();
    return world != nullptr && world->carsMotionWorld().speed > 0;
}

}  // namespace

void LeaderboardPanelBehaviour::Describe(engine::TypeBuilder<LeaderboardPanelBehaviour>& type) {
    type.Name("LeaderboardPanelBehaviour").Base<engine::Script>();
    type.Field("rowsRoot", &LeaderboardPanelBehaviour::rowsRoot)
        .Required()
        .Field("pointsCaption", &LeaderboardPanelBehaviour::pointsCaption);
}

void LeaderboardPanelBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    contexts_ = &game.contexts;
    views_ = game.services.viewService();
    GameEntity* race = contexts_->game->activeRaceEntity();
    // Read once here and kept: MakeRow goes by it to choose between points and a status sign, so
    // the mode has to be known before the first row is made.
    isOnline_ = race != nullptr && race->hasGameMode() && race->gameMode().value == GameMode::Online;
    if (pointsCaption) pointsCaption->SetActive(isOnline_);
    if (isOnline_) {
        // Only an online table goes on listening; offline the rows stay as they are filled below.
        holder_.Create(*contexts_->game).AddGameAnyPlaceListener(engine::Handle<LeaderboardPanelBehaviour>(this));
    }
    // The cars still racing, in the order they stand now: a wrecked player's table lists the leaders too. Online, their
    // rows show no place and no points until they finish, so that no number that the table shows changes.
    std::vector<Ref<CarEntity>> cars;
    for (const Ref<CarEntity>& car :
         contexts_->car
             ->GetGroup(CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Position(), CarMatcher::RelativePosition(),
                                           CarMatcher::Place(), CarMatcher::CarHealth()})
                            .NoneOf({CarMatcher::Destroyed()}))
             .GetEntities(cars)) {
        bool finished = false;
        // A car whose finish record names it gets its row from that record in the second loop;
        // without this test it would be listed twice.
        FinishRecords(*contexts_).ForEach([&](const GameEntity& record) {
            finished = finished || (record.hasHandler() && record.handler().value == car);
        });
        if (!finished) {
            MakeRow(car->isPlayer(), car->hasName() ? car->name().value : "", car->place().value, false, car);
        }
    }
    std::vector<Ref<GameEntity>> records;
    for (const Ref<GameEntity>& record : FinishRecords(*contexts_).GetEntities(records)) {
        MakeRow(record->isPlayer(), record->hasName() ? record->name().value : "", record->place().value,
                IsWreck(*record));
    }
}

void LeaderboardPanelBehaviour::DestroyListeners() {
    holder_.Destroy();
    for (const Row& row : rows_) {
        if (row.entity && row.entity->entityEnabled()) row.entity->isDestroyed(true);
    }
    rows_.clear();
}

// An online car that finishes after the panel came takes its final place in the table.
void LeaderboardPanelBehaviour::OnAnyPlace(GameEntity& entity, std::int32_t value) {
    if (!IsFinishRecord(entity)) return;
    // The pointer leads into rows_ and holds only until rows_ changes; OrderRows sorts and erases,
    // so it comes last.
    Row* row = RacingRowOf(entity);
    if (row == nullptr) {
        MakeRow(entity.isPlayer(), entity.hasName() ? entity.name().value : "", value, IsWreck(entity));
        return;
    }
    // The car is let go so that RacingRowOf no longer takes this row for one still racing, and a
    // later record of the same name cannot claim it.
    row->racingCar.Reset();
    // Points go in before the status: the status view looks for them to choose between a word
    // beside the points and the offline sprite. Until now the row had neither, which is what kept
    // its place hidden.
    row->entity->ReplaceInteger(PointsForPlace(value, entity.isPlayer()));
    row->entity->ReplacePlace(value);
    if (IsWreck(entity)) row->entity->ReplaceLeaderboardRowStatus(false);
    OrderRows();
}

// The row listed for the car of this finish record while it raced. A wreck's record names no car, so its row is the
// one of a car gone from the race under the record's name.
LeaderboardPanelBehaviour::Row* LeaderboardPanelBehaviour::RacingRowOf(const GameEntity& record) {
    // A record that names its car is matched by the car alone. The name counts only for a car that
    // is gone, so when two cars share a name and one is wrecked, the wreck's record passes over
    // the row of the one still racing.
    const auto standsFor = [&](const Row& row) {
        if (!row.racingCar) return false;
        if (record.hasHandler()) return record.handler().value == row.racingCar;
        const bool gone = !row.racingCar->hasCar() || row.racingCar->isDestroyed();
        return gone && record.hasName() && row.entity->name().value == record.name().value;
    };
    const auto row = std::ranges::find_if(rows_, standsFor);
    return row != rows_.end() ? &*row : nullptr;
}

// The league points that a place brings, in the league of the player's record (none while there is no record); the
// player's own row shows what the player's result brought.
int LeaderboardPanelBehaviour::PointsForPlace(int place, bool isPlayer) const {
    const GameEntity* record = PlayerLeagueRecord(*contexts_);
    if (record == nullptr) return 0;
    // The player's points also depend on whether the player left the race, a rival's only on
    // league and place.
    if (!isPlayer) return RankService::GetOnlineRankDeltaForPlaceByLeague(record->league().value, place);
    return RankService::GetOnlineRankDeltaForPlayer(record->league().value, place,
                                                    GameContextExtension::HasPlayerLeftRace(*contexts_->game));
}

// Gives the row entity all its components first, then its view, then sorts: the row behaviours
// read the components when their listeners are created, and OrderRows can position only a row that
// has a view.
void LeaderboardPanelBehaviour::MakeRow(bool isPlayer, const std::string& name, int place, bool isDestroyed,
                                        Ref<CarEntity> racingCar) {
    const AssetPaths& paths = *Data::Assets();
    UiEntity& row = contexts_->ui->CreateEntity();
    row.isLeaderboardRow(true);
    row.AddAsset(isPlayer ? paths.playerRow : paths.enemyRow);
    row.AddParent(rowsRoot, false);
    row.AddName(name);
    row.AddPlace(place);
    if (isOnline_) {
        // A car passed in is still racing; without points or a status its row is shown as
        // unsettled until OnAnyPlace fills it in.
        if (!racingCar) row.AddInteger(PointsForPlace(place, isPlayer));
        // A wreck's row says so beside its points: wrecks take the last places, the first wrecked the last, so that
        // a wrecked player's place reads against the rows of those wrecked before.
        if (isDestroyed) row.AddLeaderboardRowStatus(false);
    } else {
        row.AddLeaderboardRowStatus(!isDestroyed);
    }
    row.isPoolView(true);
    rows_.push_back({Ref<UiEntity>(row), std::move(racingCar)});
    if (views_ != nullptr) views_->CreateView(*contexts_->ui, row);
    OrderRows();
}

void LeaderboardPanelBehaviour::OrderRows() {
    // Dead rows have to go first, since the sort reads the place through the entity.
    std::erase_if(rows_, [](const Row& row) { return !row.entity || !row.entity->entityEnabled(); });
    // A stable sort keeps rows of equal place in their order: a racing row listed at 2 stays ahead
    // of a record added later with place 2.
    std::ranges::stable_sort(rows_, std::less{}, [](const Row& row) { return row.entity->place().value; });
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Ref<UiEntity>& row = rows_[i].entity;
        // The sibling index is the row's position among its parent's children: places 3, 1 and 2
        // end up at indexes 2, 0 and 1.
        if (row->hasView() && row->view().value) row->view().value->SetSiblingIndex(int(i));
    }
}

void LeaderboardPanelPlaceBehaviour::Describe(engine::TypeBuilder<LeaderboardPanelPlaceBehaviour>& type) {
    type.Name("LeaderboardPanelPlaceBehaviour").Base<engine::Script>();
    type.Field("placeLabel", &LeaderboardPanelPlaceBehaviour::placeLabel)
        .Required()
        .Field("placeSprites", &LeaderboardPanelPlaceBehaviour::placeSprites)
        .Field("placeImage", &LeaderboardPanelPlaceBehaviour::placeImage)
        .Field("tapToContinueButton", &LeaderboardPanelPlaceBehaviour::tapToContinueButton)
        .Field("lossLabel", &LeaderboardPanelPlaceBehaviour::lossLabel);
}

void LeaderboardPanelPlaceBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // The loss label is hidden before the records are gone through, since that may show it again
    // for a player who is already wrecked or beaten.
    if (lossLabel) lossLabel->node().SetActive(false);
    holder_.Create(*game.contexts.game).AddGameAnyPlaceListener(engine::Handle<LeaderboardPanelPlaceBehaviour>(this));
    std::vector<Ref<GameEntity>> records;
    for (const Ref<GameEntity>& record : FinishRecords(game.contexts).GetEntities(records)) {
        OnAnyPlace(*record, record->place().value);
    }
    // Without a reward panel to take the player on, the panel itself does: also when the race gives nothing at all.
    if (const GameEntity* race = game.contexts.game->activeRaceEntity(); race != nullptr && tapToContinueButton) {
        const IRaceReward* reward = race->hasRaceReward() ? race->raceReward().value.get() : nullptr;
        tapToContinueButton->SetActive(reward == nullptr || !reward->IsRewardAvailable());
    }
}

void LeaderboardPanelPlaceBehaviour::OnAnyPlace(GameEntity& entity, std::int32_t place) {
    if (!IsFinishRecord(entity) || !entity.isPlayer()) return;
    // C++ keeps the sign of a remainder, so adding 10 and taking it again holds the index in 0 to
    // 9: place 3 gives 3, 12 gives 2 and -1 gives 9.
    if (placeLabel) placeLabel->SetText(std::string(PlaceWords[((place % 10) + 10) % 10]) + " Place");
    // The sprites are listed from first place on, so place 1 takes index 0; a place beyond the
    // list leaves the image unchanged.
    if (placeImage && place >= 1 && place <= int(placeSprites.size())) {
        placeImage->SetSprite(std::string_view(placeSprites[std::size_t(place - 1)]));
    }
    if (const std::string words = LossWords(entity); lossLabel && !words.empty()) {
        lossLabel->SetText(words);
        lossLabel->node().SetActive(true);
    }
}

void LeaderboardPanelWinAnimationBehaviour::Describe(engine::TypeBuilder<LeaderboardPanelWinAnimationBehaviour>& type) {
    type.Name("LeaderboardPanelWinAnimationBehaviour").Base<engine::Script>();
    type.Field("tubesAnimation", &LeaderboardPanelWinAnimationBehaviour::tubesAnimation)
        .Required()
        .Field("effectBones", &LeaderboardPanelWinAnimationBehaviour::effectBones);
}

void LeaderboardPanelWinAnimationBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    sound_ = game.services.soundService();
    holder_.Create(*game.contexts.game)
        .AddGameAnyPlaceListener(engine::Handle<LeaderboardPanelWinAnimationBehaviour>(this));
    SetEffectsActive(false);
    std::vector<Ref<GameEntity>> records;
    for (const Ref<GameEntity>& record : FinishRecords(game.contexts).GetEntities(records)) {
        OnAnyPlace(*record, record->place().value);
    }
}

// The signal handler and the delayed task both hold a pointer to this object, so both have to be
// cut off before it goes away.
void LeaderboardPanelWinAnimationBehaviour::DestroyListeners() {
    holder_.Destroy();
    appearStarted_.Disconnect();
    CancelEffects();
}

// Plays the show from the beginning when the player's place arrives: fresh rig, appearing clip,
// idle loop queued after it, effects lit after EffectsDelay. A second call starts all of it over.
void LeaderboardPanelWinAnimationBehaviour::OnAnyPlace(GameEntity& entity, std::int32_t) {
    engine::SkeletonAnimation* tubes = tubesAnimation.get();
    if (!IsFinishRecord(entity) || !entity.isPlayer() || tubes == nullptr) return;
    tubes->Reload();
    SetEffectsActive(false);  // the rig made anew holds its fire as its template does
    // Connected before SetAnimation so that the start of the appearing clip is heard. The idle
    // clip starts on the same signal, hence the test of the clip's name.
    appearStarted_ = tubes->state().started.Connect([this](const engine::TrackEntry& entry) {
        if (entry.clip().name != AppearAnimation || sound_ == nullptr) return;
        sound_->PlaySound(AudioKeys::Ui::Screens::Result::FIRE_FROM_PIPES_START);
        sound_->PlaySoundWithDelay(AudioKeys::Ui::Screens::Result::FIRE_FROM_PIPES, FireSoundDelay);
    });
    tubes->SetAnimation(0, AppearAnimation, /*loop=*/false);
    tubes->AddAnimation(0, IdleAnimation, /*loop=*/true);
    // A task still waiting from an earlier call would light the effects too early in the new show.
    CancelEffects();
    if (auto scheduler = modules::general::Scheduler::Instance()) {
        effectsShow_ = scheduler->CallMethodWithDelay(modules::general::SchedulerTarget(this),
                                                      modules::general::SchedulerAction(std::function<void()>([this] {
                                                          // The handle is dropped as the task runs, so that
                                                          // CancelEffects does not later unschedule one that
                                                          // is done.
                                                          effectsShow_.reset();
                                                          SetEffectsActive(true);
                                                      })),
                                                      EffectsDelay, false);
    }
}

// Bones are looked up by name on each call, as Reload may have replaced the nodes; a name the rig
// lacks is skipped.
void LeaderboardPanelWinAnimationBehaviour::SetEffectsActive(bool active) {
    const engine::SkeletonAnimation* tubes = tubesAnimation.get();
    if (tubes == nullptr) return;
    for (const std::string& bone : effectBones) {
        if (engine::Node* effect = tubes->FindBone(bone)) effect->SetActive(active);
    }
}

void LeaderboardPanelWinAnimationBehaviour::CancelEffects() {
    if (!effectsShow_) return;
    if (auto scheduler = modules::general::Scheduler::Instance()) scheduler->UnscheduleTask(effectsShow_);
    effectsShow_.reset();
}

void LeaderboardPanelRowNameBehaviour::Describe(engine::TypeBuilder<LeaderboardPanelRowNameBehaviour>& type) {
    type.Name("LeaderboardPanelRowNameBehaviour").Base<engine::Script>();
    type.Field("nameLabel", &LeaderboardPanelRowNameBehaviour::nameLabel).Required();
}

// The cast to a reference throws if this view is attached to anything but a UI entity. The name is
// applied at once because MakeRow sets it before the view is made.
void LeaderboardPanelRowNameBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    row_ = Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    row_->AddUiNameListener(engine::Handle<LeaderboardPanelRowNameBehaviour>(this));
    if (row_->hasName()) OnName(*row_, row_->name().value);
}

// The row can be gone or have lost its listeners by the time the view goes, so both are checked
// before removal.
void LeaderboardPanelRowNameBehaviour::DestroyListeners() {
    if (row_ && row_->hasUiNameListener())
        row_->RemoveUiNameListener(engine::Handle<LeaderboardPanelRowNameBehaviour>(this));
    row_.Reset();
}

void LeaderboardPanelRowNameBehaviour::OnName(UiEntity&, std::string value) {
    if (nameLabel) nameLabel->SetText(std::move(value));
}

void LeaderboardPanelRowPlaceBehaviour::Describe(engine::TypeBuilder<LeaderboardPanelRowPlaceBehaviour>& type) {
    type.Name("LeaderboardPanelRowPlaceBehaviour").Base<engine::Script>();
    type.Field("placeLabel", &LeaderboardPanelRowPlaceBehaviour::placeLabel)
        .Required()
        .Field("stillRacing", &LeaderboardPanelRowPlaceBehaviour::stillRacing)
        .Field("notStarted", &LeaderboardPanelRowPlaceBehaviour::notStarted);
}

// Place and points both lead to Show, as either can change what is known. The status is not
// listened to: a row that is settled by status alone must have it before its view is made, which
// MakeRow sees to.
void LeaderboardPanelRowPlaceBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    row_ = Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    const engine::Handle<LeaderboardPanelRowPlaceBehaviour> self(this);
    row_->AddUiPlaceListener(self);
    row_->AddUiIntegerListener(self);
    Show();
}

void LeaderboardPanelRowPlaceBehaviour::DestroyListeners() {
    const engine::Handle<LeaderboardPanelRowPlaceBehaviour> self(this);
    if (row_ && row_->hasUiPlaceListener()) row_->RemoveUiPlaceListener(self);
    if (row_ && row_->hasUiIntegerListener()) row_->RemoveUiIntegerListener(self);
    row_.Reset();
}

void LeaderboardPanelRowPlaceBehaviour::OnPlace(UiEntity&, std::int32_t) { Show(); }

void LeaderboardPanelRowPlaceBehaviour::OnInteger(UiEntity&, std::int32_t) { Show(); }

void LeaderboardPanelRowPlaceBehaviour::Show() {
    if (!placeLabel || !row_) return;
    // A row's place is known once it has its points (online) or its sign (offline): a car still racing online has
    // neither.
    const bool known = row_->hasPlace() && (row_->hasInteger() || row_->hasLeaderboardRowStatus());
    placeLabel->SetText(known ? std::to_string(row_->place().value) : "");
    // Judged only when Show runs, from the race's state at that moment. A row template without a
    // notStarted node shows stillRacing instead.
    const bool neverStarts = !known && notStarted && contexts_ != nullptr && !IsRaceUnderWay(*contexts_);
    if (engine::Node* racing = stillRacing.get()) racing->SetActive(!known && !neverStarts);
    if (engine::Node* waiting = notStarted.get()) waiting->SetActive(neverStarts);
}

void LeaderboardPanelRowRankBehaviour::Describe(engine::TypeBuilder<LeaderboardPanelRowRankBehaviour>& type) {
    type.Name("LeaderboardPanelRowRankBehaviour").Base<engine::Script>();
    type.Field("rankLabel", &LeaderboardPanelRowRankBehaviour::rankLabel).Required();
}

// Starts from the hidden state and then shows the points if the row has them already; a car still
// racing online keeps the label hidden until OnInteger is called.
void LeaderboardPanelRowRankBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    row_ = Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    engine::Handle<LeaderboardPanelRowRankBehaviour> self(this);
    row_->AddUiIntegerListener(self);
    row_->AddUiIntegerRemovedListener(self);
    OnIntegerRemoved(*row_);
    if (row_->hasInteger()) OnInteger(*row_, row_->integer().value);
}

void LeaderboardPanelRowRankBehaviour::DestroyListeners() {
    engine::Handle<LeaderboardPanelRowRankBehaviour> self(this);
    if (row_ && row_->hasUiIntegerListener()) row_->RemoveUiIntegerListener(self);
    if (row_ && row_->hasUiIntegerRemovedListener()) row_->RemoveUiIntegerRemovedListener(self);
    row_.Reset();
}

void LeaderboardPanelRowRankBehaviour::OnInteger(UiEntity&, std::int32_t value) {
    if (!rankLabel) return;
    rankLabel->node().SetActive(true);
    rankLabel->SetText(RankDeltaText(value));
}

void LeaderboardPanelRowRankBehaviour::OnIntegerRemoved(UiEntity&) {
    if (rankLabel) rankLabel->node().SetActive(false);
}

void LeaderboardPanelRowStatusBehaviour::Describe(engine::TypeBuilder<LeaderboardPanelRowStatusBehaviour>& type) {
    type.Name("LeaderboardPanelRowStatusBehaviour").Base<engine::Script>();
    type.Field("statusImage", &LeaderboardPanelRowStatusBehaviour::statusImage)
        .Required()
        .Field("wreckedBesidePoints", &LeaderboardPanelRowStatusBehaviour::wreckedBesidePoints)
        .Field("leftBesidePoints", &LeaderboardPanelRowStatusBehaviour::leftBesidePoints)
        .Field("finishedSprite", &LeaderboardPanelRowStatusBehaviour::finishedSprite)
        .Field("destroyedSprite", &LeaderboardPanelRowStatusBehaviour::destroyedSprite);
}

void LeaderboardPanelRowStatusBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // The game context is kept for DestroyedWord, which asks it later whether the player has left
    // the race.
    game_ = game.contexts.game.get();
    row_ = Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    engine::Handle<LeaderboardPanelRowStatusBehaviour> self(this);
    row_->AddLeaderboardRowStatusListener(self);
    row_->AddLeaderboardRowStatusRemovedListener(self);
    OnLeaderboardRowStatusRemoved(*row_);
    if (row_->hasLeaderboardRowStatus()) OnLeaderboardRowStatus(*row_, row_->leaderboardRowStatus().isFinished);
}

void LeaderboardPanelRowStatusBehaviour::DestroyListeners() {
    engine::Handle<LeaderboardPanelRowStatusBehaviour> self(this);
    if (row_ && row_->hasLeaderboardRowStatusListener()) row_->RemoveLeaderboardRowStatusListener(self);
    if (row_ && row_->hasLeaderboardRowStatusRemovedListener()) row_->RemoveLeaderboardRowStatusRemovedListener(self);
    row_.Reset();
}

// Hides the image and both words first, so a change of status never leaves two showing. With
// points on the row (online) only a wreck gets a word and a finisher gets nothing; without them
// (offline) the image carries one sprite or the other.
void LeaderboardPanelRowStatusBehaviour::OnLeaderboardRowStatus(UiEntity& entity, bool isFinished) {
    OnLeaderboardRowStatusRemoved(entity);
    if (entity.hasInteger()) {
        if (engine::Node* word = DestroyedWord(); word != nullptr && !isFinished) word->SetActive(true);
        return;
    }
    if (!statusImage) return;
    statusImage->node().SetActive(true);
    statusImage->SetSprite(std::string_view(isFinished ? finishedSprite : destroyedSprite));
}

void LeaderboardPanelRowStatusBehaviour::OnLeaderboardRowStatusRemoved(UiEntity&) {
    if (statusImage) statusImage->node().SetActive(false);
    if (engine::Node* wrecked = wreckedBesidePoints.get()) wrecked->SetActive(false);
    if (engine::Node* left = leftBesidePoints.get()) left->SetActive(false);
}

// The word for leaving is used only when the template has it and the player has left; otherwise
// this falls back to the wrecked word, which may be null too.
engine::Node* LeaderboardPanelRowStatusBehaviour::DestroyedWord() const {
    const bool left = leftBesidePoints && game_ != nullptr && GameContextExtension::HasPlayerLeftRace(*game_);
    return left ? leftBesidePoints.get() : wreckedBesidePoints.get();
}

void LeaderboardPanelRowDividerBehaviour::Describe(engine::TypeBuilder<LeaderboardPanelRowDividerBehaviour>& type) {
    type.Name("LeaderboardPanelRowDividerBehaviour").Base<engine::Script>();
    type.Field("divider", &LeaderboardPanelRowDividerBehaviour::divider).Required();
}

// Which row is last can change when rows come, go or trade places, so all three are listened to,
// through an entity of this view's own rather than through one row.
void LeaderboardPanelRowDividerBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    ui_ = game.contexts.ui.get();
    engine::Handle<LeaderboardPanelRowDividerBehaviour> self(this);
    UiEntity& holder = holder_.Create(*ui_);
    holder.AddAnyLeaderboardRowListener(self);
    holder.AddAnyLeaderboardRowRemovedListener(self);
    holder.AddUiAnyPlaceListener(self);
    Refresh();
}

// Hides the line of the last row. With 4 rows, index 3 gives 4 and the line goes off, while index
// 1 gives 2 and it stays. This holds only while the rows are the sole children of their parent.
void LeaderboardPanelRowDividerBehaviour::Refresh() {
    if (!divider || ui_ == nullptr) return;
    const int rows = int(ui_->GetGroup(UiMatcher::AllOf({UiMatcher::LeaderboardRow()})).count());
    divider->SetActive(rows != node().siblingIndex() + 1);
}

// A row filled by direct calls, without a row entity or listeners. No field is required, so each
// setter passes over a missing label or line.
void CarTableRow::Describe(engine::TypeBuilder<CarTableRow>& type) {
    type.Name("CarTableRow").Base<engine::Script>();
    type.Field("placeLabel", &CarTableRow::placeLabel)
        .Field("nameLabel", &CarTableRow::nameLabel)
        .Field("rankLabel", &CarTableRow::rankLabel)
        .Field("divider", &CarTableRow::divider);
}

void CarTableRow::SetPlace(int place) {
    place_ = place;
    if (placeLabel) placeLabel->SetText(std::to_string(place));
}

void CarTableRow::SetName(const std::string& name) {
    if (nameLabel) nameLabel->SetText(name);
}

void CarTableRow::SetRankDelta(int delta) {
    if (rankLabel) rankLabel->SetText(RankDeltaText(delta));
}

void CarTableRow::SetDividerActive(bool active) {
    if (engine::Node* line = divider.get()) line->SetActive(active);
}

}  // namespace game
