#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/types/type_builder.h"

namespace engine {

class Resources;

// One thing wrong with the content, by file and field: what the content check prints and the game logs.
struct ContentProblem {
    std::string file;
    std::string field;
    std::string message;

    // "Data/Cars/Rig.json: wheels[1].radius: expected a number"
    std::string ToString() const;
};

// The field paths that problems name: a member below a field ("wheels[1]" and "radius" give "wheels[1].radius"), and an
// element of one ("wheels" and 1 give "wheels[1]").
std::string FieldMember(const std::string& field, std::string_view name);
std::string FieldElement(const std::string& field, std::size_t index);

// Answers "@id" and "@id/Script" references while a template is being made: the node or script as `target`, or null
// with the reason in `error`.
class NodeResolver {
public:
    virtual void* Resolve(std::string_view reference, const TypeInfo& target, std::string& error) const = 0;

protected:
    ~NodeResolver() = default;
};

// What reading a value needs besides the value: the resources that asset references load from, the nodes that "@id"
// names, and where problems go.
struct ContentReadContext {
    Resources* resources = nullptr;
    const NodeResolver* nodes = nullptr;
    std::string file;     // named in problems
    std::string address;  // the resource being read; "#key" references resolve against its path
    std::function<void(const ContentProblem&)> report;

    void Problem(std::string_view field, std::string message) const;
};

// Reads content into an object of a described type. A broken value is reported and leaves the member as it was, so
// the rest of the object still loads; an unknown field, type or enumerator is reported too.
void ReadContent(const nlohmann::ordered_json& json, const TypeInfo& type, void* object,
                 const ContentReadContext& context, const std::string& field = {});

// Checks a read value as the content check does: every required reference set, and the data rules of each record
// in it (nested ones too) kept; problems go to the context.
void CheckContent(const TypeInfo& type, const void* object, const ContentReadContext& context,
                  const std::string& field = {});

// The content form of an object: what ReadContent reads back to an equal object. Asset references are written as
// their addresses when `resources` knows them; node references cannot be written and come out as null.
nlohmann::ordered_json WriteContent(const TypeInfo& type, const void* object, const Resources* resources = nullptr);

// The same as text, for code that keeps values as text (saved lists, dumps) and sees no JSON library: compact text of
// a value, and a value read back from it. Reading reports problems (by `source` and field) and returns false on any.
std::string WriteContentText(const TypeInfo& type, const void* object, const Resources* resources = nullptr);
bool ReadContentText(std::string_view text, const TypeInfo& type, void* object, Resources* resources,
                     const std::function<void(const ContentProblem&)>& report, std::string_view source);
template <class T>
std::string WriteContentText(const T& value, const Resources* resources = nullptr) {
    return WriteContentText(TypeOf<T>(), &value, resources);
}
template <class T>
bool ReadContentText(std::string_view text, T& value, Resources* resources,
                     const std::function<void(const ContentProblem&)>& report, std::string_view source) {
    return ReadContentText(text, TypeOf<T>(), &value, resources, report, source);
}

// Reads a type whose content form is not a record of its fields (a template, a handler binding).
using ContentReader = std::function<void(const nlohmann::ordered_json& json, void* object,
                                         const ContentReadContext& context, const std::string& field)>;
void SetContentReader(const TypeInfo& type, ContentReader reader);
const ContentReader* FindContentReader(const TypeInfo& type);
// And writes it back in that form.
using ContentWriter = std::function<nlohmann::ordered_json(const void* object, const Resources* resources)>;
void SetContentWriter(const TypeInfo& type, ContentWriter writer);

// The address of content that the code uses by path rather than as a loaded asset here (art that the renderer
// rasterises, a template made later), written as a string; reading it reports an address with nothing there.
struct ContentPath {
    std::string address;

    bool empty() const { return address.empty(); }
    friend bool operator==(const ContentPath&, const ContentPath&) = default;
    static void Describe(TypeBuilder<ContentPath>& type);
};

// Text of a JSON value with comments, for content files and saved lists alike.
bool ParseContent(std::string_view text, nlohmann::ordered_json& json, std::string& error);

}  // namespace engine
