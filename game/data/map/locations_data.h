#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/tween/animation_curve.h"
#include "game/chance/probability_calculator.h"
#include "game/types/location_type.h"

namespace engine {
class Random;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// One piece of scenery that a layer strings together: its template, how much room it takes and where it sits.
class LocationChunkData {
public:
    // Where the templates lie, as the editor sees the content.
    static constexpr const char* ChunksParentFolder = "Assets/Resources/Prefabs/";

    // The template's path below the templates' folder, without an extension.
    std::string Path() const;
    engine::Vec2 Size() const { return size; }
    engine::Vec3 InitialPosition() const { return initialPosition; }
    engine::Quat InitialRotation() const;

    static void Describe(engine::TypeBuilder<LocationChunkData>& type);

    std::string path;
    engine::Vec2 size{0, 0};
    engine::Vec3 initialPosition{0, 0, 0};
    // A quaternion written as x, y, z, w.
    engine::Vec4 initialRotation{0, 0, 0, 1};
};

// One scrolling layer of a location: the chunks it draws from by weight, those it starts and ends with, and how it
// moves against the world (a far sky barely moves, the road moves with the cars).
class LocationLayerDef final : public IWeightProvider {
public:
    struct ChunkDef {
        int weight = 0;
        LocationChunkData data;

        static void Describe(engine::TypeBuilder<ChunkDef>& type);
    };

    int Count() const override { return static_cast<int>(chunkDefs.size()); }
    float GetWeightAtIdx(int idx) const override;

    // A chunk drawn by weight.
    const LocationChunkData& YieldChunkData(engine::Random& random) const;
    // The start (or finish) chunk; a layer without one starts (or ends) with its first chunk.
    const LocationChunkData& GetStartChunkData() const;
    const LocationChunkData& GetFinishChunkData() const;
    // Every template the layer can place, so that a race can load them all before it starts.
    std::vector<std::string> GetAllChunkAssetPaths() const;

    static void Describe(engine::TypeBuilder<LocationLayerDef>& type);

    bool isScreenSpace = false;
    bool shouldMoveDownOnPlayerDeath = false;
    bool isOnFarPlane = false;
    float speedRatio = 1;
    std::vector<ChunkDef> chunkDefs;
    bool containsStartChunk = false;
    LocationChunkData startChunk;
    bool containsFinishChunk = false;
    LocationChunkData finishChunk;
};

// A race location: its layers by name, in the order they are written and set up, and the flags that count down the
// last stretch before the finish line.
class LocationInfo {
public:
    static void Describe(engine::TypeBuilder<LocationInfo>& type);

    std::vector<std::pair<std::string, LocationLayerDef>> layerDefs;
    std::string triggerFlagPath;
    float countFlags = 0;
    float distanceFromFinishFlag = 0;
    // The shortest (x) and longest (y) gap between two flags; the curve shapes the gaps from the finish backwards.
    engine::Vec2 distanceBetweenFlags{0, 0};
    engine::AnimationCurve flagDistanceCurve;
    float percentOfScreenToFlagUp = 0;
};

// The race locations, and the race length that the default and online races share.
class LocationsData {
public:
    const LocationInfo* GetLocationInfo(LocationType type) const;

    static void Describe(engine::TypeBuilder<LocationsData>& type);

    float boostSpeedEnergy = 0;
    engine::Vec2 sessionTime{0, 0};
    engine::Vec2 straightToFinishDistance{0, 0};
    std::map<LocationType, LocationInfo> locations;
};

}  // namespace game
