#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/service.h"
#include "game/types/chest_serialized.h"

namespace engine {
struct Guid;
namespace ecs {
template <class E>
class Group;
}
}  // namespace engine

namespace game {

class ChestEntity;
class ITimeService;
class PrefsService;

// Keeps the chests the player has won and not yet opened: up to four lie in the hangar's slots, each saved with the
// moment it opens, so that a countdown survives restarts and runs on validated server time.
class ChestsService : public Service {
public:
    static constexpr const char* OpeningChestsKey = "opening_chests";
    static constexpr int MaxChestSlots = 4;

    ChestsService(Contexts& contexts, PrefsService& prefsService, ITimeService& timeService);
    ~ChestsService() override;

    // The saved records; none when nothing is saved (or the saved text cannot be read).
    std::optional<std::vector<ChestSerialized>> GetSerializedChests() const;
    // Inserts the record of a chest or updates its slot, time and state; a chest never changes its type, and its
    // giver, forced-boost flag and clock kind stay as first saved.
    void SaveChest(const engine::Guid& id, ChestType chestType, int slotIdx, std::int64_t seconds,
                   const std::string& idChestGiver, bool isChestBoostPopupForced, ChestSerialized::State state,
                   bool isTimeValidationRequired);
    void RemoveChest(const engine::Guid& guid);

    // The lowest free slot; MaxChestSlots when every slot is taken.
    int GetEmptySlotIdx() const;
    bool isNotEmptySlots() const { return GetEmptySlotIdx() >= MaxChestSlots; }
    // Whether a saved chest is counting down (read from the saved records, not the entities).
    bool hasChestRemainingTime() const;

    // Starts a waiting chest's countdown on server time.
    void LaunchChest(ChestEntity& chest, std::int64_t serverTimestamp);
    // A chest whose countdown runs, if any.
    ChestEntity* GetChestWithTimeRemaining() const;

private:
    void Write(const std::vector<ChestSerialized>& chests);

    PrefsService& prefsService_;
    ITimeService& timeService_;
    engine::ecs::Group<ChestEntity>& chests_;
};

}  // namespace game
