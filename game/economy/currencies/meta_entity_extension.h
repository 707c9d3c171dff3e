#pragma once

namespace game {

enum class CurrencyType : int;
class MetaEntity;

// Tells which currency a Meta entity holds, from its unique flag.
class MetaEntityExtension {
public:
    // Coin for the coins flag, then Gem, then Gear; an entity with none of them is an error.
    static CurrencyType GetCurrencyType(const MetaEntity& metaEntity);
};

}  // namespace game
