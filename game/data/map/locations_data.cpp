/*
 * Turns the described race locations into what a race needs: the settings of a location, the
 * chunks of its layers and the template paths to load. A layer acts as the weight provider for its
 * own draw, so YieldChunkData hands itself to the calculator and gets back an index into its
 * chunks. The rules in the Describe methods support the accessors, which count on a layer having a
 * chunk and on the in-game locations being present.
 */
#include "game/data/map/locations_data.h"

#include <stdexcept>

#include "engine/types/type_builder.h"
#include "game/data/data.h"
#include "game/model/enumerations.h"
#include "game/types/location_type_extension.h"
#include "game/types/template_folder.h"

namespace game {

namespace {

Data::CacheSlot locationsData;

}  // namespace

const LocationsData* Data::Locations() { return Cached<LocationsData>(&Data::locations, locationsData); }

std::string LocationChunkData::Path() const { return Data::WithoutExtension(path); }

engine::Quat LocationChunkData::InitialRotation() const {
    // The quaternion takes w first while content stores it last, so the parts are reordered by
    // hand. The default 0, 0, 0, 1 becomes w = 1 with zero x, y and z, which is no rotation.
    return {initialRotation.w, initialRotation.x, initialRotation.y, initialRotation.z};
}

float LocationLayerDef::GetWeightAtIdx(int idx) const {
    // A negative index turns into a huge unsigned number in the cast, so at() throws for it just
    // as for one past the end.
    return static_cast<float>(chunkDefs.at(static_cast<std::size_t>(idx)).weight);
}

// The returned reference points into chunkDefs and holds only while the layer lives and that list
// is unchanged.
const LocationChunkData& LocationLayerDef::YieldChunkData(engine::Random& random) const {
    const int index = ProbabilityCalculator::GetChoiceIndexWithWeights(*this, random);
    return chunkDefs.at(static_cast<std::size_t>(index)).data;
}

const LocationChunkData& LocationLayerDef::GetStartChunkData() const {
    // The fallback takes the first chunk whatever its weight, so a chunk of weight 0 placed first
    // can open or close a layer without being drawn in between. An empty list makes at(0) throw.
    return containsStartChunk ? startChunk : chunkDefs.at(0).data;
}

const LocationChunkData& LocationLayerDef::GetFinishChunkData() const {
    return containsFinishChunk ? finishChunk : chunkDefs.at(0).data;
}

std::vector<std::string> LocationLayerDef::GetAllChunkAssetPaths() const {
    std::vector<std::string> paths;
    // Chunks of weight 0 are listed too, since the first one can still be placed as the start or
    // finish. A template used twice appears twice.
    for (const ChunkDef& chunk : chunkDefs) paths.push_back(chunk.data.Path());
    // The start and finish chunks count only when their flags are set; otherwise their paths may
    // be empty and must not be listed.
    if (containsStartChunk) paths.push_back(startChunk.Path());
    if (containsFinishChunk) paths.push_back(finishChunk.Path());
    return paths;
}

// Returns null for a location that content does not describe. The pointer leads into the map and
// stays valid until that entry is removed.
const LocationInfo* LocationsData::GetLocationInfo(LocationType type) const {
    const auto found = locations.find(type);
    return found == locations.end() ? nullptr : &found->second;
}

void LocationChunkData::Describe(engine::TypeBuilder<LocationChunkData>& type) {
    type.Name("LocationChunkData")
        .Constructor<>()
        .Field("path", &LocationChunkData::path)
        .Attribute(HoldsTemplatePath)
        .Field("size", &LocationChunkData::size)
        .Field("initialPosition", &LocationChunkData::initialPosition)
        .Field("initialRotation", &LocationChunkData::initialRotation);
}

void LocationLayerDef::ChunkDef::Describe(engine::TypeBuilder<ChunkDef>& type) {
    type.Name("LocationLayerDef.ChunkDef")
        .Constructor<>()
        .Field("weight", &ChunkDef::weight)
        .Field("data", &ChunkDef::data);
}

void LocationLayerDef::Describe(engine::TypeBuilder<LocationLayerDef>& type) {
    type.Name("LocationLayerDef")
        .Constructor<>()
        .Field("isScreenSpace", &LocationLayerDef::isScreenSpace)
        .Field("shouldMoveDownOnPlayerDeath", &LocationLayerDef::shouldMoveDownOnPlayerDeath)
        .Field("isOnFarPlane", &LocationLayerDef::isOnFarPlane)
        .Field("speedRatio", &LocationLayerDef::speedRatio)
        .Field("chunkDefs", &LocationLayerDef::chunkDefs)
        .Field("containsStartChunk", &LocationLayerDef::containsStartChunk)
        .Field("startChunk", &LocationLayerDef::startChunk)
        .Field("containsFinishChunk", &LocationLayerDef::containsFinishChunk)
        .Field("finishChunk", &LocationLayerDef::finishChunk);
    // A layer streams its chunks by weight and falls back on its first one, so it needs one that can be drawn.
    type.Rule([](const LocationLayerDef& layer, engine::RuleSink& sink) {
        bool drawable = false;
        for (const ChunkDef& chunk : layer.chunkDefs) {
            if (chunk.weight < 0) sink.Fail("chunkDefs", "a chunk's weight must not be negative");
            if (chunk.data.path.empty()) sink.Fail("chunkDefs", "a chunk names no template");
            // One positive weight is enough: weights 0 and 5 pass, while 0 and 0, or an empty
            // list, leave nothing to draw and fail below.
            drawable = drawable || chunk.weight > 0;
        }
        if (!drawable) sink.Fail("chunkDefs", "the layer has no chunk of positive weight");
        // A chunk whose flag is off is never handed out by the accessors, so its path may stay
        // empty.
        if (layer.containsStartChunk && layer.startChunk.path.empty()) sink.Fail("startChunk", "names no template");
        if (layer.containsFinishChunk && layer.finishChunk.path.empty()) sink.Fail("finishChunk", "names no template");
    });
}

void LocationInfo::Describe(engine::TypeBuilder<LocationInfo>& type) {
    type.Name("LocationInfo")
        .Constructor<>()
        .Field("layerDefs", &LocationInfo::layerDefs)
        .Field("triggerFlagPath", &LocationInfo::triggerFlagPath)
        .Attribute(HoldsTemplatePath)
        .Field("countFlags", &LocationInfo::countFlags)
        .Field("distanceFromFinishFlag", &LocationInfo::distanceFromFinishFlag)
        .Field("distanceBetweenFlags", &LocationInfo::distanceBetweenFlags)
        .Field("flagDistanceCurve", &LocationInfo::flagDistanceCurve)
        .Field("percentOfScreenToFlagUp", &LocationInfo::percentOfScreenToFlagUp);
}

void LocationsData::Describe(engine::TypeBuilder<LocationsData>& type) {
    type.Name("LocationsData")
        .Constructor<>()
        .Field("boostSpeedEnergy", &LocationsData::boostSpeedEnergy)
        .Field("sessionTime", &LocationsData::sessionTime)
        .Field("straightToFinishDistance", &LocationsData::straightToFinishDistance)
        .Field("locations", &LocationsData::locations);
    // A default or online race draws its location among the unlocked ones, so each of those must be described.
    type.Rule([](const LocationsData& data, engine::RuleSink& sink) {
        // Only the locations in this list are required; one outside it may be left out, and
        // GetLocationInfo then gives null for it.
        for (const LocationType location : LocationTypeExtension::InGameLocations) {
            if (!data.locations.contains(location)) {
                sink.Fail("locations", "no location info for " + engine::TypeOf<LocationType>().EnumName(
                                                                     static_cast<std::int64_t>(location)));
            }
        }
        // In both ranges x is the minimum and y the maximum. Equal ends are allowed and fix the
        // value: 60 and 60 pass, 60 and 50 fail.
        if (data.sessionTime.x > data.sessionTime.y) sink.Fail("sessionTime", "the minimum lies above the maximum");
        if (data.straightToFinishDistance.x > data.straightToFinishDistance.y) {
            sink.Fail("straightToFinishDistance", "the minimum lies above the maximum");
        }
    });
}

}  // namespace game
