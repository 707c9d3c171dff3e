#pragma once

#include <string_view>

#include "modules/framework/json/json_value.h"

namespace modules::general::compact_json {

// Gives a type that is no plain record a JSON form of its own: a dictionary, tagged by "__type" where it is to be read
// back, that the writer writes in place of the value and from which the reader builds the value again.
class JSONCustomConverter {
public:
    virtual ~JSONCustomConverter() = default;
    virtual bool IsCanBeDeserialized(std::string_view typeName) const = 0;
    virtual bool IsCanBeDeserialized(const Type& type) const = 0;
    // The value that the writer writes instead.
    virtual Value Serialize(const Value& value) const = 0;
    // The typed value built from the dictionary that the reader parsed; throws JsonError when keys are missing.
    virtual Value Deserialize(const Value& dictionary) const = 0;
};

// {"__type": "DateTime", "iso": "yyyy-MM-ddTHH:mm:ssZ"} of the value in UTC; read back as that instant in local time.
class JSONDateTimeConverter final : public JSONCustomConverter {
public:
    bool IsCanBeDeserialized(std::string_view typeName) const override;
    bool IsCanBeDeserialized(const Type& type) const override;
    Value Serialize(const Value& value) const override;
    Value Deserialize(const Value& dictionary) const override;
};

// {"__type": "AnimationCurve", "keys": [...]}, each key in the curve-key form.
class JSONAnimationCurveConverter final : public JSONCustomConverter {
public:
    bool IsCanBeDeserialized(std::string_view typeName) const override;
    bool IsCanBeDeserialized(const Type& type) const override;
    Value Serialize(const Value& value) const override;
    Value Deserialize(const Value& dictionary) const override;
};

// The seven numbers of a curve key, without a type tag: it is read back only inside a curve.
class JSONKeyFrameConverter final : public JSONCustomConverter {
public:
    bool IsCanBeDeserialized(std::string_view typeName) const override;
    bool IsCanBeDeserialized(const Type& type) const override;
    Value Serialize(const Value& value) const override;
    Value Deserialize(const Value& dictionary) const override;
};

// The two process-wide converter tables, built once on first use: by exact type, and by the type name that "__type"
// carries. Each gives none for a type it has no converter for.
const JSONCustomConverter* ConverterForType(const Type& type);
const JSONCustomConverter* ConverterForTypeName(std::string_view typeName);

}  // namespace modules::general::compact_json
