#pragma once

#include <map>
#include <string>

#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/types/type_builder.h"
#include "game/types/rarity_type.h"
#include "game/types/scale_type.h"
#include "game/types/slot_type.h"

namespace engine {
class TypeRegistry;
}

namespace game {

// How a rarity looks on a card: its name, the card's gradient, its border and the back of an unturned card.
class RarityData {
public:
    std::string name;
    std::string id;
    engine::Color gradientColorTop;
    engine::Color gradientColorBottom;
    engine::Color backColor;
    std::string cardShirt;

    static void Describe(engine::TypeBuilder<RarityData>& type);
};

class RaritiesData {
public:
    const RarityData* GetRarityData(RarityType type) const;

    static void Describe(engine::TypeBuilder<RaritiesData>& type);

    std::map<RarityType, const RarityData*> rarities;
};

// The scale a button tweens to when it is pressed or let go.
class ScaleData {
public:
    engine::Ease ease = engine::Ease::OutQuad;
    float duration = 0.1f;
    engine::Vec2 scale{1, 1};

    static void Describe(engine::TypeBuilder<ScaleData>& type);
};

class ScalesData {
public:
    const ScaleData* GetScaleData(ScaleType type) const;

    static void Describe(engine::TypeBuilder<ScalesData>& type);

    std::map<ScaleType, const ScaleData*> scalesData;
};

// One step of a bounce.
class ScaleFeedbackData {
public:
    engine::Ease ease = engine::Ease::OutQuad;
    float toScale = 1;
    float durationScale = 0.1f;

    static void Describe(engine::TypeBuilder<ScaleFeedbackData>& type);
};

// The constants of the race's cell rows: how many cells a row starts with and may hold, their size, and how fast and
// deep the world scrolls.
class CarsMotionData {
public:
    int StartCellsCount = 0;
    int MaxCellsCount = 0;
    float CellSizeMeters = 0;
    int SafeBufferSize = 0;
    float WorldSpeed = 0;
    float WorldDepth = 0;

    static void Describe(engine::TypeBuilder<CarsMotionData>& type);
};

// The icon and colours of a garage slot's button when it is the selected one and when it is not.
class SlotData {
public:
    std::string selectedSprite;
    std::string selectedRemovedSprite;
    engine::Color selectedColor;
    engine::Color selectedRemovedColor;

    static void Describe(engine::TypeBuilder<SlotData>& type);
};

class SlotsData {
public:
    const SlotData* GetSlotData(SlotType type) const;

    static void Describe(engine::TypeBuilder<SlotsData>& type);

    std::map<SlotType, const SlotData*> slotsData;
};

// Describes the cars, shells and the garage's looks, so that content can name them.
void RegisterGarageDataTypes(engine::TypeRegistry& types);

}  // namespace game
