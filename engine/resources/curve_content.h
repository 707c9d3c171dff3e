#pragma once

namespace engine {

class TypeRegistry;

// Describes the tween library's curves for content. A curve is written as its keys in time order, each key either as
// [time, value], as [time, value, inTangent, outTangent] or as an object of the key's fields:
//
//     "speedCurve": [[0, 0], [0.3, 7], [1.5, 0]]
void RegisterCurveContent(TypeRegistry& types);

}  // namespace engine
