#pragma once

#include "engine/math/math.h"
#include "engine/tween/animation_curve.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// How the race camera follows what it frames: how quickly it catches up in the plane and in depth, and how much
// room it leaves around the cars (in metres of the world).
class CameraMoveInfo {
public:
    float positionSmoothTime = 0;
    float positionMaxSpeed = 0;
    float zSmoothTime = 0;
    float zMaxSpeed = 0;
    float leftEdgeOffsetMeters = 0;
    float rightEdgeOffsetMeters = 0;
    float bottomEdgeOffsetMeters = 0;
    float topEdgeOffsetMeters = 0;
    float minMetersWidth = 0;

    static void Describe(engine::TypeBuilder<CameraMoveInfo>& type);
};

// The race camera: how it frames the whole field, the player's target and a destroyed target, how near and far it
// stands and how high it looks, the pauses before the call-outs and the result screen, and the slow motion just
// before the finish line.
class CameraData {
public:
    struct CameraTimeScaleInfo {
        float metersBeforeFinish = 0;
        // The time scale over the last metres, from where the slow motion starts (0) to the finish line (1).
        engine::AnimationCurve timeScaleCurve;

        static void Describe(engine::TypeBuilder<CameraTimeScaleInfo>& type);
    };

    static void Describe(engine::TypeBuilder<CameraData>& type);

    CameraMoveInfo wholeSceneMoveInfo;
    CameraMoveInfo playerTargetMoveInfo;
    CameraMoveInfo killedTargetMoveInfo;
    // The nearest and the farthest (x, y) that the camera stands from the road, in metres, at every window shape and
    // however far the cars spread: farther, a car would be too small to read and the road's art would not reach the
    // window's bottom; the nearest is the largest zoom that the scenery is drawn for.
    engine::Vec2 distanceToRoad{0, 0};
    // How far inside the picture's edge a car's centre stands for the car and its name plate to show whole: the
    // picture keeps every car so on the grid, standing farther than the farthest distance where it must.
    float carHalfLengthMeters = 0;
    // How high above the picture's bottom the road under the framed cars stands, as a share of the picture's height,
    // so that at every zoom and window shape their wheels drive above the card row, with the scenery and the sky over
    // them.
    float roadAboveBottom = 0;
    float onPlayerTargetAliveAnnouncerDelay = 0;
    float onPlayerTargetKilledAnnouncerDelay = 0;
    float onPlayerTargetResultScreenDelay = 0;
    CameraTimeScaleInfo beforeFinishTimeScaleInfo;
};

}  // namespace game
