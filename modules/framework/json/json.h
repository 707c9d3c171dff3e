#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modules/framework/json/json_converters.h"
#include "modules/framework/json/json_error.h"
#include "modules/framework/json/json_parser.h"
#include "modules/framework/json/json_serializer.h"
#include "modules/framework/json/json_traits.h"

namespace modules::general::compact_json {

// The modules' own compact JSON: what saved rewards, analytics parameters, ad revenue reports and asset tables are
// written and read with. Text written here is read back here to the same values.
class Json {
public:
    static std::string Serialize(const Value& value) { return JSONSerializer::Serialize(value); }
    template <class T>
    static std::string Serialize(const T& value) {
        return JSONSerializer::Serialize(ToValue(value));
    }

    // One value of the target type from the start of the text; generic dictionaries and arrays for the any-type.
    static Value Deserialize(std::string_view text, const TypePtr& type = Type::Any()) {
        return JSONParser::Parse(text, type);
    }
    // None when the text holds none; JsonError when it holds something that is not a T.
    template <class T>
    static std::optional<T> Deserialize(std::string_view text);

    // The process-wide converter tables: by exact type, and by the type name that "__type" carries.
    static const JSONCustomConverter* JsonConverters(const Type& type) { return ConverterForType(type); }
    static const JSONCustomConverter* JsonConvertersString(std::string_view typeName) {
        return ConverterForTypeName(typeName);
    }

    // Writes the value, reads it back as a T and logs both texts and the result's type, for checking a type's form.
    template <class T>
    static void SerializeTest(const T& value);

private:
    static void LogTest(std::string_view line);
};

// The same writer and reader under the names that callers of the wider serialization habits look for.
class JsonConvert {
public:
    template <class T>
    static std::string SerializeObject(const T& value) {
        return Json::Serialize(value);
    }
    static Value DeserializeObject(std::string_view text, const TypePtr& type = Type::Any()) {
        return Json::Deserialize(text, type);
    }
    template <class T>
    static std::optional<T> DeserializeObject(std::string_view text) {
        return Json::Deserialize<T>(text);
    }
};

template <class T>
std::optional<T> Json::Deserialize(std::string_view text) {
    const TypePtr& type = TypeOf<T>();
    const Value value = JSONParser::Parse(text, type);
    if (value.isNull()) return std::nullopt;
    if (!JSONParser::Fits(value, *type)) {
        throw JsonError("Unable to cast object of type '" + value.type()->name() + "' to type '" + type->name() + "'.");
    }
    return FromValue<T>(value);
}

template <class T>
void Json::SerializeTest(const T& value) {
    const std::string text = Serialize(value);
    LogTest("Serialized: " + text);
    const auto back = Deserialize<T>(text);
    LogTest("Deserialized: " + (back ? TypeOf<T>()->name() : std::string("null")));
    LogTest("Serialized again: " + (back ? Serialize(*back) : std::string("null")));
}

}  // namespace modules::general::compact_json
