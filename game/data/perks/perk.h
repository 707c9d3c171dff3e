#pragma once

#include <string>
#include <vector>

#include "game/types/card_type.h"
#include "game/types/perk_type.h"
#include "game/types/rarity_type.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// A passive bonus of a car model, written into the car's asset. It switches on for a shell of that car that is rare
// enough and has reached its level; what it does is read by the race and ability code of its type.
class IPerk {
public:
    virtual ~IPerk() = default;
    virtual PerkType type() const = 0;
    virtual RarityType unlockRarity() const = 0;
    virtual int unlockLevel() const = 0;
    virtual const std::string& description() const = 0;
    virtual const std::vector<CardType>& affectedCards() const = 0;

    // Whether the perk is on for a shell of this rarity and level.
    bool IsUnlocked(RarityType rarity, int level) const;

    static void Describe(engine::TypeBuilder<IPerk>& type);
};

// A perk as the designer writes it. Perk types that need no values of their own are plain perks.
class Perk : public IPerk {
public:
    PerkType type() const override { return type_; }
    RarityType unlockRarity() const override { return unlockRarity_; }
    int unlockLevel() const override { return unlockLevel_; }
    const std::string& description() const override { return description_; }
    const std::vector<CardType>& affectedCards() const override { return affectedCards_; }

    static void Describe(engine::TypeBuilder<Perk>& type);

private:
    PerkType type_ = PerkType::None;
    RarityType unlockRarity_ = RarityType::Common;
    int unlockLevel_ = 0;
    std::string description_;
    std::vector<CardType> affectedCards_;
};

}  // namespace game
