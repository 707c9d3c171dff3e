/*
 * Converts between JSON and C++ objects, steered by the TypeInfo that describes each object's
 * type. Reading, checking and writing are three recursive walks that switch on the type's kind,
 * and the reading and writing walks first look in a shared, mutex-guarded table for a reader or
 * writer registered for that exact type. Failures do not stop a read: they go to the context's
 * report callback with a field path that grows as the walk descends, and the walk carries on with
 * the next value. Text enters through ParseContent, which limits nesting before the recursive
 * walks see the value. Checking is a separate pass to run after a read, since reading does not
 * notice a required field that was left out.
 */
#include "engine/resources/content_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/resources/address.h"
#include "engine/resources/holds_content_path.h"
#include "engine/resources/json_reader.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Empty parts are left out along with their separator, so a problem with no file, field "a" and
// message "m" reads "a: m".
std::string ContentProblem::ToString() const {
    std::string text = file;
    if (!field.empty()) text += (text.empty() ? "" : ": ") + field;
    return text + (text.empty() ? "" : ": ") + message;
}

// At the root the field is empty and the name stands alone, which keeps paths from starting with a
// dot.
std::string FieldMember(const std::string& field, std::string_view name) {
    return field.empty() ? std::string(name) : field + "." + std::string(name);
}

std::string FieldElement(const std::string& field, std::size_t index) {
    return field + "[" + std::to_string(index) + "]";
}

// Without a report callback the problem is dropped, so a caller that needs to know whether reading
// failed must set one.
void ContentReadContext::Problem(std::string_view field, std::string message) const {
    ContentProblem problem{file, std::string(field), std::move(message)};
    if (report) report(problem);
}

namespace {

// Keyed by the address of the TypeInfo, so an entry serves that one type and not the types derived
// from it. The mutex guards both maps.
struct ReaderTable {
    std::mutex mutex;
    std::unordered_map<const TypeInfo*, ContentReader> readers;
    std::unordered_map<const TypeInfo*, ContentWriter> writers;
};
// The table is allocated once, on first use, and never deleted, so it can still be reached by code
// that runs while static objects are being destroyed.
ReaderTable& Readers() {
    static ReaderTable* table = new ReaderTable();
    return *table;
}

// The words complete "expected X, found Y". The default case covers signed and unsigned integers,
// the two remaining kinds that JSON text can produce.
const char* JsonKind(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "true or false";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_float: return "a number";
        default: return "an integer";
    }
}

// Returns void so that the void readers can report and leave in one statement, before they have
// touched the object.
void Expected(const ContentReadContext& context, const std::string& field, std::string_view what, const Json& json) {
    context.Problem(field, "expected " + std::string(what) + ", found " + JsonKind(json));
}

// Gives the enumerator's number, or nullopt once the problem has been reported. A flags type also
// takes a list of names and ORs them: names worth 1 and 4 give 5, and an empty list gives 0.
std::optional<std::int64_t> ReadEnum(const Json& json, const TypeInfo& type, const ContentReadContext& context,
                                     const std::string& field) {
    auto byName = [&](const std::string& name) -> std::optional<std::int64_t> {
        auto value = type.EnumValue(name);
        if (!value) context.Problem(field, "unknown " + type.name() + " \"" + name + "\"");
        return value;
    };
    if (json.is_string()) return byName(json.get<std::string>());
    if (type.flags() && json.is_array()) {
        std::int64_t bits = 0;
        for (const auto& item : json) {
            if (!item.is_string()) {
                Expected(context, field, "names of " + type.name(), item);
                return std::nullopt;
            }
            auto value = byName(item.get<std::string>());
            // One unknown name rejects the whole list, so a member never ends up with only some of
            // the flags that were written.
            if (!value) return std::nullopt;
            bits |= *value;
        }
        return bits;
    }
    Expected(context, field, "a name of " + type.name(), json);
    return std::nullopt;
}

// Takes #rrggbb or #rrggbbaa. "#ff8000" gives 1, 128/255 (about 0.502), 0 and alpha 1. Channels
// are written as they are decoded, so after a false return rgba may be partly changed and must not
// be used.
bool ParseHexColor(std::string_view text, float* rgba) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    // Channel n has its two digits at 1 + 2n. For 7 characters the loop ends after channel 2, for
    // 9 after channel 3.
    for (std::size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
        unsigned value = 0;
        const char* begin = text.data() + 1 + channel * 2;
        auto [end, error] = std::from_chars(begin, begin + 2, value, 16);
        // The end is checked too because from_chars stops quietly at the first bad digit: "1g"
        // would otherwise pass as 1.
        if (error != std::errc() || end != begin + 2) return false;
        rgba[channel] = static_cast<float>(value) / 255.0f;
    }
    if (text.size() == 7) rgba[3] = 1;
    return true;
}

// Reads a vector, rectangle or colour from a list, from an object with named parts or, for
// colours, from hex text. The work is done on a local copy that reaches the object only at the
// end, so the early returns leave it untouched.
void ReadFloats(const Json& json, const TypeInfo& type, void* object, const ContentReadContext& context,
                const std::string& field) {
    static const char* const axes[] = {"x", "y", "z", "w"};
    static const char* const rect[] = {"x", "y", "width", "height"};
    static const char* const channels[] = {"r", "g", "b", "a"};
    const std::size_t count = type.floatCount();
    float values[4] = {0, 0, 0, 1};
    // Starting from the present values lets an object name just some parts, or a colour list leave
    // out alpha, and keep the rest as they were.
    for (std::size_t i = 0; i < count; ++i) values[i] = type.Floats(object)[i];
    if (type.kind() == TypeKind::Color && json.is_string()) {
        if (!ParseHexColor(json.get<std::string>(), values)) {
            context.Problem(field, "expected a colour as #rrggbb or #rrggbbaa");
            return;
        }
    } else if (json.is_array()) {
        // A colour may be given three numbers, without alpha; the other types need exactly their
        // own count.
        const std::size_t least = type.kind() == TypeKind::Color ? 3 : count;
        if (json.size() < least || json.size() > count) {
            context.Problem(field, "expected " + std::to_string(count) + " numbers");
            return;
        }
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (!json[i].is_number()) return Expected(context, FieldElement(field, i), "a number", json[i]);
            values[i] = json[i].get<float>();
        }
    } else if (json.is_object()) {
        // Rect is told apart by its name because it shares its kind with the vectors. Its third
        // and fourth floats are called width and height instead of z and w.
        const char* const* names = type.kind() == TypeKind::Color ? channels : type.name() == "Rect" ? rect : axes;
        for (const auto& [key, value] : json.items()) {
            std::size_t i = 0;
            while (i < count && key != names[i]) ++i;
            // The search stops at the type's own count, so "z" is unknown to a type of two floats
            // although the table of axes has it. A bad part is reported and skipped, while the
            // good ones still take effect.
            if (i == count) {
                context.Problem(FieldMember(field, key), "unknown field");
                continue;
            }
            if (!value.is_number()) {
                Expected(context, FieldMember(field, key), "a number", value);
                continue;
            }
            values[i] = value.get<float>();
        }
    } else {
        return Expected(context, field, type.kind() == TypeKind::Color ? "a colour" : "a list of numbers", json);
    }
    for (std::size_t i = 0; i < count; ++i) type.Floats(object)[i] = values[i];
}

// The concrete type that a "$type" names for a field of type `base`.
const TypeInfo* ConcreteType(const Json& json, const TypeInfo& base, const ContentReadContext& context,
                             const std::string& field) {
    // Without "$type" the declared type itself is made, which is why WriteContent leaves the name
    // out when the object is exactly of that type.
    auto named = json.find("$type");
    if (named == json.end()) {
        if (base.creatable()) return &base;
        context.Problem(field, "needs a \"$type\": " + base.name() + " cannot be made itself");
        return nullptr;
    }
    if (!named->is_string()) {
        Expected(context, FieldMember(field, "$type"), "a type name", *named);
        return nullptr;
    }
    const TypeInfo* type = Types().FindForContent(named->get<std::string>());
    if (!type || !type->described()) {
        context.Problem(FieldMember(field, "$type"), "unknown type \"" + named->get<std::string>() + "\"");
        return nullptr;
    }
    // This must hold before the object is made: the caller casts the new object to the base type
    // and stores it in a pointer of that type.
    if (!type->DerivesFrom(base)) {
        context.Problem(FieldMember(field, "$type"), type->name() + " is not a " + base.name());
        return nullptr;
    }
    if (!type->creatable()) {
        context.Problem(FieldMember(field, "$type"), type->name() + " cannot be made from content");
        return nullptr;
    }
    return type;
}

// Walks the keys in the JSON rather than the fields of the type, so a field that is not mentioned
// keeps the value the object already had. CheckContent is what finds required ones left unset.
void ReadRecord(const Json& json, const TypeInfo& type, void* object, const ContentReadContext& context,
                const std::string& field) {
    if (!json.is_object()) return Expected(context, field, "an object", json);
    for (const auto& [key, value] : json.items()) {
        // ConcreteType has already used this key, and the same JSON object is then read as the
        // record, so it must not be reported as an unknown field.
        if (key == "$type") continue;
        const FieldInfo* member = type.Field(key);
        if (!member) {
            context.Problem(FieldMember(field, key), "unknown field of " + type.name());
            continue;
        }
        ReadContent(value, *member->type, type.FieldIn(object, *member), context, FieldMember(field, key));
    }
}

// JSON keys are text, so a key is converted here by the kind of the map's key type. The result is
// stored in `key`; `ok` turns false once a problem has been reported, and the caller then leaves
// out the entry.
void ReadMapKey(const std::string& text, const TypeInfo& keyType, void* key, const ContentReadContext& context,
                const std::string& field, bool& ok) {
    ok = true;
    switch (keyType.kind()) {
        case TypeKind::String: keyType.String(key) = text; return;
        case TypeKind::Enum:
            if (auto value = keyType.EnumValue(text)) {
                keyType.SetInt(key, *value);
                return;
            }
            context.Problem(field, "unknown " + keyType.name() + " \"" + text + "\"");
            break;
        case TypeKind::Int: {
            std::int64_t value = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text has to be the number and it has to fit the key type: "12" passes,
            // while "12a", "+5" and an empty key do not.
            if (error == std::errc() && end == text.data() + text.size() && keyType.SetInt(key, value)) return;
            context.Problem(field, "expected an integer key");
            break;
        }
        default: context.Problem(field, "a map keyed by " + keyType.name() + " cannot be read"); break;
    }
    ok = false;
}

}  // namespace

// Setting a reader again for the same type replaces the earlier one.
void SetContentReader(const TypeInfo& type, ContentReader reader) {
    std::lock_guard lock(Readers().mutex);
    Readers().readers[&type] = std::move(reader);
}

// Register it together with a reader that takes the same form, or what is written cannot be read
// back.
void SetContentWriter(const TypeInfo& type, ContentWriter writer) {
    std::lock_guard lock(Readers().mutex);
    Readers().writers[&type] = std::move(writer);
}

namespace {
// Follows the same rules as FindContentReader, for the other map.
const ContentWriter* FindContentWriter(const TypeInfo& type) {
    std::lock_guard lock(Readers().mutex);
    auto found = Readers().writers.find(&type);
    return found == Readers().writers.end() ? nullptr : &found->second;
}
}  // namespace

// The address is not described as a field, so its string form has to come from a registered reader
// and writer, not from the generic code.
void ContentPath::Describe(TypeBuilder<ContentPath>& type) { type.Name("ContentPath"); }

// The pointer is used after the lock is gone. Adding other types leaves it valid, as unordered_map
// does not move its elements when it grows, but setting this type again assigns to the very
// function it points at. Registration therefore belongs before reading.
const ContentReader* FindContentReader(const TypeInfo& type) {
    std::lock_guard lock(Readers().mutex);
    auto found = Readers().readers.find(&type);
    return found == Readers().readers.end() ? nullptr : &found->second;
}

void ReadContent(const Json& json, const TypeInfo& type, void* object, const ContentReadContext& context,
                 const std::string& field) {
    // A registered reader wins over the kind. Since nested values come back through this function,
    // it applies at any depth, inside lists, maps and records alike.
    if (const ContentReader* reader = FindContentReader(type)) return (*reader)(json, object, context, field);
    switch (type.kind()) {
        case TypeKind::Bool:
            if (!json.is_boolean()) return Expected(context, field, "true or false", json);
            type.SetBool(object, json.get<bool>());
            return;
        case TypeKind::Int: {
            std::int64_t value = 0;
            if (json.is_number_integer()) {
                // An unsigned number above INT64_MAX is pinned to INT64_MAX, where a plain
                // conversion would turn it negative.
                value = json.is_number_unsigned() && json.get<std::uint64_t>() > INT64_MAX ? INT64_MAX
                                                                                           : json.get<std::int64_t>();
            } else if (json.is_number_float() && std::trunc(json.get<double>()) == json.get<double>() &&
                       std::abs(json.get<double>()) < 9e18) {
                // Whole numbers written as floats count as integers, so 3.0 and 1e3 are taken and
                // 2.5 is refused. The limit of 9e18 lies just under 2^63 (about 9.22e18), beyond
                // which this cast would be undefined.
                value = static_cast<std::int64_t>(json.get<double>());
            } else {
                return Expected(context, field, "an integer", json);
            }
            // The result of SetInt is the range check for the type's real width.
            if (!type.SetInt(object, value))
                context.Problem(field, std::to_string(value) + " is out of range for " + type.name());
            return;
        }
        case TypeKind::Float:
            if (!json.is_number()) return Expected(context, field, "a number", json);
            type.SetFloat(object, json.get<double>());
            return;
        case TypeKind::String:
            if (!json.is_string()) return Expected(context, field, "a string", json);
            type.String(object) = json.get<std::string>();
            return;
        case TypeKind::Enum:
            // The test is on the optional and not on the number, so an enumerator equal to 0 is
            // stored as well.
            if (auto value = ReadEnum(json, type, context, field)) type.SetInt(object, *value);
            return;
        case TypeKind::Floats:
        case TypeKind::Color: return ReadFloats(json, type, object, context, field);
        case TypeKind::Record: return ReadRecord(json, type, object, context, field);
        case TypeKind::List: {
            // The kind is checked before Clear, so a value that is no list leaves the old elements
            // in place. A real list replaces them all instead of adding to them.
            if (!json.is_array()) return Expected(context, field, "a list", json);
            type.Clear(object);
            for (std::size_t i = 0; i < json.size(); ++i) {
                // The element is appended first and read in place, so a broken one still takes its
                // position and the elements after it keep the index they have in the file.
                ReadContent(json[i], type.element(), type.Append(object), context, FieldElement(field, i));
            }
            return;
        }
        case TypeKind::Map: {
            if (!json.is_object()) return Expected(context, field, "an object", json);
            type.Clear(object);
            // One key object serves for the whole loop and is overwritten for each entry. It is
            // passed to Insert only when ReadMapKey accepted the text.
            auto key = type.key().Create();
            if (!key) return context.Problem(field, "a map keyed by " + type.key().name() + " cannot be read");
            for (const auto& [name, value] : json.items()) {
                bool ok = false;
                ReadMapKey(name, type.key(), key.get(), context, FieldMember(field, name), ok);
                if (ok)
                    ReadContent(value, type.element(), type.Insert(object, key.get()), context,
                                FieldMember(field, name));
            }
            return;
        }
        case TypeKind::Optional:
            if (json.is_null()) return type.Reset(object);
            // A value already present is read over, keeping the parts that the JSON does not
            // mention; otherwise an empty one is made to read into.
            ReadContent(json, type.element(), type.Value(object) ? type.Value(object) : type.Emplace(object), context,
                        field);
            return;
        case TypeKind::Shared: {
            // Null is a valid value that clears the pointer, unlike a wrong kind, which is
            // reported and leaves it alone.
            if (json.is_null()) return type.PointShared(object, nullptr);
            if (!json.is_object()) return Expected(context, field, "an object", json);
            const TypeInfo* concrete = ConcreteType(json, type.element(), context, field);
            if (!concrete) return;
            // A new object is made even if the pointer already had a target, so others sharing the
            // old target do not see it change. It is pointed to last, through Cast, because the
            // base part may lie at another address than the whole object.
            auto made = concrete->Create();
            ReadContent(json, *concrete, made.get(), context, field);
            type.PointShared(object, concrete->Cast(made, type.element()));
            return;
        }
        case TypeKind::Asset: {
            if (json.is_null()) return type.Point(object, nullptr);
            if (!json.is_string()) return Expected(context, field, "an address", json);
            std::string address = json.get<std::string>();
            // An address starting with '#' means something within the resource being read: with
            // the path "Data/Cars/Rig.json", "#wheel" becomes "Data/Cars/Rig.json#wheel". This has
            // to come before Find, which receives only the finished address.
            if (!address.empty() && address[0] == '#') address = Address::Parse(context.address).path + address;
            if (!context.resources) return context.Problem(field, "an asset reference cannot be read here");
            std::string reason;
            const void* asset = context.resources->Find(address, type.element(), reason);
            if (!asset) return context.Problem(field, reason);
            type.Point(object, const_cast<void*>(asset));
            return;
        }
        case TypeKind::Node: {
            if (json.is_null()) return type.Point(object, nullptr);
            // rfind with position 0 can match only at the start, so this asks whether the text
            // begins with '@'. The resolver then gets it without that sign: "@id/Script" is passed
            // as "id/Script".
            if (!json.is_string() || json.get<std::string>().rfind('@', 0) != 0) {
                return Expected(context, field, "a reference \"@id\" or \"@id/Script\"", json);
            }
            if (!context.nodes) return context.Problem(field, "a node reference is only known inside a template");
            std::string error;
            void* target = context.nodes->Resolve(json.get<std::string>().substr(1), type.element(), error);
            if (!target) return context.Problem(field, error);
            type.Point(object, target);
            return;
        }
    }
}

// Walks an object that has already been read and reports problems without changing it. It goes by
// kind alone and does not consult the registered readers or writers.
void CheckContent(const TypeInfo& type, const void* object, const ContentReadContext& context,
                  const std::string& field) {
    switch (type.kind()) {
        case TypeKind::Record: {
            for (const FieldInfo* member : type.fields()) {
                const void* value = type.FieldIn(object, *member);
                const std::string name = FieldMember(field, member->name);
                const TypeKind kind = member->type->kind();
                // These three kinds can be null, which for a required member counts as not set.
                // Required strings and ContentPath members are tested for being empty instead;
                // numbers and the other kinds have no unset state to test.
                const bool reference = kind == TypeKind::Asset || kind == TypeKind::Node || kind == TypeKind::Shared;
                if (member->required && reference && !member->type->Target(value)) {
                    context.Problem(name, "a required reference is not set");
                } else if (member->required && kind == TypeKind::String && member->type->String(value).empty()) {
                    context.Problem(name, "a required path is not set");
                } else if (member->required && member->type == &TypeOf<ContentPath>() &&
                           static_cast<const ContentPath*>(value)->empty()) {
                    context.Problem(name, "a required path is not set");
                }
                const auto* held = member->FindAttribute<HoldsContentPath>();
                if (kind == TypeKind::String && held && context.resources && context.resources->checksHeldPaths()) {
                    const std::string& written = member->type->String(value);
                    // Folder and text are joined as they stand: "Art/" and "car" give "Art/car",
                    // so the folder must bring its own slash. Empty text is not looked up, as
                    // leaving it empty is a matter for the required check.
                    const std::string address = std::string(held->folder) + written;
                    if (!written.empty() && !context.resources->Exists(address)) {
                        context.Problem(name, "no resource at \"" + address + "\"");
                    }
                }
                CheckContent(*member->type, value, context, name);
            }
            // Turns failures of the type's rules into problems below this record's field. It holds
            // references to the arguments of this call, so it must not be kept after CheckRules
            // returns.
            struct Sink : RuleSink {
                const ContentReadContext& context;
                const std::string& field;
                Sink(const ContentReadContext& c, const std::string& f) : context(c), field(f) {}
                void Fail(std::string_view name, std::string_view message) override {
                    context.Problem(FieldMember(field, name), std::string(message));
                }
            } sink(context, field);
            type.CheckRules(object, sink);
            return;
        }
        case TypeKind::List:
            for (std::size_t i = 0; i < type.Size(object); ++i) {
                CheckContent(type.element(), type.At(object, i), context, FieldElement(field, i));
            }
            return;
        case TypeKind::Map:
            for (std::size_t i = 0; i < type.Size(object); ++i) {
                // The key is written in its content form to name the entry in problems, so an
                // integer key 7 appears as "7", just as in the file.
                const Json key = WriteContent(type.key(), type.KeyAt(object, i));
                CheckContent(type.element(), type.ValueAt(object, i), context,
                             FieldMember(field, key.is_string() ? key.get<std::string>() : key.dump()));
            }
            return;
        case TypeKind::Optional:
            if (const void* value = type.Value(object)) CheckContent(type.element(), value, context, field);
            return;
        case TypeKind::Shared:
            if (const void* target = type.Target(object)) {
                // The pointer may be declared as a base type. The dynamic type, with the address
                // of the whole object, is needed to reach the fields and rules that the derived
                // type adds.
                const void* mostDerived = nullptr;
                const TypeInfo& dynamic = type.element().DynamicType(target, &mostDerived);
                CheckContent(dynamic, mostDerived, context, field);
            }
            return;
        // Assets and nodes end the walk here: whether they are set was tested by the record that
        // holds them, and their targets are not entered.
        default: return;
    }
}

namespace {

// JSON holds doubles, and 0.1f widened to one would be written as 0.10000000149011612. Going
// through the shortest float text gives the double 0.1 instead; values that are doubles already
// are passed on unchanged.
Json WriteFloat(double value, bool single) {
    if (!single) return value;
    // The shortest text that reads back as the same float, so 0.1f is written as 0.1.
    char text[32];
    // to_chars adds no terminator, and strtod needs one. The shortest form of a float takes far
    // fewer than 32 characters, which leaves room for it.
    auto [end, error] = std::to_chars(text, text + sizeof text, static_cast<float>(value));
    *end = '\0';
    return std::strtod(text, nullptr);
}

// The reverse of ParseHexColor. Channels are clamped to 0..1 and rounded to a byte, so 0.5 becomes
// 127.5, then 128, written as 80. The buffer fits '#', eight digits and the terminator exactly.
std::string HexColor(const float* rgba) {
    char text[10];
    auto byte = [](float channel) {
        return static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(rgba[0]), byte(rgba[1]), byte(rgba[2]), byte(rgba[3]));
    // Full alpha is cut off, since ParseHexColor takes the seven-character form as alpha 1.
    if (byte(rgba[3]) == 255) text[7] = '\0';
    return text;
}

}  // namespace

// Mirrors ReadContent kind by kind, so a change to the form of one has to be made in both.
Json WriteContent(const TypeInfo& type, const void* object, const Resources* resources) {
    if (const ContentWriter* writer = FindContentWriter(type)) return (*writer)(object, resources);
    switch (type.kind()) {
        case TypeKind::Bool: return type.GetBool(object);
        case TypeKind::Int: return type.GetInt(object);
        case TypeKind::Float: return WriteFloat(type.GetFloat(object), type.name() == "float");
        case TypeKind::String: return type.String(object);
        case TypeKind::Enum: {
            const std::int64_t value = type.GetInt(object);
            std::string name = type.EnumName(value);
            if (name.empty()) return value;
            // A name that EnumValue knows is a single enumerator and is written as plain text,
            // also for flags. What remains is a combination, joined by ", ".
            if (!type.flags() || type.EnumValue(name)) return name;
            Json names = Json::array();
            std::size_t start = 0;
            while (start <= name.size()) {
                // For "In, Out" the first comma is at 2, giving "In" and a new start of 4. No
                // further comma is found, and substr cuts the overlong count to the end of the
                // text, giving "Out".
                const auto comma = name.find(", ", start);
                names.push_back(name.substr(start, comma - start));
                if (comma == std::string::npos) break;
                start = comma + 2;
            }
            return names;
        }
        case TypeKind::Floats: {
            Json values = Json::array();
            for (std::size_t i = 0; i < type.floatCount(); ++i)
                values.push_back(WriteFloat(type.Floats(object)[i], true));
            return values;
        }
        case TypeKind::Color: return HexColor(type.Floats(object));
        case TypeKind::Record: {
            Json record = Json::object();
            for (const FieldInfo* field : type.fields()) {
                record[field->name] = WriteContent(*field->type, type.FieldIn(object, *field), resources);
            }
            return record;
        }
        case TypeKind::List: {
            Json list = Json::array();
            for (std::size_t i = 0; i < type.Size(object); ++i) {
                list.push_back(WriteContent(type.element(), type.At(object, i), resources));
            }
            return list;
        }
        case TypeKind::Map: {
            Json map = Json::object();
            for (std::size_t i = 0; i < type.Size(object); ++i) {
                Json key = WriteContent(type.key(), type.KeyAt(object, i), resources);
                // Object keys must be text, so an integer key 7 is dumped as "7", which ReadMapKey
                // parses back.
                map[key.is_string() ? key.get<std::string>() : key.dump()] =
                    WriteContent(type.element(), type.ValueAt(object, i), resources);
            }
            return map;
        }
        case TypeKind::Optional: {
            const void* value = type.Value(object);
            // A default Json is null, which ReadContent takes as the sign to reset the optional.
            return value ? WriteContent(type.element(), value, resources) : Json();
        }
        case TypeKind::Shared: {
            const void* target = type.Target(object);
            if (!target) return Json();
            const void* mostDerived = nullptr;
            const TypeInfo& dynamic = type.element().DynamicType(target, &mostDerived);
            Json record = WriteContent(dynamic, mostDerived, resources);
            // The name is needed only when the declared type would not lead back to the right one.
            // A registered writer may return something other than an object, which has no place
            // for it.
            if (&dynamic != &type.element() && record.is_object()) {
                // ordered_json keeps the order of insertion, so the record is rebuilt to put
                // "$type" ahead of its fields.
                Json typed = Json::object();
                typed["$type"] = dynamic.name();
                for (auto& [key, value] : record.items()) typed[key] = std::move(value);
                return typed;
            }
            return record;
        }
        case TypeKind::Asset: {
            const void* target = type.Target(object);
            // Only Resources can turn a target back into its address. Without it, or when it knows
            // no address, the reference is written as null and reads back as unset.
            if (!target || !resources) return Json();
            auto address = resources->AddressOf(target);
            return address ? Json(*address) : Json();
        }
        case TypeKind::Node: return Json();
    }
    return Json();
}

std::string WriteContentText(const TypeInfo& type, const void* object, const Resources* resources) {
    // dump without an indent gives a single line. It throws if a string in the object is not valid
    // UTF-8.
    return WriteContent(type, object, resources).dump();
}

bool ReadContentText(std::string_view text, const TypeInfo& type, void* object, Resources* resources,
                     const std::function<void(const ContentProblem&)>& report, std::string_view source) {
    // ReadContent returns nothing, so success is worked out by watching the reports: the callback
    // clears this flag even when the caller passed no report function.
    bool clean = true;
    ContentReadContext context{resources, nullptr, std::string(source), "", [&](const ContentProblem& problem) {
                                   clean = false;
                                   if (report) report(problem);
                               }};
    Json json;
    std::string error;
    if (!ParseContent(text, json, error)) {
        context.Problem("", error);
        return false;
    }
    // Values read before or after a problem stay in the object, so a false result does not mean it
    // is unchanged.
    ReadContent(json, type, object, context);
    return clean;
}

namespace {

// Follows the parse as it goes down and up, so that text nested past kMaxContentDepth is refused before its value is
// built (copying or comparing a value that deep would overflow the stack), naming the field where it went too deep.
class DepthLimit {
public:
    // Not derived from the library's exceptions, so ParseContent can tell it apart. The path is
    // stored as text because the levels it came from are gone by the time it is caught.
    struct TooDeep {
        std::string field;
    };

    // Called by the parser for each event. The outermost container starts at depth 0, so
    // kMaxContentDepth levels pass and the next one throws. Returning true keeps the value; false
    // would drop it from the result.
    bool operator()(int depth, nlohmann::detail::parse_event_t event, Json& parsed) {
        using Event = nlohmann::detail::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (depth >= kMaxContentDepth) throw TooDeep{Field()};
                levels_.push_back(Level{.array = event == Event::array_start});
                break;
            case Event::key: levels_.back().key = parsed.get<std::string>(); break;
            // The parser sends this event for plain values only. Containers are counted when they
            // end, so each element moves the index on once.
            case Event::value: NextElement(); break;
            case Event::object_end:
            case Event::array_end:
                // The finished container must be popped first, so that the index that moves on is
                // its parent's.
                levels_.pop_back();
                NextElement();
                break;
        }
        return true;
    }

private:
    // One open container: for an object the key read last, for a list the index of the element
    // being read.
    struct Level {
        bool array = false;
        std::string key;
        std::size_t index = 0;
    };

    void NextElement() {
        // The index equals the number of finished elements, which is the position of the next one.
        // There is no open level when the root itself has just ended or is a plain value.
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
    }

    // The path to where the text went too deep, its first few steps only: enough to find it in the file.
    std::string Field() const {
        constexpr std::size_t kShownLevels = 4;
        std::string field;
        for (std::size_t level = 0; level < levels_.size() && level < kShownLevels; ++level) {
            const auto& step = levels_[level];
            // For {"a": [1, {"b": the levels are key "a", index 1 and key "b", which gives
            // "a[1].b".
            if (step.array) {
                field += "[" + std::to_string(step.index) + "]";
            } else {
                field += (field.empty() ? "" : ".") + step.key;
            }
        }
        return levels_.size() > kShownLevels ? field + "…" : field;
    }

    std::vector<Level> levels_;
};

}  // namespace

bool ParseContent(std::string_view text, Json& json, std::string& error) {
    try {
        // The last two arguments make errors throw and let comments through. A throw comes before
        // the assignment, so on these failures `json` keeps its old value. A new DepthLimit is
        // needed for each parse, as it carries the levels of the text it follows.
        json = Json::parse(text.begin(), text.end(), DepthLimit(), true, true);
        return true;
    } catch (const DepthLimit::TooDeep& tooDeep) {
        error = (tooDeep.field.empty() ? "" : tooDeep.field + ": ") + "nested deeper than " +
                std::to_string(kMaxContentDepth) + " levels";
        return false;
    } catch (const Json::parse_error& failure) {
        error = failure.what();
        // The library's text starts with its own prefix; keep the part that says where and what.
        const auto cut = error.find("parse error");
        if (cut != std::string::npos) error = error.substr(cut);
        return false;
    }
}

// For callers that want the value directly and take a failure as an exception, with the same
// message.
Json ParseContent(std::string_view text) {
    Json json;
    std::string error;
    if (!ParseContent(text, json, error)) throw std::runtime_error(error);
    return json;
}

}  // namespace engine
