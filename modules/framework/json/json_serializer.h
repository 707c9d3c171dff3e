#pragma once

#include <string>

namespace modules::general::compact_json {

class Value;

// Writes a value as compact JSON: no white space, keys in the dictionary's own order, strings escaped to printable
// ASCII, numbers in their shortest exact form. Saved rewards and analytics parameters are written this way and read
// by other programs, so the form is fixed.
class JSONSerializer {
public:
    // Writes the value and then sets the enumeration switch back to off.
    static std::string Serialize(const Value& value);

    // While on, enumerations are written as their quoted member names instead of their numbers. Process-wide and
    // cleared by every Serialize: set it right before the call that wants names.
    static bool SerializeEnumAsString();
    static void SetSerializeEnumAsString(bool on);
};

}  // namespace modules::general::compact_json
