#include "modules/framework/json/serialization.h"

#include "engine/types/type_info.h"
#include "modules/framework/json/json_described.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general::compact_json {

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

void SerializedField::ApplyValue(const engine::TypeInfo& type, void* object) const {
    if (!object) return;
    const engine::FieldInfo* info = SerializeUtility::GetDeepField(type, field);
    if (!info) return;
    const TypePtr fieldType = TypeOfDescribed(*info->type);
    const Value value = Json::Deserialize(jsonValue, fieldType);
    if (value.isNull() || !JSONParser::Fits(value, *fieldType)) return;
    FromValueDescribed(*info->type, type.FieldIn(object, *info), value);
}

}  // namespace modules::general::compact_json
