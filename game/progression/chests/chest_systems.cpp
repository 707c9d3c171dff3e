/*
 * Brings saved chests back as entities at start, runs their countdowns and carries changes of time
 * and state back into the saved records. A record holds an end time once its chest is counting,
 * and the entity's TimeRemaining is the live countdown worked out from it. The systems do not call
 * one another: one replaces a component and a reactive system collecting that component acts on
 * it, so a countdown reaching zero sets the state, which is then saved and shown as a shine. The
 * view systems dress and undress chest entities that live on without them.
 */
#include "game/progression/chests/chest_systems.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "engine/resources/content_value.h"
#include "game/core/game_controller.h"
#include "game/core/in_game_ab_test_data.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/vfx_service.h"
#include "game/core/views/view_service.h"
#include "game/data/chests/chest_givers.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/progression/chests/chests_service.h"
#include "game/types/chest_serialized.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"
#include "game/types/vfx_chest_type.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;
using State = ChestSerialized::State;

// Both the storage key and the name given to the reader for its problem reports. Under a changed
// key the stored info would not be found, and the player would be given a new player's.
constexpr const char* ChestsGiveInfoKey = "chests_give_info";

// A countdown never runs below zero, and an endless one stays the largest time there is.
float ClampedSeconds(float seconds) { return std::clamp(seconds, 0.0f, std::numeric_limits<float>::max()); }

// Matches by the id's text, so a record's idString must be spelled exactly as Guid::ToString
// writes it. The result points into the caller's vector and is good only while that vector lives
// unchanged; null means no record. The chest must have its OpeningChest component.
const ChestSerialized* FindRecord(const std::vector<ChestSerialized>& records, const ChestEntity& chest) {
    const std::string id = chest.openingChest().id.ToString();
    const auto found =
        std::ranges::find_if(records, [&](const ChestSerialized& record) { return record.idString == id; });
    return found == records.end() ? nullptr : &*found;
}

// Without a running game controller the value comes from a default-made InGameAbTestData, so the
// systems also work where no controller was created.
float ChestSecondsPerRv() {
    const GameController* controller = GameController::InstanceIfExist();
    return controller ? controller->inGameAbTestData().chestSecondsPerRv() : InGameAbTestData().chestSecondsPerRv();
}

// Reads which chests the places give next, or makes a new player's from the tuning and stores it at once; and
// stores it again whenever a race takes a chest from it.
class ChestsGiveInfoPersistSystem final : public engine::ecs::ReactiveSystem<ChestEntity> {
public:
    ChestsGiveInfoPersistSystem(Contexts& contexts, PrefsService& prefs)
        : ReactiveSystem(contexts.chest->CreateCollector({ChestMatcher::ChestsGiveInfo().Added()})),
          chest_(*contexts.chest),
          prefs_(prefs) {}

    void Initialize() override {
        auto info = std::make_shared<ChestsGiveInfo>();
        const std::optional<std::string> saved = prefs_.GetString(ChestsGiveInfoKey, std::nullopt);
        // A damaged record is told once, with all that is wrong in it; the places then give as for a new player.
        std::string problems;
        // Gathers the problems into one text, parted by "; ", so that a record with several of
        // them makes a single log line.
        const auto report = [&problems](const engine::ContentProblem& problem) {
            problems += (problems.empty() ? "" : "; ") + problem.ToString();
        };
        // With nothing saved the reader is not run at all. A failed read may already have filled
        // part of the info, which is why the branch below assigns it whole.
        if (!saved || !engine::ReadContentText(*saved, *info, nullptr, report, ChestsGiveInfoKey)) {
            // Having no record is the normal start of a new player, so only an unreadable one is
            // logged.
            if (saved) {
                engine::log::Error("chests", std::string("the saved \"") + ChestsGiveInfoKey + "\" holds " + *saved +
                                                 ", which cannot be read (" + problems +
                                                 "); a new player's is taken instead");
            }
            const ChestsData* chests = Data::Chests();
            *info = chests ? chests->CreateChestsGiveInfo() : ChestsGiveInfo{};
            // Has to come before the move below, which leaves info empty. Info that was read well
            // is not written here.
            Write(*info);
        }
        chest_.ReplaceChestsGiveInfo(std::move(info));
    }

protected:
    bool Filter(ChestEntity& entity) override { return entity.hasChestsGiveInfo(); }
    // The info belongs to the context as a single component, so the first entity is the one that
    // carries it. front() needs at least one entity in the span.
    void Execute(std::span<const Ref<ChestEntity>> entities) override {
        Write(*entities.front()->chestsGiveInfo().value);
    }

private:
    void Write(const ChestsGiveInfo& info) { prefs_.SetString(ChestsGiveInfoKey, engine::WriteContentText(info)); }

    ChestContext& chest_;
    PrefsService& prefs_;
};

// Whether the chest's giver brings its popup on every tap of its chests. Only a fixed giver's chests are alike; a
// league's chest is as its record was saved at the league it came at.
bool GiverForcesItsPopup(const std::string& idChestGiver) {
    const ChestsData* data = Data::Chests();
    // dynamic_cast turns null into null, so having no chest data, like a giver of another kind,
    // ends in false.
    const auto* giver =
        dynamic_cast<const FixedChestGiverData*>(data ? data->FindChestGiverData(idChestGiver) : nullptr);
    return giver != nullptr && giver->chestData.isChestBoostPopupForced;
}

// Makes the hangar's chests again from their saved records when the game starts.
class CreateChestsSystem final : public engine::ecs::System {
public:
    CreateChestsSystem(Contexts& contexts, ChestsService& chests, ITimeService& time)
        : chest_(*contexts.chest), chests_(chests), time_(time) {}

    void Initialize() override {
        const std::optional<std::vector<ChestSerialized>> records = chests_.GetSerializedChests();
        if (!records) return;
        const std::int64_t now = time_.Timestamp();
        // A record with an unreadable id costs only its own chest; the loop goes on with the
        // others.
        for (const ChestSerialized& record : *records) {
            const std::optional<engine::Guid> id = engine::Guid::Parse(record.idString);
            if (!id) {
                engine::log::Error("chests",
                                   "A saved hangar chest has no readable id and is left out: " + record.idString);
                continue;
            }
            ChestEntity& chest = chest_.CreateEntity();
            chest.AddOpeningChest(*id, record.chestType, record.slotIdx, record.idChestGiver);
            // A counting or open chest keeps its end time; a waiting one keeps its whole duration.
            const bool hasEndTime = record.state == State::TimeRemaining || record.state == State::Open;
            // The difference is taken before the cast to float, as a float cannot hold large times
            // to the second. With an end time of 1000 and now at 940 the chest has 60 seconds
            // left. At 1100 it gets -100, and if it was counting, the first frame clamps that to 0
            // and opens it.
            chest.AddTimeRemaining(static_cast<float>(hasEndTime ? record.seconds - now : record.seconds));
            chest.AddChestHangarState(record.state);
            // A server-timed chest asks for the server's time at once, which corrects it.
            chest.isTimeValidationRequested(record.isTimeValidationRequired);
            // A chest saved before its giver brought its popup on every tap (the first race's) brings it now too.
            chest.isChestBoostPopupForced(record.isChestBoostPopupForced || GiverForcesItsPopup(record.idChestGiver));
        }
    }

private:
    ChestContext& chest_;
    ChestsService& chests_;
    ITimeService& time_;
};

// Runs the counting chests down by real time; a chest whose time is up is open at the end of the frame.
class ReduceChestTimeSystem final : public engine::ecs::System {
public:
    ReduceChestTimeSystem(Contexts& contexts, ITimeService& time)
        : chests_(
              contexts.chest->GetGroup(Matcher::AllOf({ChestMatcher::OpeningChest(), ChestMatcher::TimeRemaining()}))),
          time_(time) {}

    // Waiting chests are in the group too, since they carry their whole duration as TimeRemaining,
    // so IsCounting has to keep them from running down. The unscaled time keeps the countdown
    // apart from any slowing of game time.
    void Execute() override {
        const float dt = time_.UnscaledDeltaTime();
        for (const auto& chest : chests_.GetEntities(buffer_)) {
            if (!IsCounting(*chest)) continue;
            chest->ReplaceTimeRemaining(ClampedSeconds(chest->timeRemaining().value - dt));
        }
    }

    // Opening waits for this pass so that everything executed in the frame still finds the chest
    // counting, at zero if need be. A video that uses up the last of the time therefore opens the
    // chest here too, in the same frame.
    void Cleanup() override {
        // Walks the buffer and not the group itself, because RemoveTimeRemaining takes the chest
        // out of the group during the loop.
        for (const auto& chest : chests_.GetEntities(buffer_)) {
            if (!IsCounting(*chest) || chest->timeRemaining().value > 0) continue;
            chest->RemoveTimeRemaining();
            // This change of state is what PersistChestStateSystem and the shine system react to;
            // nothing is saved directly here.
            chest->ReplaceChestHangarState(State::Open);
        }
    }

private:
    static bool IsCounting(const ChestEntity& chest) {
        return chest.hasChestHangarState() && chest.chestHangarState().state == State::TimeRemaining;
    }

    engine::ecs::Group<ChestEntity>& chests_;
    ITimeService& time_;
    std::vector<Ref<ChestEntity>> buffer_;
};

// A video watched for a chest takes its share of time off both the countdown and the saved record.
class SpeedUpChestTimeWithRewardedVideoSystem final : public engine::ecs::ReactiveSystem<ChestEntity> {
public:
    SpeedUpChestTimeWithRewardedVideoSystem(Contexts& contexts, ChestsService& chests)
        : ReactiveSystem(contexts.chest->CreateCollector({ChestMatcher::AdsResult().Added()})),
          chestsForAdverts_(contexts.chest->GetGroup(Matcher::AllOf(
              {ChestMatcher::OpeningChest(), ChestMatcher::TimeRemaining(), ChestMatcher::AdsResult()}))),
          chests_(chests) {}

    // Takes the result off again so that it counts once. The group does not look at the value, so
    // results other than Watched are removed as well.
    void Cleanup() override {
        for (const auto& chest : chestsForAdverts_.GetEntities(buffer_)) chest->RemoveAdsResult();
    }

protected:
    bool Filter(ChestEntity& entity) override {
        return entity.hasOpeningChest() && entity.hasTimeRemaining() && entity.hasAdsResult();
    }
    void Execute(std::span<const Ref<ChestEntity>> entities) override {
        const float secondsPerRv = ChestSecondsPerRv();
        // The record is lowered by whole seconds, so a fraction in the tuning is dropped for it
        // but still comes off the live countdown.
        const std::int64_t wholeSeconds = static_cast<std::int64_t>(secondsPerRv);
        // Read once for all the chests, as a copy of its own, so the pointers from FindRecord stay
        // good while SaveChest stores changes.
        const std::vector<ChestSerialized> records =
            chests_.GetSerializedChests().value_or(std::vector<ChestSerialized>{});
        for (const auto& chest : entities) {
            if (chest->adsResult().value != AdsResultComponent::Type::Watched) continue;
            const OpeningChestComponent& opening = chest->openingChest();
            // Both sides must shrink alike, or the time taken off would come back at the next
            // start, when the countdown is made from the record. With 1800 seconds a video, an end
            // time of 10000 becomes 8200 and a countdown of 2500 becomes 700. A chest without a
            // record still gets its shorter countdown.
            if (const ChestSerialized* record = FindRecord(records, *chest)) {
                chests_.SaveChest(opening.id, opening.type, opening.slotIdx, record->seconds - wholeSeconds,
                                  opening.idGiver, record->isChestBoostPopupForced, chest->chestHangarState().state,
                                  record->isTimeValidationRequired);
            }
            // With 900 seconds left and 1800 taken off, the clamp gives 0 and not -900, and
            // ReduceChestTimeSystem's Cleanup then opens the chest.
            chest->ReplaceTimeRemaining(ClampedSeconds(chest->timeRemaining().value - secondsPerRv));
        }
    }

private:
    engine::ecs::Group<ChestEntity>& chestsForAdverts_;
    ChestsService& chests_;
    std::vector<Ref<ChestEntity>> buffer_;
};

// Writes a chest's new state into its saved record.
class PersistChestStateSystem final : public engine::ecs::ReactiveSystem<ChestEntity> {
public:
    PersistChestStateSystem(Contexts& contexts, ChestsService& chests)
        : ReactiveSystem(contexts.chest->CreateCollector({ChestMatcher::ChestHangarState().Added()})),
          chests_(chests) {}

protected:
    // A chest already marked as destroyed is passed over, so its record is not written again on
    // its way out.
    bool Filter(ChestEntity& entity) override {
        return entity.hasOpeningChest() && entity.hasChestHangarState() && !entity.isDestroyed();
    }
    void Execute(std::span<const Ref<ChestEntity>> entities) override {
        const std::vector<ChestSerialized> records =
            chests_.GetSerializedChests().value_or(std::vector<ChestSerialized>{});
        for (const auto& chest : entities) {
            const ChestSerialized* record = FindRecord(records, *chest);
            // A chest without a record is skipped: this system changes records and does not create
            // them.
            if (record == nullptr) continue;
            // Only the state comes from the entity; all else is handed back as the record had it,
            // seconds included, so the end time is not replaced by the live countdown.
            chests_.SaveChest(chest->openingChest().id, record->chestType, record->slotIdx, record->seconds,
                              record->idChestGiver, record->isChestBoostPopupForced, chest->chestHangarState().state,
                              record->isTimeValidationRequired);
        }
    }

private:
    ChestsService& chests_;
};

const Matcher& HangarChests() {
    static const Matcher matcher = Matcher::AllOf({ChestMatcher::OpeningChest()}).NoneOf({ChestMatcher::Destroyed()});
    return matcher;
}

// Gives each hangar chest what its view needs: the asset, the pool flag and its place among its
// siblings. Replace is used for the asset and the index, so it does not matter whether the chest
// already has them.
class OpeningChestsViewInitializeSystem final : public engine::ecs::System {
public:
    OpeningChestsViewInitializeSystem(Contexts& contexts, VfxService& vfx)
        : chests_(contexts.chest->GetGroup(HangarChests())), vfx_(vfx) {}

    void Initialize() override {
        const std::string& asset =
            AssetsPathScreens::Screens().at(ScreenType::Hangar).elements.at(ScreenElementType::Chest);
        for (const auto& chest : chests_.GetEntities(buffer_)) {
            chest->ReplaceAsset(asset);
            chest->isPoolView(true);
            // The slot sets the order on screen, whatever order the group lists the chests in.
            chest->ReplaceSiblingIndex(chest->openingChest().slotIdx);
            // The reactive shine system answers changes of state, so a chest that was already open
            // needs its shine given here.
            if (chest->hasChestHangarState() && chest->chestHangarState().state == State::Open) {
                vfx_.CreateVfxChest(chest->openingChest().type, VfxChestType::ShineIdle, *chest, false, 0);
            }
        }
    }

private:
    engine::ecs::Group<ChestEntity>& chests_;
    VfxService& vfx_;
    std::vector<Ref<ChestEntity>> buffer_;
};

// Takes the views and assets off the chests but leaves the entities with their countdown and
// state, so OpeningChestsViewInitializeSystem can dress them again later.
class OpeningChestsViewTearDownSystem final : public engine::ecs::System {
public:
    OpeningChestsViewTearDownSystem(Contexts& contexts, IViewService& views)
        : chests_(contexts.chest->GetGroup(Matcher::AllOf({ChestMatcher::OpeningChest(), ChestMatcher::View()})
                                               .NoneOf({ChestMatcher::Destroyed()}))),
          views_(views) {}

    void TearDown() override {
        for (const auto& chest : chests_.GetEntities(buffer_)) {
            views_.DestroyView(*chest);
            if (chest->hasAsset()) chest->RemoveAsset();
        }
    }

private:
    engine::ecs::Group<ChestEntity>& chests_;
    IViewService& views_;
    std::vector<Ref<ChestEntity>> buffer_;
};

// The shine of a chest that is ready to open, given or taken as the chest's state changes in the garage.
class CheckOpenStateVfxHangarChestSystem final : public engine::ecs::ReactiveSystem<ChestEntity> {
public:
    CheckOpenStateVfxHangarChestSystem(Contexts& contexts, VfxService& vfx)
        : ReactiveSystem(contexts.chest->CreateCollector({ChestMatcher::ChestHangarState().Added()})), vfx_(vfx) {}

protected:
    bool Filter(ChestEntity& entity) override { return entity.hasChestHangarState(); }
    void Execute(std::span<const Ref<ChestEntity>> entities) override {
        for (const auto& chest : entities) {
            // Any other state, or a chest that has lost its OpeningChest component, leads to the
            // removal, whether or not a shine was ever given.
            if (chest->chestHangarState().state == State::Open && chest->hasOpeningChest()) {
                vfx_.CreateVfxChest(chest->openingChest().type, VfxChestType::ShineIdle, *chest, true, 0);
            } else {
                vfx_.DestroyVfxChest(VfxChestType::ShineIdle, *chest);
            }
        }
    }

private:
    VfxService& vfx_;
};

}  // namespace

DestroyVfxSystem::DestroyVfxSystem(Contexts& contexts) : effects_(contexts.ui->GetGroup(UiMatcher::UiVfx())) {}

// Only marks the effects; the entities themselves are not removed here.
void DestroyVfxSystem::TearDown() {
    for (const auto& effect : effects_.GetEntities(buffer_)) effect->isDestroyed(true);
}

// Every service is dereferenced at once, so all three must exist before this feature is made.
ChestSystems::ChestSystems(Contexts& contexts, Services& services)
    : ChestSystems(contexts, *services.prefsService(), *services.chestsService(), *services.timeService()) {}

ChestSystems::ChestSystems(Contexts& contexts, PrefsService& prefs, ChestsService& chests, ITimeService& time)
    : Feature("ChestSystems") {
    Add<ChestsGiveInfoPersistSystem>(contexts, prefs);
    Add<CreateChestsSystem>(contexts, chests, time);
    // The countdown runs before the videos' share comes off, and the saving of states follows
    // both. The opening itself happens in Cleanup, after all of them, so that state is saved when
    // the systems next execute.
    Add<ReduceChestTimeSystem>(contexts, time);
    Add<SpeedUpChestTimeWithRewardedVideoSystem>(contexts, chests);
    Add<PersistChestStateSystem>(contexts, chests);
}

OpeningChestsViewSystems::OpeningChestsViewSystems(Contexts& contexts, Services& services)
    : OpeningChestsViewSystems(contexts, *services.vfxService(), *services.viewService()) {}

// Takes just the services its systems use, so the feature can be built without the whole Services
// object.
OpeningChestsViewSystems::OpeningChestsViewSystems(Contexts& contexts, VfxService& vfx, IViewService& views)
    : Feature("OpeningChestsViewSystems") {
    Add<OpeningChestsViewInitializeSystem>(contexts, vfx);
    Add<OpeningChestsViewTearDownSystem>(contexts, views);
}

HangarMainVfxSystems::HangarMainVfxSystems(Contexts& contexts, Services& services)
    : HangarMainVfxSystems(contexts, *services.vfxService()) {}

HangarMainVfxSystems::HangarMainVfxSystems(Contexts& contexts, VfxService& vfx) : Feature("HangarMainVfxSystems") {
    Add<CheckOpenStateVfxHangarChestSystem>(contexts, vfx);
    // Effects are marked at teardown through the ui context, apart from the chests, so this covers
    // any entity with UiVfx and not only chest shines.
    Add<DestroyVfxSystem>(contexts);
}

}  // namespace game
