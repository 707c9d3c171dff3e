#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

#include "modules/platform/serialization/serializer.h"

namespace engine {
class TypeInfo;
}

namespace modules::vessa::serialization {

// Writes and reads the values of one kind of type in a form of its own.
class JsonConverter {
public:
    virtual ~JsonConverter() = default;
    virtual bool CanConvert(const engine::TypeInfo& type) const = 0;
    virtual void Write(const engine::TypeInfo& type, const void* value, nlohmann::ordered_json& json) const = 0;
    virtual void Read(const engine::TypeInfo& type, const nlohmann::ordered_json& json, void* value) const = 0;
};

// Whether a value read for a member that already holds an object or a list is read into it (Reuse) or replaces it.
enum class ObjectCreationHandling { Reuse, Replace };

struct JsonSerializerSettings {
    ObjectCreationHandling objectCreationHandling = ObjectCreationHandling::Reuse;
    std::vector<std::shared_ptr<const JsonConverter>> converters;
};

// Turns objects of described types into JSON values and back, field by field: records as objects of their fields,
// lists as arrays, maps with text keys as objects and other maps as arrays of pairs, enumerations as their numbers.
// Members the type does not know are skipped; fields the value lacks keep what the object holds.
class JsonObjectSerializer {
public:
    explicit JsonObjectSerializer(JsonSerializerSettings settings) : settings_(std::move(settings)) {}

    nlohmann::ordered_json Write(const Object& value) const;
    // None for the JSON null; the JSON library's error for a value that does not fit.
    Object Read(const nlohmann::ordered_json& json, Type type) const;

private:
    void WriteValue(const engine::TypeInfo& type, const void* value, nlohmann::ordered_json& json) const;
    void ReadValue(const engine::TypeInfo& type, const nlohmann::ordered_json& json, void* value) const;
    const JsonConverter* ConverterFor(const engine::TypeInfo& type) const;

    JsonSerializerSettings settings_;
};

class JsonSerializerBase {
public:
    // The defaults, or the settings given.
    JsonSerializerBase() : JsonSerializerBase(CreateDefaultSettings()) {}
    explicit JsonSerializerBase(JsonSerializerSettings settings) : serializerSettings_(std::move(settings)) {}
    virtual ~JsonSerializerBase() = default;

    // The library's defaults, with values read over filled members replacing them and the colour converter added.
    static JsonSerializerSettings CreateDefaultSettings();
    const JsonSerializerSettings& serializerSettings() const { return serializerSettings_; }

protected:
    // A serializer of the settings, made for each operation.
    virtual JsonObjectSerializer CreateDefaultSerializer() const { return JsonObjectSerializer(serializerSettings_); }

private:
    JsonSerializerSettings serializerSettings_;
};

// JSON text, as UTF-8 without a byte-order mark on a stream.
class JsonTextSerializer final : public JsonSerializerBase, public IStreamSerializer, public IStringSerializer {
public:
    using JsonSerializerBase::JsonSerializerBase;

    // Closes the stream when written.
    void Serialize(io::Stream& stream, const Object& value) override;
    Object Deserialize(io::Stream& stream, Type type) override;
    std::string Serialize(const Object& value) override;
    Object Deserialize(const std::string& text, Type type) override;
};

// BSON, the published byte form of JSON: a model is one document. As text it is the document in Base64.
class BsonSerializer final : public JsonSerializerBase, public IStreamSerializer, public IStringSerializer {
public:
    using JsonSerializerBase::JsonSerializerBase;

    // Closes the stream when written.
    void Serialize(io::Stream& stream, const Object& value) override;
    Object Deserialize(io::Stream& stream, Type type) override;
    std::string Serialize(const Object& value) override;
    Object Deserialize(const std::string& text, Type type) override;
};

}  // namespace modules::vessa::serialization
