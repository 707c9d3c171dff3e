/*
 * Converts described values to a JSON tree and back by recursing over their type descriptions,
 * then carries that tree as text or as BSON. On the way out, Write starts WriteValue at the root
 * and the serializer classes dump or encode the finished tree. On the way in, they parse first,
 * and Read fills a newly created object through ReadValue. At each level a matching converter from
 * the settings takes precedence over the type's kind. Errors pass through to the caller.
 */
#include "modules/platform/serialization/json_serializer.h"

#include <nlohmann/json.hpp>

#include "engine/resources/json_reader.h"
#include "engine/types/type_info.h"
#include "modules/platform/io/base64.h"
#include "modules/platform/io/vessa_errors.h"
#include "modules/platform/serialization/color_converter.h"

namespace modules::vessa::serialization {
namespace {

using engine::TypeInfo;
using engine::TypeKind;
using Json = nlohmann::ordered_json;

// A fresh default value of the type written over the one in place, for a member read with Replace.
void ResetToDefault(const TypeInfo& type, void* value) {
    // When Create gives nothing, the value in place stays and the read that follows goes over it.
    if (const auto fresh = type.Create()) type.CopyInto(value, fresh.get());
}

std::vector<std::uint8_t> Bytes(io::Stream& stream) { return stream.ReadToEnd(); }

// The bytes are complete before this is called, so a value that fails to convert leaves the stream
// unwritten and still open.
void WriteBytes(io::Stream& stream, const std::vector<std::uint8_t>& bytes) {
    stream.Write(bytes);
    stream.Close();
}

}  // namespace

// The first converter that accepts the type wins, so their order in the settings decides between
// two that accept the same one. The pointer belongs to settings_ and lasts no longer than this
// serializer; null means the type is handled by its kind.
const JsonConverter* JsonObjectSerializer::ConverterFor(const TypeInfo& type) const {
    for (const auto& converter : settings_.converters) {
        if (converter->CanConvert(type)) return converter.get();
    }
    return nullptr;
}

Json JsonObjectSerializer::Write(const Object& value) const {
    Json json;
    // An empty Object leaves json in its initial null state, which Read turns back into an empty
    // Object.
    if (value) WriteValue(*value.type(), value.address(), json);
    return json;
}

Object JsonObjectSerializer::Read(const Json& json, Type type) const {
    if (json.is_null()) return {};
    std::shared_ptr<void> value = type->Create();
    if (!value) throw InvalidOperationError("Unable to create an object of type '" + type->name() + "'.");
    // The object is new, so a field the JSON lacks ends up with its default, whichever creation
    // handling is set.
    ReadValue(*type, json, value.get());
    return Object::From(std::move(value), type);
}

void JsonObjectSerializer::WriteValue(const TypeInfo& type, const void* value, Json& json) const {
    // Asked at every level of the recursion, so a converter also applies to list items, map keys
    // and held values. A colour type that a converter accepts never reaches the array form below.
    if (const JsonConverter* converter = ConverterFor(type)) {
        converter->Write(type, value, json);
        return;
    }
    switch (type.kind()) {
        case TypeKind::Bool: json = type.GetBool(value); return;
        case TypeKind::Int:
        case TypeKind::Enum: json = type.GetInt(value); return;
        case TypeKind::Float: json = type.GetFloat(value); return;
        case TypeKind::String: json = type.String(value); return;
        case TypeKind::Floats:
        case TypeKind::Color:
            json = Json::array();
            for (std::size_t index = 0; index < type.floatCount(); ++index) json.push_back(type.Floats(value)[index]);
            return;
        case TypeKind::Record: {
            json = Json::object();
            const void* object = nullptr;
            // Fields come from the object's actual type, which may derive from the declared one.
            // No type name is written, so ReadValue works from the declared type and skips members
            // that type does not know.
            const TypeInfo& actual = type.DynamicType(value, &object);
            for (const engine::FieldInfo* field : actual.fields()) {
                // Indexing adds a null member that the recursion fills in place. The reference
                // must be used before the next member is added, because an ordered object may move
                // its members when it grows. Members keep the order of fields().
                WriteValue(*field->type, actual.FieldIn(object, *field), json[field->name]);
            }
            return;
        }
        case TypeKind::List:
            json = Json::array();
            for (std::size_t index = 0; index < type.Size(value); ++index) {
                WriteValue(type.element(), type.At(value, index), json.emplace_back());
            }
            return;
        case TypeKind::Map:
            // JSON member names are text, so other keys need pairs: a map of "a" to 1 becomes
            // {"a":1}, while a map of 7 to 1 becomes [[7,1]].
            if (type.key().kind() == TypeKind::String) {
                json = Json::object();
                for (std::size_t index = 0; index < type.Size(value); ++index) {
                    WriteValue(type.element(), type.ValueAt(value, index),
                               json[type.key().String(type.KeyAt(value, index))]);
                }
            } else {
                json = Json::array();
                for (std::size_t index = 0; index < type.Size(value); ++index) {
                    Json& pair = json.emplace_back(Json::array());
                    WriteValue(type.key(), type.KeyAt(value, index), pair.emplace_back());
                    WriteValue(type.element(), type.ValueAt(value, index), pair.emplace_back());
                }
            }
            return;
        case TypeKind::Optional:
        case TypeKind::Shared:
            // The wrapper adds no level of its own: an optional holding 5 is written as 5, an
            // empty one as null.
            if (const void* held = type.Value(value)) {
                WriteValue(type.element(), held, json);
            } else {
                json = nullptr;
            }
            return;
        // Content assets and scene nodes live in the running game, not in a stored model.
        case TypeKind::Asset:
        case TypeKind::Node: json = nullptr; return;
    }
}

// Fills the value in place and undoes nothing on failure: when an exception leaves here, the
// fields and items read before it stay changed. Read is unaffected, since its half-filled object
// is dropped.
void JsonObjectSerializer::ReadValue(const TypeInfo& type, const Json& json, void* value) const {
    if (const JsonConverter* converter = ConverterFor(type)) {
        converter->Read(type, json, value);
        return;
    }
    const bool replace = settings_.objectCreationHandling == ObjectCreationHandling::Replace;
    switch (type.kind()) {
        case TypeKind::Bool: type.SetBool(value, json.get<bool>()); return;
        case TypeKind::Int:
            // SetInt reports whether the number fits the field's type, so one that is too large
            // raises an error instead of being stored.
            if (!type.SetInt(value, json.get<std::int64_t>())) {
                throw std::out_of_range("The number " + json.dump() + " does not fit " + type.name() + ".");
            }
            return;
        case TypeKind::Enum:
            // Enumerations are written as numbers, but a name is accepted too, and an unknown name
            // is an error.
            if (json.is_string()) {
                const auto number = type.EnumValue(json.get<std::string>());
                if (!number)
                    throw std::invalid_argument("'" + json.get<std::string>() + "' is no " + type.name() + ".");
                type.SetInt(value, *number);
            } else {
                type.SetInt(value, json.get<std::int64_t>());
            }
            return;
        case TypeKind::Float: type.SetFloat(value, json.get<double>()); return;
        case TypeKind::String: type.String(value) = json.get<std::string>(); return;
        case TypeKind::Floats:
        case TypeKind::Color:
            // The type sets the count: a shorter array fails in at(), and extra elements are
            // ignored.
            for (std::size_t index = 0; index < type.floatCount(); ++index) {
                type.Floats(value)[index] = json.at(index).get<float>();
            }
            return;
        case TypeKind::Record: {
            if (!json.is_object()) throw std::invalid_argument("An object of " + type.name() + " was expected.");
            for (const auto& [name, member] : json.items()) {
                const engine::FieldInfo* field = type.Field(name);
                if (!field) continue;
                void* slot = type.FieldIn(value, *field);
                // Nested records need this reset because the Record case only touches members
                // present in the JSON. With a=1, b=2 held and {"a":5} stored, Replace gives a=5
                // and b its default, while Reuse keeps b=2. Plain values are overwritten anyway
                // and skip it.
                if (replace && member.is_structured()) ResetToDefault(*field->type, slot);
                ReadValue(*field->type, member, slot);
            }
            return;
        }
        case TypeKind::List:
            if (!json.is_array()) throw std::invalid_argument("A list of " + type.element().name() + " was expected.");
            // With [1,2] held and [3] stored, Replace gives [3] and Reuse gives [1,2,3], since
            // items are appended.
            if (replace) type.Clear(value);
            for (const Json& item : json) ReadValue(type.element(), item, type.Append(value));
            return;
        case TypeKind::Map: {
            if (replace) type.Clear(value);
            if (json.is_object() && type.key().kind() == TypeKind::String) {
                for (const auto& [name, item] : json.items()) {
                    // Insert takes the key by untyped address, so it must point at a std::string,
                    // the type a text-keyed map expects.
                    const std::string key = name;
                    ReadValue(type.element(), item, type.Insert(value, &key));
                }
                return;
            }
            // Text-keyed maps may also arrive here as pairs, such as [["a",1]]. An object given
            // for a map with other keys fails.
            if (!json.is_array()) throw std::invalid_argument("A dictionary was expected.");
            const auto key = type.key().Create();
            for (const Json& pair : json) {
                ReadValue(type.key(), pair.at(0), key.get());
                ReadValue(type.element(), pair.at(1), type.Insert(value, key.get()));
            }
            return;
        }
        case TypeKind::Optional:
            if (json.is_null()) {
                type.Reset(value);
                return;
            }
            // Reads into the held value when there is one, so under Reuse the fields missing from
            // the JSON survive; otherwise an element is made first.
            ReadValue(type.element(), json, type.Value(value) ? type.Value(value) : type.Emplace(value));
            return;
        case TypeKind::Shared: {
            if (json.is_null()) {
                type.PointShared(value, nullptr);
                return;
            }
            // Under Reuse the shared object itself is changed, and everyone holding it sees the
            // new content.
            if (!replace && type.Value(value)) {
                ReadValue(type.element(), json, type.Value(value));
                return;
            }
            auto made = type.element().Create();
            if (!made)
                throw InvalidOperationError("Unable to create an object of type '" + type.element().name() + "'.");
            // The new object is filled before the pointer moves to it, so a failed read never
            // leaves the pointer on a half-read object. Other holders of the former object keep it
            // unchanged.
            ReadValue(type.element(), json, made.get());
            type.PointShared(value, std::move(made));
            return;
        }
        case TypeKind::Asset:
        // The stored null is ignored, and the field keeps the asset or node it holds.
        case TypeKind::Node: return;
    }
}

// Replace is set explicitly because a plain JsonSerializerSettings starts with Reuse and no
// converters.
JsonSerializerSettings JsonSerializerBase::CreateDefaultSettings() {
    return JsonSerializerSettings{.objectCreationHandling = ObjectCreationHandling::Replace,
                                  .converters = {std::make_shared<json::ColorConverter>()}};
}

void JsonTextSerializer::Serialize(io::Stream& stream, const Object& value) {
    // The text is built before the stream is touched, so a failed conversion, or a string that is
    // not valid UTF-8, writes nothing.
    io::WriteAllText(stream, CreateDefaultSerializer().Write(value).dump());
    stream.Close();
}

Object JsonTextSerializer::Deserialize(io::Stream& stream, Type type) {
    const std::string text = io::ReadAllText(stream);
    // Closed before parsing, so malformed text still leaves a closed stream behind.
    stream.Close();
    return Deserialize(text, type);
}

std::string JsonTextSerializer::Serialize(const Object& value) { return CreateDefaultSerializer().Write(value).dump(); }

Object JsonTextSerializer::Deserialize(const std::string& text, Type type) {
    return CreateDefaultSerializer().Read(engine::ParseContent(text), type);
}

void BsonSerializer::Serialize(io::Stream& stream, const Object& value) {
    // BSON allows only an object at the top level. A root that becomes null, a list or a number
    // makes to_bson throw, whereas the text serializer writes it.
    WriteBytes(stream, Json::to_bson(CreateDefaultSerializer().Write(value)));
}

Object BsonSerializer::Deserialize(io::Stream& stream, Type type) {
    // Reads to the end of the stream and leaves it open for the caller to close.
    return CreateDefaultSerializer().Read(Json::from_bson(Bytes(stream)), type);
}

std::string BsonSerializer::Serialize(const Object& value) {
    // Same document as the stream form, in Base64 because BSON bytes are not text; the same rule
    // of an object at the root applies.
    return io::base64::ToBase64String(Json::to_bson(CreateDefaultSerializer().Write(value)));
}

Object BsonSerializer::Deserialize(const std::string& text, Type type) {
    return CreateDefaultSerializer().Read(Json::from_bson(io::base64::FromBase64String(text)), type);
}

}  // namespace modules::vessa::serialization
