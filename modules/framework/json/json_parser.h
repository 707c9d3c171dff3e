#pragma once

#include <string_view>

#include "modules/framework/json/json_type.h"

namespace modules::general::compact_json {

class Value;

// Reads one JSON value from the start of a text, as the target type asks: a record, a typed list or dictionary, an
// enumeration, a number of some width, or (for the any-type) generic dictionaries and arrays. It is lenient where the
// modules' texts need it (stray commas, unterminated strings, trailing text) and strict where a guess would corrupt
// data: malformed structure throws JsonError, and nothing is shared between calls.
class JSONParser {
public:
    enum class TOKEN {
        NONE = 0,
        CURLY_OPEN = 1,
        CURLY_CLOSE = 2,
        SQUARED_OPEN = 3,
        SQUARED_CLOSE = 4,
        COLON = 5,
        COMMA = 6,
        STRING = 7,
        NUMBER = 8,
        TRUE = 9,
        FALSE = 10,
        NULL_ = 11,
    };

    // How deeply objects and arrays may nest before the text is refused, before anything that deep is built: the
    // same limit as the engine's content reader.
    static constexpr int kMaxDepth = 128;

    static Value Parse(std::string_view text, const TypePtr& type);

    // Whether a value may be stored where the type is asked for: the exact type, none for a nullable type, or any
    // value for the any-type.
    static bool Fits(const Value& value, const Type& type);
};

}  // namespace modules::general::compact_json
