/*
 * Tells the type system how content fills rarities, button scales, the race's cell rows and garage
 * slots, and finds the loaded records by their enum key. RegisterGarageDataTypes has to run first:
 * it adds the types and asks for the sub-assets that belong in members of Data. The accessors of
 * Data then give those assets out through Cached, and a caller asks an asset for the record of one
 * rarity, scale or slot. Lookups return const pointers and answer a key without a record with
 * null, so callers must check.
 */
#include "game/data/garage/garage_looks_data.h"

#include <cmath>

#include "engine/resources/holds_content_path.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/garage/shells_upgrade_data.h"
#include "game/data/perks/perks_data.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

// Each of these four slots goes to one accessor below, beside the Data member it belongs with.
// Keep the pairs matched when adding an asset.
Data::CacheSlot raritiesData;
Data::CacheSlot scalesData;
Data::CacheSlot carsMotionData;
Data::CacheSlot slotsData;

// Works for maps whose values are pointers, since a missing key has to come back as nullptr. A key
// stored with a null pointer gives the same answer, so a caller cannot tell the two apart. It uses
// find because operator[] is not available on a const map and would insert the key.
template <class Map, class Key>
auto Entry(const Map& map, Key key) -> typename Map::mapped_type {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

// The tween library's easings by name, for the content that picks one.
void DescribeEase(engine::TypeBuilder<engine::Ease>& type) {
    type.Name("Ease");
    // Walks the numbers up to and including Custom, so an easing numbered after Custom would not
    // get a name here. Number 0 is registered whatever its name; any later number is left out if
    // it reads back as "Unset", which keeps gaps in the numbering from registering that name
    // again.
    for (int value = 0; value <= static_cast<int>(engine::Ease::Custom); ++value) {
        const auto ease = static_cast<engine::Ease>(value);
        const std::string_view name = engine::ToString(ease);
        // Numbers without an easing of their own read back as "Unset".
        if (value == 0 || name != "Unset") type.Value(std::string(name), ease);
    }
}

}  // namespace

const RaritiesData* Data::Rarities() { return Cached<RaritiesData>(&Data::rarities, raritiesData); }
const ScalesData* Data::Scales() { return Cached<ScalesData>(&Data::scales, scalesData); }
const CarsMotionData* Data::CarsMotion() { return Cached<CarsMotionData>(&Data::carsMotion, carsMotionData); }
const SlotsData* Data::Slots() { return Cached<SlotsData>(&Data::slots, slotsData); }

const RarityData* RaritiesData::GetRarityData(RarityType type) const { return Entry(rarities, type); }
// Inside this method scalesData is the map of the class, which hides the cache slot of the same
// name above; in Data::Scales the same word means the slot. GetSlotData and slotsData work the
// same way, so take care when moving or renaming either.
const ScaleData* ScalesData::GetScaleData(ScaleType type) const { return Entry(scalesData, type); }
const SlotData* SlotsData::GetSlotData(SlotType type) const { return Entry(slotsData, type); }

void RarityData::Describe(engine::TypeBuilder<RarityData>& type) {
    // The quoted names are the ones content uses, so renaming a member is harmless to content
    // while changing its text is not. The attribute comes right after the field it marks, here
    // cardShirt, so a new field must not be put between them.
    type.Name("RarityData")
        .Constructor<>()
        .Field("name", &RarityData::name)
        .Field("id", &RarityData::id)
        .Field("gradientColorTop", &RarityData::gradientColorTop)
        .Field("gradientColorBottom", &RarityData::gradientColorBottom)
        .Field("backColor", &RarityData::backColor)
        .Field("cardShirt", &RarityData::cardShirt)
        .Attribute(engine::HoldsContentPath{});
}

void RaritiesData::Describe(engine::TypeBuilder<RaritiesData>& type) {
    type.Name("RaritiesData").Constructor<>().Field("rarities", &RaritiesData::rarities);
}

void ScaleData::Describe(engine::TypeBuilder<ScaleData>& type) {
    type.Name("ScaleData")
        .Constructor<>()
        .Field("ease", &ScaleData::ease)
        .Field("duration", &ScaleData::duration)
        .Field("scale", &ScaleData::scale);
}

void ScalesData::Describe(engine::TypeBuilder<ScalesData>& type) {
    type.Name("ScalesData").Constructor<>().Field("scalesData", &ScalesData::scalesData);
}

void ScaleFeedbackData::Describe(engine::TypeBuilder<ScaleFeedbackData>& type) {
    type.Name("ScaleFeedbackData")
        .Constructor<>()
        .Field("ease", &ScaleFeedbackData::ease)
        .Field("toScale", &ScaleFeedbackData::toScale)
        .Field("durationScale", &ScaleFeedbackData::durationScale);
}

void CarsMotionData::Describe(engine::TypeBuilder<CarsMotionData>& type) {
    type.Name("CarsMotionData")
        .Constructor<>()
        .Field("StartCellsCount", &CarsMotionData::StartCellsCount)
        .Field("MaxCellsCount", &CarsMotionData::MaxCellsCount)
        .Field("CellSizeMeters", &CarsMotionData::CellSizeMeters)
        .Field("SafeBufferSize", &CarsMotionData::SafeBufferSize)
        .Field("WorldSpeed", &CarsMotionData::WorldSpeed)
        .Field("WorldDepth", &CarsMotionData::WorldDepth);
    // The row is laid from these: cells of no width would touch, and the row grows from its start size up to its
    // largest and shrinks back while its empty ends hold more than the safe buffer.
    type.Rule([](const CarsMotionData& data, engine::RuleSink& sink) {
        // Written as a negated "above 0" so that NaN, for which every ordering comparison is
        // false, fails as well; infinity passes that test and needs isfinite.
        if (!(data.CellSizeMeters > 0) || !std::isfinite(data.CellSizeMeters)) {
            sink.Fail("CellSizeMeters", "cells must have a width above 0, or they touch");
        }
        if (data.StartCellsCount < 1) sink.Fail("StartCellsCount", "the row needs at least one cell");
        // Equal counts pass, which gives a row that never grows. In a record left at its zeros the
        // cell size and the start count break their checks, while this one and the buffer's stay
        // quiet, since 0 is neither below nor above 0.
        if (data.MaxCellsCount < data.StartCellsCount) {
            sink.Fail("MaxCellsCount", "the row cannot hold fewer cells than it starts with");
        }
        // Both ends are allowed: with 10 starting cells the buffer may be anything from 0 to 10.
        if (data.SafeBufferSize < 0 || data.SafeBufferSize > data.StartCellsCount) {
            sink.Fail("SafeBufferSize", "the safe buffer cannot be larger than the start row");
        }
    });
}

void SlotData::Describe(engine::TypeBuilder<SlotData>& type) {
    type.Name("SlotData")
        .Constructor<>()
        .Field("selectedSprite", &SlotData::selectedSprite)
        .Attribute(engine::HoldsContentPath{})
        .Field("selectedRemovedSprite", &SlotData::selectedRemovedSprite)
        .Attribute(engine::HoldsContentPath{})
        .Field("selectedColor", &SlotData::selectedColor)
        .Field("selectedRemovedColor", &SlotData::selectedRemovedColor);
}

void SlotsData::Describe(engine::TypeBuilder<SlotsData>& type) {
    type.Name("SlotsData").Constructor<>().Field("slotsData", &SlotsData::slotsData);
}

// Within this function parts are added before the types that hold them, and a sub-asset is
// requested after its type is added; keep new entries in that order. The text given to
// RequestSubAsset names the asset, and the member pointer says where in Data it belongs.
void RegisterGarageDataTypes(engine::TypeRegistry& types) {
    RegisterModelEnumerations(types);
    RegisterPerksDataTypes(types);
    // An enum cannot have a static Describe member, so its describing function is passed in by
    // hand.
    types.Add<engine::Ease>(&DescribeEase);
    types.Add<Shell>();
    types.Add<Slot>();
    types.Add<ShellsStorageData>();
    Data::RequestSubAsset<ShellsStorageData>("shellsStorage", &Data::shellsStorage);
    types.Add<ShellsUpgradeData>();
    Data::RequestSubAsset<ShellsUpgradeData>("shellsUpgrade", &Data::shellsUpgrade);
    types.Add<CarEnergyInfo>();
    types.Add<CarPerksInfo>();
    types.Add<CarHealthRarityInfo>();
    types.Add<CarHealthInfo>();
    types.Add<CarPhysicsInfo>();
    types.Add<CarMotionInfo>();
    types.Add<CarVisualInfo>();
    types.Add<CarWorkEngineAnimationInfo>();
    types.Add<CarData>();
    types.Add<CarDamagesData>();
    types.Add<CarClassData>();
    types.Add<CarsData>();
    Data::RequestSubAsset<CarsData>("cars", &Data::cars);
    types.Add<RarityData>();
    types.Add<RaritiesData>();
    Data::RequestSubAsset<RaritiesData>("rarities", &Data::rarities);
    types.Add<ScaleData>();
    types.Add<ScalesData>();
    Data::RequestSubAsset<ScalesData>("scales", &Data::scales);
    // This type has no sub-asset request of its own here; it is added so that content can use it
    // by name.
    types.Add<ScaleFeedbackData>();
    types.Add<CarsMotionData>();
    Data::RequestSubAsset<CarsMotionData>("carsMotion", &Data::carsMotion);
    types.Add<SlotData>();
    types.Add<SlotsData>();
    Data::RequestSubAsset<SlotsData>("slots", &Data::slots);
}

}  // namespace game
