#pragma once

#include "modules/framework/json/json_value.h"

namespace engine {
class TypeInfo;
}

namespace modules::general::compact_json {

// The JSON side of the engine's type descriptions: a described record is written as its fields (own ones first, then
// the inherited ones), an enumeration as its value or name, a list, map, optional or shared value as what it holds.
// The record and enumeration tables are made once per type and kept for the process.
TypePtr TypeOfDescribed(const engine::TypeInfo& info);
Value ToValueDescribed(const engine::TypeInfo& info, const void* object);
// Stores a value of exactly TypeOfDescribed(info) into an object of that type; none fields leave the object's own.
void FromValueDescribed(const engine::TypeInfo& info, void* object, const Value& value);

}  // namespace modules::general::compact_json
