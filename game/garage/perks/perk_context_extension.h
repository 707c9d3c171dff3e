#pragma once

#include "engine/ecs/ref.h"
#include "game/types/card_type.h"
#include "game/types/perk_type.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class CarEntity;
class IPerk;
class PerkContext;
class PerkEntity;

// The one way the race finds a car's perks: the group of the perks that race cars hold, searched for the first perk
// of a type whose car is the one asked about. A car without such a perk has none, and its abilities keep their base
// values.
class PerkContextExtension {
public:
    static engine::ecs::Group<PerkEntity>& GetPerksWithCarHandler(PerkContext& perks);
    static engine::ecs::Group<PerkEntity>& GetPerksWithSlotHandler(PerkContext& perks);

    // The car's first perk entity of the type, or none.
    static engine::ecs::Ref<PerkEntity> FindCarPerk(const engine::ecs::Group<PerkEntity>& perks, const CarEntity& car,
                                                    PerkType type);
    // That perk's record as its own class; none when the car lacks the perk. A record of another class than its type
    // names is an error of the car's data.
    template <class P>
    static const P* GetCarPerk(const engine::ecs::Group<PerkEntity>& perks, const CarEntity& car, PerkType type) {
        return AsRecord<P>(FindCarPerkRecord(perks, car, type), type);
    }

    // Within a perk's per-card list, the first entry of the card; none without one.
    template <class Entries>
    static const typename Entries::value_type* EntryFor(const Entries& entries, CardType card) {
        for (const auto& entry : entries) {
            if (entry.type == card) return &entry;
        }
        return nullptr;
    }

private:
    static const IPerk* FindCarPerkRecord(const engine::ecs::Group<PerkEntity>& perks, const CarEntity& car,
                                          PerkType type);
    template <class P>
    static const P* AsRecord(const IPerk* perk, PerkType type) {
        if (perk == nullptr) return nullptr;
        const P* record = dynamic_cast<const P*>(perk);
        if (record == nullptr) ThrowWrongRecord(type);
        return record;
    }
    [[noreturn]] static void ThrowWrongRecord(PerkType type);
};

}  // namespace game
