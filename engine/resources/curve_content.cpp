/*
 * Defines how animation curves look in content: a list of keys, each either a short list of
 * numbers or an object with named fields. RegisterCurveContent adds the types and hooks ReadCurve
 * and WriteCurve into the generic ReadContent and WriteContent, which in turn are called back for
 * keys in the object form. The writer picks the shortest form that loses nothing, and the reader
 * accepts them all.
 */
#include "engine/resources/curve_content.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/resources/content_value.h"
#include "engine/tween/animation_curve.h"
#include "engine/types/type_registry.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// These names are the spelling used in content, so renaming one breaks files that contain it.
void DescribeWeightedMode(TypeBuilder<WeightedMode>& type) {
    type.Name("WeightedMode")
        .Value("None", WeightedMode::None)
        .Value("In", WeightedMode::In)
        .Value("Out", WeightedMode::Out)
        .Value("Both", WeightedMode::Both);
}

void DescribeKeyframe(TypeBuilder<Keyframe>& type) {
    type.Name("Keyframe")
        .Constructor<>()
        .Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent)
        .Field("inWeight", &Keyframe::inWeight)
        .Field("outWeight", &Keyframe::outWeight)
        .Field("weightedMode", &Keyframe::weightedMode);
}

// A key written as a short list of numbers: [time, value] or [time, value, inTangent, outTangent].
bool ReadShortKey(const Json& json, Keyframe& key) {
    // Three numbers are refused, since a lone tangent would be ambiguous. The key is filled in
    // only after all entries prove to be numbers.
    if (json.size() != 2 && json.size() != 4) return false;
    for (const Json& number : json) {
        if (!number.is_number()) return false;
    }
    key.time = json[0].get<float>();
    key.value = json[1].get<float>();
    if (json.size() == 4) {
        key.inTangent = json[2].get<float>();
        key.outTangent = json[3].get<float>();
    }
    return true;
}

// Collects the keys in a local list and replaces the curve as a whole at the end, so a value that
// is no list leaves the old curve in place.
void ReadCurve(const Json& json, void* object, const ContentReadContext& context, const std::string& field) {
    if (!json.is_array()) return context.Problem(field, "expected a list of keys");
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::string keyField = field + "[" + std::to_string(i) + "]";
        Keyframe key;
        if (json[i].is_array()) {
            if (!ReadShortKey(json[i], key)) {
                context.Problem(keyField, "expected [time, value] or [time, value, inTangent, outTangent]");
                continue;
            }
        } else {
            // ReadContent reports its own problems, so the key is kept here with whatever could be
            // read; fields not given stay as a new Keyframe has them.
            ReadContent(json[i], TypeOf<Keyframe>(), &key, context, keyField);
        }
        // Equal times are allowed. A key out of order is reported but still added, and the next is
        // compared with it.
        if (!keys.empty() && key.time < keys.back().time) {
            context.Problem(keyField, "a key comes before the one written ahead of it");
        }
        keys.push_back(key);
    }
    *static_cast<AnimationCurve*>(object) = AnimationCurve(std::move(keys));
}

Json WriteCurve(const void* object, const Resources* resources) {
    // Starting from an explicit array makes a curve without keys come out as [], not as null,
    // which ReadCurve would refuse.
    Json keys = Json::array();
    for (const Keyframe& key : static_cast<const AnimationCurve*>(object)->keys()) {
        // Has the key's first four values and defaults for the rest. If the key differs, its
        // weights or mode are set and only the object form can hold them. Otherwise time 1, value
        // 2 and zero tangents give [1, 2], and any other tangent gives four numbers.
        const Keyframe plain{key.time, key.value, key.inTangent, key.outTangent};
        if (key != plain)
            keys.push_back(WriteContent(TypeOf<Keyframe>(), &key, resources));
        else if (key.inTangent == 0 && key.outTangent == 0)
            keys.push_back({key.time, key.value});
        else
            keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
    }
    return keys;
}

}  // namespace

void RegisterCurveContent(TypeRegistry& types) {
    types.Add<WeightedMode>(&DescribeWeightedMode);
    types.Add<Keyframe>(&DescribeKeyframe);
    // The curve is described without fields; its content form comes entirely from the reader and
    // writer set below.
    types.Add<AnimationCurve>([](TypeBuilder<AnimationCurve>& type) { type.Name("AnimationCurve").Constructor<>(); });
    SetContentReader(TypeOf<AnimationCurve>(), &ReadCurve);
    SetContentWriter(TypeOf<AnimationCurve>(), &WriteCurve);
}

}  // namespace engine
