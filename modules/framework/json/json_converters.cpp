#include "modules/framework/json/json_converters.h"

#include <cmath>
#include <string>

#include "modules/framework/json/json_error.h"
#include "modules/framework/utilities/number_format.h"

namespace modules::general::compact_json {

namespace {

constexpr std::string_view kTypeKey = "__type";

const Value& Required(const Value& dictionary, std::string_view key) {
    if (dictionary.kind() == Value::Kind::Dictionary) {
        if (const Value* value = dictionary.Find(key)) return *value;
    }
    throw JsonError("The given key '" + std::string(key) + "' was not present in the dictionary.");
}

// The number a parsed value stands for: any number, a bool, or a text in the invariant number format.
double ToNumber(const Value& value, std::string_view key) {
    if (value.isNumber()) return value.AsDouble();
    if (value.kind() == Value::Kind::Bool) return value.AsBool() ? 1 : 0;
    if (value.isNull()) return 0;
    if (value.kind() == Value::Kind::String) {
        if (const auto number = ParseInvariantDouble(value.AsString())) return *number;
    }
    throw JsonError("The value of '" + std::string(key) + "' is not a number.");
}

float ToFloat(const Value& dictionary, std::string_view key) {
    return static_cast<float>(ToNumber(Required(dictionary, key), key));
}

}  // namespace

bool JSONDateTimeConverter::IsCanBeDeserialized(std::string_view typeName) const { return typeName == "DateTime"; }
bool JSONDateTimeConverter::IsCanBeDeserialized(const Type& type) const { return type.kind() == TypeKind::DateTime; }

Value JSONDateTimeConverter::Serialize(const Value& value) const {
    Value dictionary = Value::Dictionary();
    dictionary.Set(kTypeKey, "DateTime");
    dictionary.Set("iso", value.AsDateTime().ToIsoUtcString());
    return dictionary;
}

Value JSONDateTimeConverter::Deserialize(const Value& dictionary) const {
    const Value& iso = Required(dictionary, "iso");
    if (iso.kind() == Value::Kind::String) {
        if (const auto parsed = DateTime::ParseIso(iso.AsString())) return *parsed;
    }
    throw JsonError("String was not recognized as a valid DateTime.");
}

bool JSONAnimationCurveConverter::IsCanBeDeserialized(std::string_view typeName) const {
    return typeName == "AnimationCurve";
}
bool JSONAnimationCurveConverter::IsCanBeDeserialized(const Type& type) const {
    return type.kind() == TypeKind::AnimationCurve;
}

Value JSONAnimationCurveConverter::Serialize(const Value& value) const {
    std::vector<Value> keys;
    for (const auto& key : value.AsAnimationCurve().keys()) keys.emplace_back(key);
    Value dictionary = Value::Dictionary();
    dictionary.Set(kTypeKey, "AnimationCurve");
    dictionary.Set("keys", Value::Array(std::move(keys), Type::Of(TypeKind::Keyframe)));
    return dictionary;
}

Value JSONAnimationCurveConverter::Deserialize(const Value& dictionary) const {
    const Value& keys = Required(dictionary, "keys");
    if (keys.kind() != Value::Kind::List) throw JsonError("The curve's keys are not an array.");
    static const JSONKeyFrameConverter keyConverter;
    std::vector<Keyframe> curveKeys;
    for (const auto& key : keys.items()) curveKeys.push_back(keyConverter.Deserialize(key).AsKeyframe());
    return AnimationCurve(std::move(curveKeys));
}

bool JSONKeyFrameConverter::IsCanBeDeserialized(std::string_view typeName) const { return typeName == "Keyframe"; }
bool JSONKeyFrameConverter::IsCanBeDeserialized(const Type& type) const { return type.kind() == TypeKind::Keyframe; }

Value JSONKeyFrameConverter::Serialize(const Value& value) const {
    const Keyframe& key = value.AsKeyframe();
    Value dictionary = Value::Dictionary();
    dictionary.Set("inTangent", key.inTangent);
    dictionary.Set("outTangent", key.outTangent);
    dictionary.Set("inWeight", key.inWeight);
    dictionary.Set("outWeight", key.outWeight);
    dictionary.Set("weightedMode", static_cast<std::int16_t>(key.weightedMode));
    dictionary.Set("time", key.time);
    dictionary.Set("value", key.value);
    return dictionary;
}

Value JSONKeyFrameConverter::Deserialize(const Value& dictionary) const {
    Keyframe key;
    key.inTangent = ToFloat(dictionary, "inTangent");
    key.outTangent = ToFloat(dictionary, "outTangent");
    key.inWeight = ToFloat(dictionary, "inWeight");
    key.outWeight = ToFloat(dictionary, "outWeight");
    key.weightedMode = static_cast<engine::WeightedMode>(
        static_cast<std::int16_t>(std::lround(ToNumber(Required(dictionary, "weightedMode"), "weightedMode"))));
    key.time = ToFloat(dictionary, "time");
    key.value = ToFloat(dictionary, "value");
    return key;
}

namespace {

struct ConverterTables {
    JSONDateTimeConverter dateTime;
    JSONAnimationCurveConverter curve;
    JSONKeyFrameConverter keyframe;
    const JSONCustomConverter* byOrder[3] = {&dateTime, &curve, &keyframe};
};

const ConverterTables& Converters() {
    static const ConverterTables tables;
    return tables;
}

}  // namespace

const JSONCustomConverter* ConverterForType(const Type& type) {
    for (const auto* converter : Converters().byOrder) {
        if (converter->IsCanBeDeserialized(type)) return converter;
    }
    return nullptr;
}

const JSONCustomConverter* ConverterForTypeName(std::string_view typeName) {
    for (const auto* converter : Converters().byOrder) {
        if (converter->IsCanBeDeserialized(typeName)) return converter;
    }
    return nullptr;
}

}  // namespace modules::general::compact_json
