#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "game/core/service.h"
#include "game/types/chest_serialized.h"

namespace engine::ecs {
template <class E>
class Group;
}  // namespace engine::ecs

namespace game {

enum class GameMode : int;
class AnalyticsService;
class ChestEntity;
class ITimeService;
class PrefsService;
class RankService;

// Keeps the chests the player has won and not yet opened: up to four lie in the hangar's slots, each saved with the
// moment it opens, so that a countdown survives restarts and runs on validated server time. It also decides which
// chest a race's finishing place earns: a fixed queue per place first, then a refilling cycle.
class ChestsService : public Service {
public:
    static constexpr const char* OpeningChestsKey = "opening_chests";
    // The saved text of chests that could not be read or placed, kept as it was.
    static constexpr const char* OpeningChestsAsideKey = "opening_chests_aside";

    ChestsService(Contexts& contexts, PrefsService& prefsService, ITimeService& timeService,
                  AnalyticsService& analyticsService, RankService& rankService);
    ~ChestsService() override;

    // The saved records; none when nothing is saved. A damaged text is told once and stored corrected: what can be
    // read is kept, a chest out of the places or on a taken one moves to a free one, and the rest goes aside.
    std::optional<std::vector<ChestSerialized>> GetSerializedChests() const;
    // Inserts the record of a chest or updates its slot, time and state; a chest never changes its type, and its
    // giver, forced-boost flag and clock kind stay as first saved.
    void SaveChest(const engine::Guid& id, ChestType chestType, int slotIdx, std::int64_t seconds,
                   const std::string& idChestGiver, bool isChestBoostPopupForced, ChestSerialized::State state,
                   bool isTimeValidationRequired);
    void RemoveChest(const engine::Guid& guid);

    // The lowest free slot; ChestsData::MaxChestSlots when every slot is taken.
    int GetEmptySlotIdx() const;
    bool isNotEmptySlots() const;
    // Whether a saved chest is counting down (read from the saved records, not the entities).
    bool hasChestRemainingTime() const;

    // Puts a chest of the giver into the lowest free slot, if there is one. Outside the tutorial its countdown waits
    // for server time; during the tutorial it starts at once, on the device clock. The mode only feeds analytics.
    void AddChestToPlayer(const std::string& chestGiverId, bool shouldAddView, GameMode gameMode);
    // Starts a waiting chest's countdown on server time.
    void LaunchChest(ChestEntity& chest, std::int64_t serverTimestamp);
    // The giver of the chest that a finishing place earns, none when the place earns none; with
    // `shouldGoToNextChest` the chest is also taken from the place's queue or cycle.
    std::optional<std::string> GetChestGiverForOnlineResult(int racePlace, bool shouldGoToNextChest);
    // A chest whose countdown runs, if any.
    ChestEntity* GetChestWithTimeRemaining() const;

private:
    void Write(const std::vector<ChestSerialized>& chests);

    PrefsService& prefsService_;
    ITimeService& timeService_;
    AnalyticsService& analyticsService_;
    RankService& rankService_;
    engine::ecs::Group<ChestEntity>& chests_;
    engine::Random& random_;
};

}  // namespace game
