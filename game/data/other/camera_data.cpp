/*
 * Serves the race camera's cached tuning and describes how its parts fit together. CameraData
 * holds one CameraMoveInfo for each of three framings, along with the distance limits, the delays
 * and the slow motion before the finish. Two rules report values that the camera cannot work with:
 * one looks at a single move description, the other at the camera as a whole.
 */
#include "game/data/other/camera_data.h"

#include "engine/types/type_builder.h"
#include "game/data/data.h"

namespace game {

namespace {

Data::CacheSlot cameraData;

}  // namespace

const CameraData* Data::Camera() { return Cached<CameraData>(&Data::camera, cameraData); }

void CameraMoveInfo::Describe(engine::TypeBuilder<CameraMoveInfo>& type) {
    type.Name("CameraMoveInfo")
        .Constructor<>()
        .Field("positionSmoothTime", &CameraMoveInfo::positionSmoothTime)
        .Field("positionMaxSpeed", &CameraMoveInfo::positionMaxSpeed)
        .Field("zSmoothTime", &CameraMoveInfo::zSmoothTime)
        .Field("zMaxSpeed", &CameraMoveInfo::zMaxSpeed)
        .Field("leftEdgeOffsetMeters", &CameraMoveInfo::leftEdgeOffsetMeters)
        .Field("rightEdgeOffsetMeters", &CameraMoveInfo::rightEdgeOffsetMeters)
        .Field("bottomEdgeOffsetMeters", &CameraMoveInfo::bottomEdgeOffsetMeters)
        .Field("topEdgeOffsetMeters", &CameraMoveInfo::topEdgeOffsetMeters)
        .Field("minMetersWidth", &CameraMoveInfo::minMetersWidth);
    // The camera eases towards its target over the smoothing time, which a zero would turn into a division by zero.
    type.Rule([](const CameraMoveInfo& info, engine::RuleSink& sink) {
        // The member's default of 0 fails as well, so both smoothing times have to be given a
        // value. The speeds, edge offsets and minimum width are not checked here.
        if (info.positionSmoothTime <= 0) sink.Fail("positionSmoothTime", "must be a positive number of seconds");
        if (info.zSmoothTime <= 0) sink.Fail("zSmoothTime", "must be a positive number of seconds");
    });
}

void CameraData::CameraTimeScaleInfo::Describe(engine::TypeBuilder<CameraTimeScaleInfo>& type) {
    type.Name("CameraData.CameraTimeScaleInfo")
        .Constructor<>()
        .Field("metersBeforeFinish", &CameraTimeScaleInfo::metersBeforeFinish)
        .Field("timeScaleCurve", &CameraTimeScaleInfo::timeScaleCurve);
}

void CameraData::Describe(engine::TypeBuilder<CameraData>& type) {
    type.Name("CameraData")
        .Constructor<>()
        .Field("wholeSceneMoveInfo", &CameraData::wholeSceneMoveInfo)
        .Field("playerTargetMoveInfo", &CameraData::playerTargetMoveInfo)
        .Field("killedTargetMoveInfo", &CameraData::killedTargetMoveInfo)
        .Field("distanceToRoad", &CameraData::distanceToRoad)
        .Field("carHalfLengthMeters", &CameraData::carHalfLengthMeters)
        .Field("roadAboveBottom", &CameraData::roadAboveBottom)
        .Field("onPlayerTargetAliveAnnouncerDelay", &CameraData::onPlayerTargetAliveAnnouncerDelay)
        .Field("onPlayerTargetKilledAnnouncerDelay", &CameraData::onPlayerTargetKilledAnnouncerDelay)
        .Field("onPlayerTargetResultScreenDelay", &CameraData::onPlayerTargetResultScreenDelay)
        .Field("beforeFinishTimeScaleInfo", &CameraData::beforeFinishTimeScaleInfo);
    type.Rule([](const CameraData& data, engine::RuleSink& sink) {
        // As x must be above 0 and y at least x, both end up positive: {8, 20} and {8, 8} pass,
        // while {20, 8} and the default {0, 0} fail.
        if (data.distanceToRoad.x <= 0 || data.distanceToRoad.x > data.distanceToRoad.y) {
            sink.Fail("distanceToRoad", "must be a nearest distance above 0 and a farthest one no nearer");
        }
        // Zero passes, and lets a car's centre stand right at the picture's edge.
        if (data.carHalfLengthMeters < 0) sink.Fail("carHalfLengthMeters", "must not be below 0");
    });
}

}  // namespace game
