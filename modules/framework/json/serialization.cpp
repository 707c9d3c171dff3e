/*
 * Turns the fields of engine-described objects into JSON text and back, so that changes between
 * two objects can be found, kept and put onto another object. DiffFields compares text snapshots
 * taken by FindFields, and each SerializedField it returns finds its field again by name in
 * ApplyValue. JSONSerializedValue holds a live value beside its stored text; its hooks have to run
 * before writing and after loading to keep the two in step. SerializedValue does not use JSON: its
 * kind tag picks the member that GetValue and SetValue work on.
 */
#include "modules/framework/json/serialization.h"

#include "engine/types/type_info.h"
#include "engine/types/type_registry.h"
#include "modules/framework/json/json_described.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general::compact_json {

// The first match wins, and own fields are listed before inherited ones, so a field redeclared in
// a derived type hides the base field of that name.
const engine::FieldInfo* SerializeUtility::GetDeepField(const engine::TypeInfo& type, std::string_view name) {
    for (const auto* field : GetDeepFields(type)) {
        if (field->name == name) return field;
    }
    return nullptr;
}

std::vector<const engine::FieldInfo*> SerializeUtility::GetDeepFields(const engine::TypeInfo& type) {
    std::vector<const engine::FieldInfo*> fields;
    for (const auto* level = &type; level; level = level->base()) {
        for (const auto& field : level->ownFields()) fields.push_back(&field);
    }
    return fields;
}

std::map<std::string, std::string> SerializeUtility::FindFields(const engine::TypeInfo& type, const void* object) {
    std::map<std::string, std::string> values;
    for (const auto* field : GetDeepFields(type)) {
        values[field->name] = Json::Serialize(ToValueDescribed(*field->type, type.FieldIn(object, *field)));
    }
    return values;
}

// Values are compared as JSON text, so a difference that the text does not show is no change. The
// result holds the text of the instance, not of the reference, and is sorted by field name because
// the snapshots are maps.
std::vector<SerializedField> SerializeUtility::DiffFields(const engine::TypeInfo& type, const void* reference,
                                                          const void* instance) {
    const auto before = FindFields(type, reference);
    std::vector<SerializedField> changed;
    for (const auto& [name, text] : FindFields(type, instance)) {
        const auto found = before.find(name);
        if (found == before.end() || found->second == text) continue;
        changed.push_back({name, text});
        CustomDebug::Log(name + " : " + text);
    }
    return changed;
}

// The live value is not described, so content carries only the text and the type name, and
// OnAfterDeserialize has to rebuild the value from them.
void JSONSerializedValue::Describe(engine::TypeBuilder<JSONSerializedValue>& type) {
    type.Name("JSONSerializedValue")
        .Field("json", &JSONSerializedValue::json)
        .Field("type", &JSONSerializedValue::type);
}

void JSONSerializedValue::OnBeforeSerialize() {
    // With no live value the stored text stays as it is, so text that was never read back is not
    // overwritten with a null.
    if (!value_.isNull()) json = Json::Serialize(value_);
}

void JSONSerializedValue::OnAfterDeserialize() {
    if (json.empty()) return;
    TypePtr target = Type::Any();
    if (!type.empty()) {
        const engine::TypeInfo* info = engine::Types().Find(type);
        if (!info) throw JsonError("The type " + type + " of a stored value is not described.");
        target = TypeOfDescribed(*info);
    }
    value_ = Json::Deserialize(json, target);
}

namespace {

// Types are told apart by the address of their type info. Enumerations each have a type info of
// their own, so they are recognised by kind and stored as integers.
std::optional<SerializedType> KindOf(const engine::TypeInfo& type) {
    if (&type == &engine::TypeOf<bool>()) return SerializedType::Boolean;
    if (&type == &engine::TypeOf<int>() || type.kind() == engine::TypeKind::Enum) return SerializedType::Integer;
    if (&type == &engine::TypeOf<float>()) return SerializedType::Float;
    if (&type == &engine::TypeOf<std::string>()) return SerializedType::String;
    if (&type == &engine::TypeOf<const void*>()) return SerializedType::ObjectReference;
    if (&type == &engine::TypeOf<engine::Vec2>()) return SerializedType::Vector2;
    if (&type == &engine::TypeOf<engine::Vec3>()) return SerializedType::Vector3;
    return std::nullopt;
}

}  // namespace

SerializedValue::SerializedValue(const engine::TypeInfo& type, std::string name) : parameterName(std::move(name)) {
    SetParameterType(type);
}

// The kind is looked up before anything is assigned, so a refused type leaves the old one in
// place. Members of other kinds keep their contents.
void SerializedValue::SetParameterType(const engine::TypeInfo& type) {
    const auto kind = KindOf(type);
    if (!kind) throw std::invalid_argument("The given key '" + type.name() + "' was not present in the dictionary.");
    parameterType = *kind;
}

std::any SerializedValue::GetValue() const {
    switch (parameterType) {
        case SerializedType::Boolean: return boolValue;
        case SerializedType::Integer: return intValue;
        case SerializedType::Float: return floatValue;
        case SerializedType::String: return stringValue;
        case SerializedType::ObjectReference: return objectValue;
        case SerializedType::Vector2: return vector2Value;
        case SerializedType::Vector3: return vector3Value;
        default: return {};
    }
}

// The any must hold the exact type of the current kind: std::any_cast converts nothing and throws
// std::bad_any_cast on a mismatch. With the kind Float, 3.0f is stored but an int 3 throws.
void SerializedValue::SetValue(const std::any& value) {
    switch (parameterType) {
        case SerializedType::Boolean: boolValue = std::any_cast<bool>(value); break;
        case SerializedType::Integer: intValue = std::any_cast<int>(value); break;
        case SerializedType::Float: floatValue = std::any_cast<float>(value); break;
        case SerializedType::String: stringValue = std::any_cast<std::string>(value); break;
        case SerializedType::ObjectReference: objectValue = std::any_cast<const void*>(value); break;
        case SerializedType::Vector2: vector2Value = std::any_cast<engine::Vec2>(value); break;
        case SerializedType::Vector3: vector3Value = std::any_cast<engine::Vec3>(value); break;
        default: break;
    }
}

void SerializedField::ApplyValue(const engine::TypeInfo& type, void* object) const {
    if (!object) return;
    const engine::FieldInfo* info = SerializeUtility::GetDeepField(type, field);
    if (!info) return;
    const TypePtr fieldType = TypeOfDescribed(*info->type);
    const Value value = Json::Deserialize(jsonValue, fieldType);
    // The next step writes straight into the memory of the object, so a null or a value of another
    // type has to be turned away here; the field then keeps what it had.
    if (value.isNull() || !JSONParser::Fits(value, *fieldType)) return;
    FromValueDescribed(*info->type, type.FieldIn(object, *info), value);
}

}  // namespace modules::general::compact_json
