/*
 * Turns a resolved entity model into C++ source text and brings a folder of generated files up to
 * date with it. WriteModel makes one Writer over the model, collects the text of all the files,
 * and then hands them to WriteIfChanged, so an error in the model is thrown before the folder is
 * touched. The Writer's methods share no state but the model; what a header must include or
 * declare gathers in a Needs while its body is written, so the body is built first and printed
 * after the includes. The generated files refer to one another by name, so the same naming rule
 * (Safe, LowerFirst, SnakeCase) has to be used wherever a name is declared, defined or called.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "tools/modelgen/model.h"

namespace modelgen {

namespace {

// Matched by exact spelling through Safe: a field named default becomes defaultValue, while
// Default stays as it is. A declaration and its uses must both go through Safe, or the generated
// code names two different things.
const std::set<std::string> kKeywords = {
    "alignas",  "alignof",  "and",     "asm",     "auto",      "bool",     "break",    "case",      "catch",
    "char",     "class",    "concept", "const",   "constexpr", "continue", "decltype", "default",   "delete",
    "do",       "double",   "else",    "enum",    "explicit",  "export",   "extern",   "false",     "float",
    "for",      "friend",   "goto",    "if",      "inline",    "int",      "long",     "mutable",   "namespace",
    "new",      "noexcept", "not",     "nullptr", "operator",  "or",       "private",  "protected", "public",
    "register", "requires", "return",  "short",   "signed",    "sizeof",   "static",   "struct",    "switch",
    "template", "this",     "throw",   "true",    "try",       "typedef",  "typeid",   "typename",  "union",
    "unsigned", "using",    "virtual", "void",    "volatile",  "while",    "xor"};

// A name that is a keyword takes a suffix.
std::string Safe(const std::string& name) { return kKeywords.count(name) ? name + "Value" : name; }

// Builds parameter names after a prefix: count becomes Count, for newCount. An empty name comes
// back empty. The cast to unsigned char is needed because toupper is undefined for the negative
// values a plain char may have.
std::string UpperFirst(std::string name) {
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// What a header needs so that the types it names are declared.
struct Needs {
    // Entries keep their own angle brackets or quotes, and the header writers read the first
    // character to tell which group of includes an entry belongs to. As with the other sets here,
    // repeats fall away and the order is sorted, so the same model gives the same text.
    std::set<std::string> includes;
    std::set<std::string> classes;   // forward declarations, qualified
    std::set<std::string> enums;     // opaque enumerations, qualified
    std::set<std::string> entities;  // entity classes of the model
    // Set when a field, constant or key has one of the math types; the header writers then include
    // engine/math/math.h.
    bool math = false;
};

// Generates text and touches no file. Its methods are const and can be called in any order, except
// that the field writers count on a type having been accepted by TypeOf before, which the headers
// see to.
class Writer {
public:
    Writer(const Model& model) : model_(model) {}

    // The C++ type of a schema type, as a component field holds it.
    std::string TypeOf(const std::string& type, const ComponentDecl& owner, Needs& needs) const {
        // The checks run from the most specific to the schema's own table, and the first match
        // wins: built-in names, math types, entity, list, map, the owner's own enumerations,
        // context entities, declared types. An enumeration inside a component therefore hides a
        // declared type of the same name. FieldExpression tests in the same order and has to keep
        // doing so, or a field would be held as one type and shown as another.
        static const std::map<std::string, std::string> builtins = {{"int", "std::int32_t"}, {"long", "std::int64_t"},
                                                                    {"float", "float"},      {"double", "double"},
                                                                    {"bool", "bool"},        {"string", "std::string"}};
        static const std::map<std::string, std::string> math = {{"Vec2", "engine::Vec2"},   {"Vec3", "engine::Vec3"},
                                                                {"Vec4", "engine::Vec4"},   {"Quat", "engine::Quat"},
                                                                {"Color", "engine::Color"}, {"Rect", "engine::Rect"}};
        if (auto found = builtins.find(type); found != builtins.end()) return found->second;
        if (auto found = math.find(type); found != math.end()) {
            needs.math = true;
            return found->second;
        }
        if (type == "entity") return "Ref<engine::ecs::Entity>";
        // Cuts off the five characters of the opening and the closing bracket: list<int> has 9
        // characters, so 3 are taken from position 5, which gives int. The element type goes
        // through TypeOf again, so lists nest and the element's own needs are gathered too.
        if (type.starts_with("list<") && type.ends_with(">")) {
            needs.includes.insert("<vector>");
            return "std::shared_ptr<std::vector<" + TypeOf(type.substr(5, type.size() - 6), owner, needs) + ">>";
        }
        // The same cut with a four-character opening: map<int,string> has 15 characters, and the
        // 10 from position 4 are int,string. The first comma separates key from value, so a value
        // may itself be a map but a key may not contain a comma. Nothing is trimmed here: a space
        // after the comma would become part of the value type's name.
        if (type.starts_with("map<") && type.ends_with(">")) {
            const std::string inner = type.substr(4, type.size() - 5);
            const auto comma = inner.find(',');
            if (comma == std::string::npos) throw std::runtime_error(owner.where + ": a map is map<Key,Value>");
            needs.includes.insert("\"engine/ecs/ordered_map.h\"");
            return "std::shared_ptr<engine::ecs::OrderedMap<" + TypeOf(inner.substr(0, comma), owner, needs) + ", " +
                   TypeOf(inner.substr(comma + 1), owner, needs) + ">>";
        }
        // The name is qualified with the component's struct, because it is also used outside that
        // struct, in parameters, index keys and field functions.
        for (const auto& nested : owner.enums) {
            if (nested.name == type) return owner.name + "Component::" + type;
        }
        // A type such as GameEntity, for a context named Game, is no entry of the schema's types;
        // it is recognized by the context's name. Recording it makes the header declare the class
        // before a Ref to it appears.
        for (const auto& context : model_.contexts) {
            if (type == context.decl->name + "Entity") {
                needs.entities.insert(type);
                return "Ref<" + type + ">";
            }
        }
        // Nothing above matched, so the name must be a declared type. The error carries the
        // component's place in the schema, which the plain lookup in FieldExpression could not
        // tell.
        auto found = model_.schema->types.find(type);
        if (found == model_.schema->types.end()) {
            throw std::runtime_error(owner.where + ": component " + owner.name + " names the undeclared type " + type);
        }
        const TypeDecl& decl = found->second;
        // A type with a header is included; one without is declared by name. A forward declaration
        // is enough for a type held through a pointer, a shared pointer or a handle, and an opaque
        // one is enough for an enumeration, whose size it fixes.
        if (!decl.header.empty()) {
            needs.includes.insert("\"" + decl.header + "\"");
        } else if (decl.holding == Holding::Enum) {
            needs.enums.insert(decl.cpp);
        } else {
            needs.classes.insert(decl.cpp);
        }
        // Enumerations and values take the default and are held directly. The other three are held
        // through something that can be empty, which is why FieldExpression shows them as
        // references that are set or not.
        switch (decl.holding) {
            case Holding::Asset: return "const " + decl.cpp + "*";
            case Holding::Shared: return "std::shared_ptr<" + decl.cpp + ">";
            case Holding::Handle: return "engine::Handle<" + decl.cpp + ">";
            default: return decl.cpp;
        }
    }

    // Whether a type holds a reference that a pooled component must let go of.
    static bool Holds(const std::string& cpp) {
        // Works on the text that TypeOf returned. Lists and maps count, since they are spelled as
        // shared pointers; an asset's const pointer, a number and a string do not, so a component
        // made of those alone gets no Reset of its own.
        return cpp.find("Ref<") != std::string::npos || cpp.find("std::shared_ptr") != std::string::npos ||
               cpp.find("engine::Handle") != std::string::npos;
    }

    // This and the writers below each return the whole text of a generated file, or of two in the
    // case of Source.
    std::string Header(const Context& context) const;
    std::string EventsHeader(const Context& context) const;
    // The context's source: its accessors, and apart from them its event systems, so that the two compile side by side.
    std::pair<std::string, std::string> Source(const Context& context) const;
    std::string ContextsHeader() const;
    std::string ContextsSource() const;
    std::string InterfacesHeader() const;
    std::string EnumerationsHeader() const;
    std::string EnumerationsSource() const;
    std::string EntityFieldsHeader() const;
    std::string EntityFieldsSource() const;
    std::string SharedFieldsHeader() const;
    std::string SharedFieldsSource() const;

private:
    // C++ that shows `expression`, a value of the schema type `type`, as a plain field value; `describes` is set when
    // it needs a type description.
    std::string FieldExpression(const std::string& type, const std::string& expression, const ComponentDecl& owner,
                                bool& describes) const;
    // The context's function that writes the plain fields of a component of one of its entities.
    std::string ComponentFields(const Context& context, bool& describes) const;
    // The function that writes the plain fields of one data component.
    std::string FieldsOf(const ComponentDecl& component, bool& describes) const;
    // The data components that several contexts hold, by name: their fields are written once for all of them.
    std::vector<const ComponentDecl*> SharedDataComponents() const;
    std::string ComponentStruct(const ComponentDecl& component, Needs& needs) const;
    std::string Parameters(const ComponentDecl& component, Needs& needs, const std::string& prefix) const;
    // Borrowed: the model must outlive the Writer, and so must the schema it points to, since the
    // lists of shared components and of indices hold pointers into it.
    const Model& model_;
};

// Puts the separator between items but not at the ends: x and y with a comma and space give x, y.
// An empty list gives an empty string, which is how a component without fields ends up with an
// empty parameter list.
std::string Join(const std::vector<std::string>& items, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? separator : "") + items[i];
    return text;
}

// Opens a namespace for each name by cutting at the last double colon: engine::ui::Panel becomes
// class Panel inside namespace engine::ui. A name without a qualifier is taken to be the game's
// own and goes into namespace game.
std::string ForwardDeclarations(const Needs& needs) {
    std::ostringstream out;
    auto declare = [&](const std::string& qualified, const std::string& what) {
        auto last = qualified.rfind("::");
        if (last == std::string::npos) {
            out << "namespace game {\n" << what << " " << qualified << ";\n}\n";
        } else {
            out << "namespace " << qualified.substr(0, last) << " {\n"
                << what << " " << qualified.substr(last + 2) << ";\n}\n";
        }
    };
    for (const auto& name : needs.classes) declare(name, "class");
    for (const auto& name : needs.enums) {
        auto last = name.rfind("::");
        const std::string space = last == std::string::npos ? "game" : name.substr(0, last);
        const std::string bare = last == std::string::npos ? name : name.substr(last + 2);
        // An opaque declaration must state the underlying type and agree with the full definition.
        // The definition must therefore have int beneath it, which is what an enum class has when
        // it names no type.
        out << "namespace " << space << " {\nenum class " << bare << " : int;\n}\n";
    }
    return out.str();
}

// Serves two kinds of signature. With an empty prefix the field names are used as they stand, made
// safe, for a listener's method; with new, count becomes newCount, for the setters. The
// assignments and moved arguments in Source rebuild these prefixed names by the same rule, so a
// change here has to be made there as well. The order is that of the component's fields.
std::string Writer::Parameters(const ComponentDecl& component, Needs& needs, const std::string& prefix) const {
    std::vector<std::string> parameters;
    for (const auto& field : component.fields) {
        const std::string name = prefix.empty() ? Safe(field.name) : prefix + UpperFirst(field.name);
        parameters.push_back(TypeOf(field.type, component, needs) + " " + name);
    }
    return Join(parameters, ", ");
}

// Produces code, not a value: the result is pasted into a FieldsOf function, with the expression
// naming the field or, inside a list or map, the lambda's parameter. The flag is only ever set,
// never cleared, so one flag can run through many calls.
std::string Writer::FieldExpression(const std::string& type, const std::string& expression, const ComponentDecl& owner,
                                    bool& describes) const {
    static const std::map<std::string, std::vector<std::string>> records = {
        {"Vec2", {"x", "y"}},           {"Vec3", {"x", "y", "z"}},       {"Vec4", {"x", "y", "z", "w"}},
        {"Quat", {"x", "y", "z", "w"}}, {"Color", {"r", "g", "b", "a"}}, {"Rect", {"x", "y", "width", "height"}}};
    // The braces in the generated conversions matter: a widening from 32 to 64 bits or from float
    // to double compiles, while a field type that would lose values is refused by the compiler.
    if (type == "int" || type == "long") return "engine::ecs::FieldValue{std::int64_t{" + expression + "}}";
    if (type == "float" || type == "double") return "engine::ecs::FieldValue{double{" + expression + "}}";
    if (type == "bool") return "engine::ecs::FieldValue{bool{" + expression + "}}";
    if (type == "string") return "engine::ecs::FieldValue{" + expression + "}";
    // A math value becomes a record of its named numbers. For component.size of type Vec2 the
    // members are x, read from component.size.x, and y, read from component.size.y.
    if (auto found = records.find(type); found != records.end()) {
        std::vector<std::string> members;
        for (const auto& member : found->second) {
            members.push_back("{\"" + member + "\", engine::ecs::FieldValue{double{" + expression + "." + member +
                              "}}}");
        }
        return "engine::ecs::FieldValue{engine::ecs::FieldRecord{" + Join(members, ", ") + "}}";
    }
    if (type == "entity") return "engine::ecs::EntityField(" + expression + ".base())";
    if (type.starts_with("list<") && type.ends_with(">")) {
        // The lambda captures nothing, which works because the inner expression names only the
        // lambda's own parameter. In a list of lists the inner item hides the outer one, and each
        // level still reads its own.
        return "engine::ecs::ListField(" + expression + ", [](const auto& item) { return " +
               FieldExpression(type.substr(5, type.size() - 6), "item", owner, describes) + "; })";
    }
    if (type.starts_with("map<") && type.ends_with(">")) {
        const std::string inner = type.substr(4, type.size() - 5);
        // The comma is not checked here: TypeOf has refused a map without one by the time a
        // context's header is written, and WriteModel asks for that header before the sources that
        // come this way.
        const auto comma = inner.find(',');
        return "engine::ecs::MapField(" + expression + ", [](const auto& key) { return " +
               FieldExpression(inner.substr(0, comma), "key", owner, describes) +
               "; }, [](const auto& value) { return " +
               FieldExpression(inner.substr(comma + 1), "value", owner, describes) + "; })";
    }
    // Passes the number beside the name, because ToString gives an empty name for a value that
    // matches no member, and the number then still tells what the field holds.
    const std::string enumerator =
        "engine::ecs::EnumField(ToString(" + expression + "), static_cast<std::int64_t>(" + expression + "))";
    for (const auto& nested : owner.enums) {
        if (nested.name == type) return enumerator;
    }
    for (const auto& context : model_.contexts) {
        if (type == context.decl->name + "Entity") return "engine::ecs::EntityField(" + expression + ".base())";
    }
    // A name that is not in the table throws std::out_of_range, without the component's place.
    // TypeOf gives the fuller message, as it sees the same field earlier.
    const TypeDecl& decl = model_.schema->types.at(type);
    switch (decl.holding) {
        case Holding::Enum:
            // A name table, and with it a ToString, is generated only for enumerations whose
            // members the schema lists. Without members the enumeration is shown through its type
            // description instead.
            if (!decl.members.empty()) return enumerator;
            [[fallthrough]];  // another library's, which names its members in its own description
        case Holding::Value: {
            // Tells the caller that its source must include the type builder's header.
            describes = true;
            // A throwaway: just the spelling of the type is wanted here, and the component's
            // header has already gathered what that type needs.
            Needs needs;
            // The generated code takes the address of the expression, so the expression has to
            // name an object that exists, as a field or a lambda's reference parameter does, and
            // not a temporary.
            return "engine::ecs::FieldValue{engine::ecs::DescribedValue{&engine::TypeOf<" + TypeOf(type, owner, needs) +
                   ">(), &" + expression + ", \"" + type + "\"}}";
        }
        // For a handle, an asset or a shared object the generated code passes on whether it is set
        // and the schema's name of its type, not what it points to. A handle is tested by
        // conversion to bool, the other two against nullptr.
        case Holding::Handle:
            return "engine::ecs::ReferenceField(static_cast<bool>(" + expression + "), \"" + type + "\")";
        default: return "engine::ecs::ReferenceField(" + expression + " != nullptr, \"" + type + "\")";
    }
}

// The schema's field name is the key and the safe name is the member: a field named default is
// listed under "default" and read from component.defaultValue. Tools therefore see the name as the
// schema has it.
std::string Writer::FieldsOf(const ComponentDecl& component, bool& describes) const {
    std::vector<std::string> fields;
    for (const auto& field : component.fields) {
        fields.push_back("{\"" + field.name + "\", " +
                         FieldExpression(field.type, "component." + Safe(field.name), component, describes) + "}");
    }
    return "engine::ecs::FieldRecord FieldsOf(const " + component.name + "Component& component) {\n    return {" +
           Join(fields, ",\n            ") + "};\n}\n\n";
}

// Flags are left out, as they have no fields to write. The header and the source of the shared
// fields both take this list, so what one declares the other defines, in the same order. The
// pointers lead into the schema and hold as long as its component list does not change.
std::vector<const ComponentDecl*> Writer::SharedDataComponents() const {
    std::vector<const ComponentDecl*> shared;
    for (const auto& component : model_.schema->components) {
        if (model_.Shared(component) && !component.flag()) shared.push_back(&component);
    }
    std::sort(shared.begin(), shared.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return shared;
}

// Makes two parts: the FieldsOf functions of the components this context alone holds, and the
// public function that picks one by component index.
std::string Writer::ComponentFields(const Context& context, bool& describes) const {
    const std::string ctx = context.decl->name;
    std::ostringstream out;
    out << "namespace {\n\n";
    for (const auto& slot : context.slots) {
        // Shared components are skipped because their FieldsOf is declared in
        // shared_component_fields.h. A second one in the unnamed namespace would have the same
        // signature, and the calls in the switch below would be ambiguous.
        if (!slot.component || slot.component->flag() || model_.Shared(*slot.component)) continue;
        out << FieldsOf(*slot.component, describes);
    }
    out << "}  // namespace\n\n";
    out << "engine::ecs::FieldRecord " << ctx << "ComponentFields(const " << ctx << "Entity& entity, int index) {\n"
        << "    switch (index) {\n";
    // Here the shared components are included: each case calls FieldsOf with the accessor's
    // result, and overload resolution finds either the local function or the shared one. Flags and
    // listener slots have no case and reach the default, which returns an empty record.
    for (const auto& slot : context.slots) {
        if (!slot.component || slot.component->flag()) continue;
        out << "        case " << ctx << "ComponentsLookup::" << slot.name << ": return FieldsOf(entity."
            << Safe(LowerFirst(slot.name)) << "());\n";
    }
    out << "        default: return {};  // a flag, or the listeners of an event\n    }\n}\n\n";
    return out.str();
}

// Writes the struct in the order C++ needs: its enumerations, then the constants and fields that
// may use them, and after the struct the functions that name those enumerations from outside.
std::string Writer::ComponentStruct(const ComponentDecl& component, Needs& needs) const {
    std::ostringstream out;
    const std::string type = component.name + "Component";
    // A component held by several contexts is written into the header of each. The guard lets one
    // source include several of those headers and still see a single definition.
    out << "#ifndef BRAKKON_MODEL_" << type << "\n#define BRAKKON_MODEL_" << type << "\n";
    out << "// " << component.comment << "\n";
    out << "struct " << type << " final : engine::ecs::Component {\n";
    for (const auto& nested : component.enums) {
        std::vector<std::string> values;
        // The number is written out for each member, so the values in the generated code are the
        // schema's and do not depend on the members' order.
        for (const auto& [name, value] : nested.values) values.push_back(name + " = " + std::to_string(value));
        out << "    enum class " << nested.name << " : int { " << Join(values, ", ") << " };\n";
    }
    for (const auto& constant : component.constants) {
        out << "    static constexpr " << TypeOf(constant.type, component, needs) << " " << constant.name << " = "
            << constant.value << ";\n";
    }
    bool holds = false;
    for (const auto& field : component.fields) {
        const std::string cpp = TypeOf(field.type, component, needs);
        holds = holds || Holds(cpp);
        // The empty braces give numbers zero, pointers null and lists no object, so a new
        // component holds no indeterminate values.
        out << "    " << cpp << " " << Safe(field.name) << "{};\n";
    }
    // Assigning a fresh struct lets go of all the references at once and returns the other fields
    // to their starting values. It is written only when some field holds a reference, as worked
    // out by Holds.
    if (holds) out << "\n    void Reset() override { *this = " << type << "(); }\n";
    out << "};\n";
    // The nested enumeration can't be named before its struct is complete, so these declarations
    // follow it, inside the same guard. They specialize EnumFromName and take a TypeBuilder, both
    // of which Header declares ahead of the components.
    for (const auto& nested : component.enums) {
        const std::string cpp = type + "::" + nested.name;
        out << "std::string_view ToString(" << cpp << " value);\ntemplate <>\nstd::optional<" << cpp
            << "> EnumFromName<" << cpp << ">(std::string_view name);\nvoid Describe(engine::TypeBuilder<" << cpp
            << ">& type);\n";
    }
    out << "#endif\n\n";
    return out.str();
}

const char* kBanner = "// Generated from the entity-model schema under game/model; edit the schema, not this file.\n";

// Collects the whole body in one stream while the needs grow, then writes the includes and
// declarations, then the body. Printing the needs any earlier would miss those of the entity's and
// the context's setters.
std::string Writer::Header(const Context& context) const {
    const std::string ctx = context.decl->name;
    const std::string entity = ctx + "Entity";
    const std::string lookup = ctx + "ComponentsLookup";
    const std::string matcher = ctx + "Matcher";
    Needs needs;
    std::ostringstream body;

    // Components, then the listener interfaces (which may name their enumerations), then the listener components.
    for (const auto& slot : context.slots) {
        // A slot without a component stands for the listeners of an event; those structs come
        // later, since they name the listener interfaces.
        if (slot.component) body << ComponentStruct(*slot.component, needs);
    }
    for (const auto& event : context.events) {
        body << "// Hears the " << (event.decl.target == Target::Any ? "any-entity" : "entity") << " event "
             << event.name << ".\n";
        body << "class I" << event.listener << " : public engine::ecs::ListenerInterface {\npublic:\n    virtual void "
             << event.method << "(" << entity << "& entity";
        // The comma is written before the fields are known, so an event that passes fields must
        // belong to a component that has at least one.
        if (event.passesFields) body << ", " << Parameters(*event.component, needs, "");
        // The protected destructor that is not virtual keeps code from deleting a listener through
        // this interface; a listener's lifetime is managed through its own type or its handle.
        body << ") = 0;\n\nprotected:\n    ~I" << event.listener << "() = default;\n};\n\n";
    }
    for (const auto& slot : context.slots) {
        if (slot.component) continue;
        body << "// The listeners of " << slot.event->name << " on an entity.\n";
        body << "struct " << slot.name << "Component final : engine::ecs::Component {\n"
             << "    engine::ecs::ListenerList<I" << slot.name << "> value{};\n\n"
             << "    void Reset() override { value.reset(); }\n};\n\n";
    }
    // Lookup.
    body << "// The index of each component of the " << ctx << " context.\nstruct " << lookup << " {\n";
    // The constants come from the slot's index, but the arrays of names and types in Source are
    // filled by position. The slots must therefore be numbered from 0 in their order in the list,
    // so that slot 3 is both constant 3 and the fourth entry of the arrays.
    for (const auto& slot : context.slots) {
        body << "    static constexpr int " << slot.name << " = " << slot.index << ";\n";
    }
    body << "    static constexpr int TotalComponents = " << context.slots.size() << ";\n";
    body << "    static const std::array<std::string_view, TotalComponents> componentNames;\n";
    body << "    static const std::array<const std::type_info*, TotalComponents> componentTypes;\n};\n\n";

    body << "// Marks the components of the " << ctx << " context.\nstruct " << ctx
         << "Attribute final : engine::ecs::ContextAttribute {\n    constexpr " << ctx
         << "Attribute() : ContextAttribute{\"" << ctx << "\"} {}\n};\n\n";

    // Entity.
    body << "// An entity of the " << ctx << " context, with the accessors of its components.\n";
    body << "class " << entity << " final : public engine::ecs::Entity {\npublic:\n";
    for (const auto& slot : context.slots) {
        const std::string x = slot.name;
        // Accessors whose name is the bare component name need Safe: a component Default is read
        // by defaultValue(). Names with a prefix or suffix, such as hasDefault or
        // defaultComponent, are no keywords and are used as they are.
        const std::string lower = Safe(LowerFirst(x));
        if (slot.component && slot.component->flag()) {
            body << "    bool is" << x << "() const;\n    void is" << x << "(bool value);\n";
            // Gives access to the one instance that entities share when no pooled component is at
            // hand; Source keeps it in the context's set of flags.
            body << "    static " << x << "Component& " << LowerFirst(x) << "Component();\n";
            continue;
        }
        std::string parameters;
        if (slot.component) {
            parameters = Parameters(*slot.component, needs, "new");
        } else {
            // Named newValue so that it follows the same pattern as a data component's setters, as
            // if the listener struct had one field called value.
            parameters = "engine::ecs::ListenerList<I" + x + "> newValue";
        }
        body << "    " << x << "Component& " << lower << "() const;\n";
        body << "    bool has" << x << "() const;\n";
        body << "    void Add" << x << "(" << parameters << ");\n";
        body << "    void Replace" << x << "(" << parameters << ");\n";
        body << "    void Remove" << x << "();\n";
        // Listener components get two more overloads that add or remove a single listener and
        // leave the rest of the list in place.
        if (!slot.component) {
            body << "    void Add" << x << "(engine::Handle<I" << x << "> value);\n";
            // The default argument is written here alone. The definition in Source leaves it out,
            // because C++ does not allow it to be given twice.
            body << "    void Remove" << x << "(engine::Handle<I" << x
                 << "> value, bool removeComponentWhenEmpty = true);\n";
        }
    }
    body << "};\n\n";

    // Context.
    body << "// The " << ctx
         << " context: its entities, groups and pools, and the accessors of its unique "
            "components.\n";
    body << "class " << ctx << "Context final : public engine::ecs::Context<" << entity << "> {\npublic:\n";
    body << "    " << ctx << "Context();\n";
    for (const auto& slot : context.slots) {
        // Accessors on the context itself are made only for components marked unique, of which the
        // context has one entity at most.
        if (!slot.component || !slot.component->unique) continue;
        const std::string x = slot.name;
        const std::string lower = LowerFirst(x);
        // The entity accessor uses the plain lower-case name, which its suffix keeps from being a
        // keyword; the component accessor below needs Safe. Source takes the same care in its
        // definitions.
        body << "\n    " << entity << "* " << lower << "Entity();\n";
        if (slot.component->flag()) {
            body << "    bool is" << x << "();\n    void is" << x << "(bool value);\n";
        } else {
            const std::string parameters = Parameters(*slot.component, needs, "new");
            body << "    " << x << "Component& " << Safe(lower) << "();\n";
            body << "    bool has" << x << "();\n";
            body << "    " << entity << "& Set" << x << "(" << parameters << ");\n";
            body << "    void Replace" << x << "(" << parameters << ");\n";
            body << "    void Remove" << x << "();\n";
        }
    }
    body << "};\n\n";

    // Matcher.
    body << "// The cached matcher of each component of the " << ctx << " context, and the matcher builders.\n";
    body << "class " << matcher << " {\npublic:\n";
    for (const auto& slot : context.slots) {
        body << "    static const engine::ecs::Matcher& " << slot.name << "();\n";
    }
    body << "\n    static engine::ecs::Matcher AllOf(std::initializer_list<int> indices);\n"
         << "    static engine::ecs::Matcher AllOf(std::initializer_list<engine::ecs::Matcher> matchers);\n"
         << "    static engine::ecs::Matcher AnyOf(std::initializer_list<int> indices);\n"
         << "    static engine::ecs::Matcher AnyOf(std::initializer_list<engine::ecs::Matcher> matchers);\n};\n\n";

    body << "// The event systems of the " << ctx << " context, in the order they deliver.\n";
    body << "class " << ctx << "EventSystems final : public Feature {\npublic:\n    explicit " << ctx
         << "EventSystems(Contexts& contexts);\n};\n\n";

    std::ostringstream out;
    out << kBanner << "#pragma once\n\n#include <array>\n#include <cstdint>\n#include <initializer_list>\n"
        << "#include <memory>\n#include <optional>\n#include <string>\n#include <string_view>\n#include <typeinfo>\n";
    // Standard headers go with the angle-bracket group and the project's own further down. The
    // fixed list above already has what the generated code uses in every context, so the set adds
    // what particular fields ask for.
    for (const auto& include : needs.includes) {
        if (include[0] == '<') out << "#include " << include << "\n";
    }
    out << "\n#include \"engine/ecs/context.h\"\n#include \"engine/ecs/event_systems.h\"\n";
    if (needs.math) out << "#include \"engine/math/math.h\"\n";
    out << "#include \"game/model/feature.h\"\n";
    for (const auto& include : needs.includes) {
        if (include[0] == '"') out << "#include " << include << "\n";
    }
    out << "\n" << ForwardDeclarations(needs);
    // The components' declarations name TypeBuilder, and those of their enumerations specialize
    // EnumFromName, so both templates have to be declared before the body.
    out << "\nnamespace engine {\ntemplate <class T>\nclass TypeBuilder;\n}\n";
    out << "\nnamespace game {\n\nnamespace ecs = engine::ecs;\nusing engine::ecs::Ref;\n\nclass Contexts;\n";
    out << "template <class E>\nstd::optional<E> EnumFromName(std::string_view name);\n";
    // The context's own entity is named by the listener interfaces before its class is defined.
    // Adding it to the set does no harm when a component already refers to it.
    needs.entities.insert(entity);
    for (const auto& name : needs.entities) out << "class " << name << ";\n";
    out << "\n" << body.str() << "}  // namespace game\n";
    std::string text = out.str();
    return text;
}

// Writes for each event a struct of types, constants and static functions from which an
// event-system template can be made, then the alias of the matching system, then the declaration
// that keeps other sources from instantiating it.
std::string Writer::EventsHeader(const Context& context) const {
    const std::string ctx = context.decl->name;
    const std::string entity = ctx + "Entity";
    const std::string lookup = ctx + "ComponentsLookup";
    std::ostringstream body;
    // Events.
    if (!context.events.empty()) {
        body << "namespace events {\n";
        // The constants are looked up by the component's name and the listener's name, so both
        // have to be slots of this context.
        for (const auto& event : context.events) {
            body << "struct " << event.name << " {\n"
                 << "    using Entity = " << entity << ";\n"
                 << "    using Listener = I" << event.listener << ";\n"
                 << "    using Component = " << event.component->name << "Component;\n"
                 << "    using Contexts = game::Contexts;\n"
                 << "    static constexpr int kComponent = " << lookup << "::" << event.component->name << ";\n"
                 << "    static constexpr int kListener = " << lookup << "::" << event.listener << ";\n"
                 << "    static constexpr bool kPassesFields = " << (event.passesFields ? "true" : "false") << ";\n"
                 << "    static " << ctx << "Context& Context(Contexts& contexts);\n"
                 << "    static const engine::ecs::Matcher& Watched();\n"
                 << "    static const engine::ecs::Matcher& Listeners();\n"
                 << "    static const engine::ecs::ListenerList<Listener>& ListenersOf(Entity& entity);\n";
            // The component is a parameter only for events that pass their fields. The definition
            // of Call in Source follows the same flag, and the two signatures have to agree.
            if (event.passesFields) {
                body << "    static void Call(Listener& listener, Entity& entity, const Component& component);\n";
            } else {
                body << "    static void Call(Listener& listener, Entity& entity);\n";
            }
            body << "};\n";
        }
        body << "}  // namespace events\n\n";
        for (const auto& event : context.events) {
            // Two choices give four templates: an added event on any entity is AnyAdded, a removed
            // event on one entity is EntityRemoved. A target other than Any counts as the entity's
            // own, and a change other than Added as a removal. The same choice is made for the
            // extern declaration below and for the instantiation in Source; if one of them
            // differed, the alias would name a system that is not the one instantiated.
            const std::string kind = event.decl.target == Target::Any
                                         ? (event.decl.change == Change::Added ? "AnyAdded" : "AnyRemoved")
                                         : (event.decl.change == Change::Added ? "EntityAdded" : "EntityRemoved");
            const std::string instance = "engine::ecs::" + kind + "EventSystem<events::" + event.name + ">";
            body << "using " << event.name << "EventSystem = " << instance << ";\n";
        }
        body << "\n";
    }
    std::ostringstream out;
    out << kBanner << "#pragma once\n\n#include \"engine/ecs/event_systems.h\"\n#include \"game/model/"
        << SnakeCase(ctx) << ".h\"\n\n// The event systems of the " << ctx
        << " context: each is an instance of one of the four event-system templates, made once in the context's "
           "source.\nnamespace game {\n\n"
        << body.str() << "}  // namespace game\n";
    if (!context.events.empty()) out << "\n";
    // These stand after the closing of namespace game, because an explicit instantiation has to be
    // declared in a namespace that encloses the template, and game does not enclose engine::ecs.
    for (const auto& event : context.events) {
        const std::string kind = event.decl.target == Target::Any
                                     ? (event.decl.change == Change::Added ? "AnyAdded" : "AnyRemoved")
                                     : (event.decl.change == Change::Added ? "EntityAdded" : "EntityRemoved");
        out << "extern template class engine::ecs::" << kind << "EventSystem<game::events::" << event.name << ">;\n";
    }
    return out.str();
}

// The first text holds the accessors, the second the event systems; WriteModel relies on that
// order when it names the two files.
std::pair<std::string, std::string> Writer::Source(const Context& context) const {
    const std::string ctx = context.decl->name;
    const std::string entity = ctx + "Entity";
    const std::string lookup = ctx + "ComponentsLookup";
    const std::string matcher = ctx + "Matcher";
    const std::string property = LowerFirst(ctx);
    // Filled by Parameters but not printed: the source includes the context's header, which has
    // gathered the same types.
    Needs needs;
    bool describes = false;
    // Built ahead of the includes because only after it is known whether the type builder's header
    // is needed.
    const std::string fields = ComponentFields(context, describes);
    std::ostringstream out;
    out << kBanner << "#include \"game/model/" << SnakeCase(ctx) << ".h\"\n\n"
        << "#include <algorithm>\n#include <utility>\n\n#include \"engine/ecs/error.h\"\n";
    if (describes) out << "#include \"engine/types/type_builder.h\"\n";
    out << "#include \"game/model/entity_fields.h\"\n#include \"game/model/enumerations.h\"\n"
        << "#include \"game/model/shared_component_fields.h\"\n\nnamespace game {\n\n"
        << fields;

    // Lookup arrays.
    out << "const std::array<std::string_view, " << lookup << "::TotalComponents> " << lookup
        << "::componentNames = {\n";
    // One entry per slot, by position, so that an index from the lookup struct finds its own name.
    // The array of types below depends on the same order.
    for (const auto& slot : context.slots) out << "    \"" << slot.name << "\",\n";
    out << "};\n\nconst std::array<const std::type_info*, " << lookup << "::TotalComponents> " << lookup
        << "::componentTypes = {\n";
    for (const auto& slot : context.slots) out << "    &typeid(" << slot.name << "Component),\n";
    out << "};\n\n";

    // Shared flag instances: made together on first use, in index order, and kept for the process. Their names carry
    // the context's, since a unity build compiles the sources of a group's contexts as one.
    std::vector<const Slot*> flags;
    // Pointers into the context's slots, which stay put while the text is made.
    for (const auto& slot : context.slots) {
        if (slot.component && slot.component->flag()) flags.push_back(&slot);
    }
    // A context without flags gets neither the struct nor its accessor, and then nothing refers to
    // them, since the calls are generated from the same test.
    if (!flags.empty()) {
        out << "namespace {\n\nstruct " << ctx << "SharedFlags {\n";
        for (const auto* slot : flags)
            out << "    " << slot->name << "Component " << Safe(LowerFirst(slot->name)) << ";\n";
        out << "};\n\n// Never destroyed: a pool may still name a shared flag while the program ends.\n"
            << ctx << "SharedFlags& " << ctx << "Flags() {\n    static " << ctx << "SharedFlags* const flags = new "
            << ctx << "SharedFlags();\n    return *flags;\n}\n\n}  // namespace\n\n";
    }

    // Entity accessors.
    for (const auto& slot : context.slots) {
        const std::string x = slot.name;
        const std::string lower = Safe(LowerFirst(x));
        const std::string index = lookup + "::" + x;
        if (slot.component && slot.component->flag()) {
            out << "bool " << entity << "::is" << x << "() const { return HasComponent(" << index << "); }\n\n";
            // Setting a flag to the state it already has does nothing, so a repeated call neither
            // adds nor removes the component twice. To set it, a component is taken from the pool
            // when there is one, and the shared instance is used otherwise; no new component is
            // made.
            out << "void " << entity << "::is" << x << "(bool value) {\n"
                << "    if (value == is" << x << "()) return;\n"
                << "    if (!value) {\n        RemoveComponent(" << index << ");\n        return;\n    }\n"
                << "    auto& pool = GetComponentPool(" << index << ");\n"
                << "    engine::ecs::Component* component = &" << LowerFirst(x) << "Component();\n"
                << "    if (!pool.empty()) {\n        component = pool.back();\n        pool.pop_back();\n    }\n"
                << "    AddComponent(" << index << ", *component);\n}\n\n";
            out << x << "Component& " << entity << "::" << LowerFirst(x) << "Component() { return " << ctx << "Flags()."
                << Safe(LowerFirst(x)) << "; }\n\n";
            continue;
        }
        std::string parameters;
        std::vector<std::string> assignments;
        if (slot.component) {
            parameters = Parameters(*slot.component, needs, "new");
            for (const auto& field : slot.component->fields) {
                // Moves each parameter into its field. For a field named default this gives
                // component.defaultValue = std::move(newDefault): the member takes the safe name,
                // the parameter the prefixed one, as Parameters wrote it.
                assignments.push_back("    component." + Safe(field.name) + " = std::move(new" +
                                      UpperFirst(field.name) + ");\n");
            }
        } else {
            parameters = "engine::ecs::ListenerList<I" + x + "> newValue";
            assignments.push_back("    component.value = std::move(newValue);\n");
        }
        const std::string type = x + "Component";
        // The cast is unchecked, so the component stored at an index has to be of the type that
        // the slot names. The setters below keep to this by creating the component with the same
        // type and index.
        out << type << "& " << entity << "::" << lower << "() const {\n    return static_cast<" << type
            << "&>(GetComponent(" << index << "));\n}\n\n";
        out << "bool " << entity << "::has" << x << "() const { return HasComponent(" << index << "); }\n\n";
        // Both setters obtain a component, fill its fields and then hand it to the entity; they
        // differ in the last call alone. Filling comes first so that the component is complete
        // when the entity receives it.
        for (const char* verb : {"Add", "Replace"}) {
            out << "void " << entity << "::" << verb << x << "(" << parameters << ") {\n"
                << "    auto& component = CreateComponent<" << type << ">(" << index << ");\n";
            for (const auto& line : assignments) out << line;
            if (std::string(verb) == "Add") {
                out << "    AddComponent(" << index << ", component);\n}\n\n";
            } else {
                // Replace takes a pointer where Add takes a reference.
                out << "    ReplaceComponent(" << index << ", &component);\n}\n\n";
            }
        }
        out << "void " << entity << "::Remove" << x << "() { RemoveComponent(" << index << "); }\n\n";
        if (!slot.component) {
            // Goes through Replace whether or not the entity has listeners yet. With none,
            // Appended is given a null list; reading the accessor first without the test would ask
            // for a component that is not there.
            out << "void " << entity << "::Add" << x << "(engine::Handle<I" << x << "> value) {\n"
                << "    Replace" << x << "(engine::ecs::ListenerList<I" << x << ">::Appended(has" << x << "() ? "
                << lower << "().value : nullptr, value));\n}\n\n";
            // After the enabled check the listener is taken out of the list. With the default
            // argument, removing the last listener removes the whole component; otherwise the list
            // is put back through Replace, even if it is empty. A null list is treated as an empty
            // one.
            out << "void " << entity << "::Remove" << x << "(engine::Handle<I" << x
                << "> value, bool removeComponentWhenEmpty) {\n"
                << "    // A listener may outlive the entity it heard; letting go of a destroyed one does nothing.\n"
                << "    if (!entityEnabled()) return;\n"
                << "    auto list = " << lower << "().value;\n"
                << "    if (list) list->Remove(value);\n"
                << "    if (removeComponentWhenEmpty && (!list || list->empty())) {\n"
                << "        Remove" << x << "();\n    } else {\n        Replace" << x
                << "(std::move(list));\n    }\n}\n\n";
        }
    }

    // Context.
    out << ctx << "Context::" << ctx << "Context()\n    : engine::ecs::Context<" << entity << ">(" << lookup
        << "::TotalComponents, 0, engine::ecs::ContextInfo{\"" << ctx << "\", " << lookup
        << "::componentNames}) {}\n\n";
    for (const auto& slot : context.slots) {
        if (!slot.component || !slot.component->unique) continue;
        const std::string x = slot.name;
        const std::string lower = LowerFirst(x);
        const std::string full = ctx + "Context::";
        // Asks the group of the component's matcher for its single entity. The other accessors of
        // a unique component are built on this one and read a null result as nobody having the
        // component.
        out << entity << "* " << full << lower << "Entity() { return GetGroup(" << matcher << "::" << x
            << "()).GetSingleEntity(); }\n\n";
        if (slot.component->flag()) {
            out << "bool " << full << "is" << x << "() { return " << lower << "Entity() != nullptr; }\n\n";
            // On a context, setting the flag creates an entity to carry it and clearing it
            // destroys that entity, with whatever other components it has. This differs from the
            // entity's own setter, which removes just the flag. A call that changes nothing
            // returns early.
            out << "void " << full << "is" << x << "(bool value) {\n"
                << "    " << entity << "* entity = " << lower << "Entity();\n"
                << "    if (value == (entity != nullptr)) return;\n"
                << "    if (value) {\n        CreateEntity().is" << x << "(true);\n    } else {\n"
                << "        entity->Destroy();\n    }\n}\n\n";
            continue;
        }
        const std::string parameters = Parameters(*slot.component, needs, "new");
        std::vector<std::string> moved;
        // The arguments for the entity's setter, spelled like the parameters that Parameters makes
        // with the prefix new.
        for (const auto& field : slot.component->fields)
            moved.push_back("std::move(new" + UpperFirst(field.name) + ")");
        const std::string arguments = Join(moved, ", ");
        // Throws when no entity has the component, naming the has accessor to call first, instead
        // of passing on a null pointer.
        out << x << "Component& " << full << Safe(lower) << "() {\n    " << entity << "* entity = " << lower
            << "Entity();\n    if (!entity) {\n        throw engine::ecs::EntityError(\"" << ctx << " has no " << lower
            << "Entity!\", \"You should check context.has" << x << "() first.\");\n    }\n"
            << "    return entity->" << Safe(lower) << "();\n}\n\n";
        out << "bool " << full << "has" << x << "() { return " << lower << "Entity() != nullptr; }\n\n";
        // Refuses a second entity with the component, which keeps the component unique. The check
        // comes before CreateEntity, so a refused call leaves no empty entity behind.
        out << entity << "& " << full << "Set" << x << "(" << parameters << ") {\n"
            << "    if (has" << x << "()) {\n"
            << "        throw engine::ecs::EntityError(\n"
            << "            \"Could not set " << x << "!\\n\" + ToString() + \" already has an entity with " << x
            << "Component!\",\n"
            << "            \"You should check if the context already has a " << lower
            << "Entity before setting it or use context.Replace" << x << "().\");\n    }\n"
            << "    auto& entity = CreateEntity();\n    entity.Add" << x << "(" << arguments << ");\n"
            << "    return entity;\n}\n\n";
        // Replaces on the entity that exists, or falls back to Set. The parameters are moved in
        // both branches, but a call runs just one of them, so nothing is moved twice.
        out << "void " << full << "Replace" << x << "(" << parameters << ") {\n"
            << "    if (" << entity << "* entity = " << lower << "Entity()) {\n"
            << "        entity->Replace" << x << "(" << arguments << ");\n    } else {\n"
            << "        Set" << x << "(" << arguments << ");\n    }\n}\n\n";
        // Destroys the entity itself and not just the component, so other components on it go as
        // well.
        out << "void " << full << "Remove" << x << "() {\n    " << entity << "* entity = " << lower
            << "Entity();\n    if (!entity) {\n        throw engine::ecs::EntityError(\"" << ctx << " has no " << lower
            << "Entity to remove!\", \"You should check context.has" << x
            << "() first.\");\n    }\n    entity->Destroy();\n}\n\n";
    }

    // Matchers.
    for (const auto& slot : context.slots) {
        // The matcher is a local static, built at the first call and kept, so the reference stays
        // good and later calls cost no construction. It is given the component names after it is
        // built.
        out << "const engine::ecs::Matcher& " << matcher << "::" << slot.name << "() {\n"
            << "    static const engine::ecs::Matcher matcher = [] {\n"
            << "        auto built = engine::ecs::Matcher::AllOf({" << lookup << "::" << slot.name << "});\n"
            << "        built.SetComponentNames(" << lookup << "::componentNames);\n"
            << "        return built;\n    }();\n    return matcher;\n}\n\n";
    }
    // Two builders times two argument lists give the four functions that the header declares.
    for (const char* builder : {"AllOf", "AnyOf"}) {
        for (const char* argument :
             {"std::initializer_list<int> indices", "std::initializer_list<engine::ecs::Matcher> matchers"}) {
            // Tells the two argument lists apart by the parameter's name in the text, and so picks
            // which name to pass on.
            const bool indices = std::string(argument).find("indices") != std::string::npos;
            out << "engine::ecs::Matcher " << matcher << "::" << builder << "(" << argument << ") {\n"
                << "    auto built = engine::ecs::Matcher::" << builder << "(" << (indices ? "indices" : "matchers")
                << ");\n    built.SetComponentNames(" << lookup << "::componentNames);\n    return built;\n}\n\n";
        }
    }

    out << "}  // namespace game\n";

    // Events.
    std::ostringstream events;
    events
        << kBanner << "#include \"game/model/" << SnakeCase(ctx) << "_events.h\"\n\n"
        << "#include \"engine/ecs/event_systems_impl.h\"\n#include \"game/model/contexts.h\"\n\nnamespace game {\n\n";
    for (const auto& event : context.events) {
        const std::string e = "events::" + event.name;
        // Reads the member of Contexts whose name ContextsHeader makes from the context's name by
        // the same LowerFirst; Game is reached as contexts.game.
        events << ctx << "Context& " << e << "::Context(Contexts& contexts) { return *contexts." << property
               << "; }\n\n";
        events << "const engine::ecs::Matcher& " << e << "::Watched() { return " << matcher
               << "::" << event.component->name << "(); }\n\n";
        events << "const engine::ecs::Matcher& " << e << "::Listeners() { return " << matcher << "::" << event.listener
               << "(); }\n\n";
        events << "const engine::ecs::ListenerList<" << e << "::Listener>& " << e << "::ListenersOf(Entity& entity) {\n"
               << "    return entity." << Safe(LowerFirst(event.listener)) << "().value;\n}\n\n";
        if (event.passesFields) {
            std::vector<std::string> fields;
            // The arguments follow the order of the component's fields, the same order in which
            // Parameters wrote the listener's method. With two fields of one type, a different
            // order would compile and deliver them swapped.
            for (const auto& field : event.component->fields) fields.push_back("component." + Safe(field.name));
            events << "void " << e << "::Call(Listener& listener, Entity& entity, const Component& component) {\n"
                   << "    listener." << event.method << "(entity, " << Join(fields, ", ") << ");\n}\n\n";
        } else {
            events << "void " << e << "::Call(Listener& listener, Entity& entity) { listener." << event.method
                   << "(entity); }\n\n";
        }
    }
    events << ctx << "EventSystems::" << ctx << "EventSystems(Contexts& contexts) {\n";
    // The order of the model's events becomes the order in which the systems are added.
    for (const auto& event : context.events) events << "    Add<" << event.name << "EventSystem>(contexts);\n";
    events << "}\n\n}  // namespace game\n\n";
    // The one place where each event system is instantiated, matching the extern declarations of
    // the events header. Like those, these lines stand outside namespace game.
    for (const auto& event : context.events) {
        const std::string kind = event.decl.target == Target::Any
                                     ? (event.decl.change == Change::Added ? "AnyAdded" : "AnyRemoved")
                                     : (event.decl.change == Change::Added ? "EntityAdded" : "EntityRemoved");
        events << "template class engine::ecs::" << kind << "EventSystem<game::events::" << event.name << ">;\n";
    }
    return {out.str(), events.str()};
}

// Ties an index to the component it is declared in and the field that gives its key. The pointers
// lead into the schema, which must stay unchanged while they are in use.
struct IndexInfo {
    const IndexDecl* decl;
    const ComponentDecl* component;
    const Field* field;
};

// Gathers the indices of all components, sorted by name, so that the header and the source of the
// contexts treat them in the same order. The names have to differ across all components, because
// each becomes a constant in the one class Contexts.
std::vector<IndexInfo> Indices(const Model& model) {
    std::vector<IndexInfo> indices;
    for (const auto& component : model.schema->components) {
        for (const auto& index : component.indices) {
            const Field* field = nullptr;
            for (const auto& candidate : component.fields) {
                if (candidate.name == index.field) field = &candidate;
            }
            // Stops the generator with the component's place in the schema; without this the null
            // field would be read when its key type is spelled out.
            if (!field) throw std::runtime_error(component.where + ": the index " + index.name + " names no field");
            indices.push_back({&index, &component, field});
        }
    }
    std::sort(indices.begin(), indices.end(),
              [](const IndexInfo& a, const IndexInfo& b) { return a.decl->name < b.decl->name; });
    return indices;
}

// Declares the class that owns the contexts and a second one for lookups by index.
std::string Writer::ContextsHeader() const {
    Needs needs;
    std::ostringstream body;
    const auto indices = Indices(model_);
    body << "// The root of the entity model: it creates and owns the contexts of the game, in alphabetical order, and "
            "sets up\n// their entity indices. The game reaches every context through its shared instance.\n";
    body << "class Contexts {\npublic:\n    Contexts();\n    ~Contexts();\n    Contexts(const Contexts&) = delete;\n"
         << "    Contexts& operator=(const Contexts&) = delete;\n\n"
         << "    // Made on the first read; a failed construction leaves it empty, and the next read tries again.\n"
         << "    static Contexts& sharedInstance();\n"
         << "    static void SetSharedInstance(std::unique_ptr<Contexts> contexts);\n\n";
    for (const auto& context : model_.contexts) {
        // The contexts are only forward declared in this header. That is why the destructor is
        // declared above and defined in the source, where the types are complete and the pointers
        // can delete them.
        body << "    std::unique_ptr<" << context.decl->name << "Context> " << LowerFirst(context.decl->name) << ";\n";
    }
    body << "\n    // A new list of every context, in the order above.\n"
         << "    std::vector<engine::ecs::ContextBase*> allContexts() const;\n"
         << "    void Reset();\n    void InitializeEntityIndices();\n\n";
    for (const auto& index : indices) {
        // The index's name serves as both constant and text. The source registers the index under
        // this constant and fetches it by the same one.
        body << "    static constexpr std::string_view " << index.decl->name << " = \"" << index.decl->name << "\";\n";
    }
    body << "};\n\n// The lookups in the entity indices of the contexts.\nclass ContextsExtensions {\npublic:\n";
    for (const auto& index : indices) {
        const std::string ctx = index.decl->context;
        needs.entities.insert(ctx + "Entity");
        std::string key = TypeOf(index.field->type, *index.component, needs);
        // A key that is an enumeration inside a component can't be forward declared, so the header
        // of the index's context is included to define it. Other keys manage with the needs that
        // TypeOf recorded.
        if (key.find("Component::") != std::string::npos)
            needs.includes.insert("\"game/model/" + SnakeCase(ctx) + ".h\"");
        body << "    static ";
        // A primary index gives one entity per key, so its lookup returns a pointer; any other
        // gives a span over the entities with that key.
        if (index.decl->primary) {
            body << ctx << "Entity* GetEntityWith" << index.decl->name << "(" << ctx << "Context& context, " << key
                 << " " << index.field->name << ");\n";
        } else {
            body << "std::span<" << ctx << "Entity* const> GetEntitiesWith" << index.decl->name << "(" << ctx
                 << "Context& context, " << key << " " << index.field->name << ");\n";
        }
    }
    body << "};\n";
    std::ostringstream out;
    out << kBanner << "#pragma once\n\n#include <memory>\n#include <span>\n#include <string_view>\n#include <vector>\n";
    for (const auto& include : needs.includes) {
        if (include[0] == '<') out << "#include " << include << "\n";
    }
    out << "\n#include \"engine/ecs/ref.h\"\n";
    if (needs.math) out << "#include \"engine/math/math.h\"\n";
    for (const auto& include : needs.includes) {
        if (include[0] == '"') out << "#include " << include << "\n";
    }
    out << "\nnamespace engine::ecs {\nclass ContextBase;\n}\n"
        << ForwardDeclarations(needs) << "\nnamespace game {\n\n"
        << "using engine::ecs::Ref;\n\n";
    for (const auto& context : model_.contexts) out << "class " << context.decl->name << "Context;\n";
    for (const auto& name : needs.entities) out << "class " << name << ";\n";
    out << "\n" << body.str() << "\n}  // namespace game\n";
    return out.str();
}

// Includes the headers of all contexts, since it constructs and destroys them, and defines what
// ContextsHeader declares.
std::string Writer::ContextsSource() const {
    Needs needs;
    std::ostringstream out;
    out << kBanner
        << "#include \"game/model/contexts.h\"\n\n#include <utility>\n\n#include \"engine/ecs/entity_index.h\"\n";
    for (const auto& context : model_.contexts)
        out << "#include \"game/model/" << SnakeCase(context.decl->name) << ".h\"\n";
    out << "\nnamespace game {\n\nnamespace {\n\nstd::unique_ptr<Contexts>& Shared() {\n"
        << "    static std::unique_ptr<Contexts> shared;\n    return shared;\n}\n\n}  // namespace\n\n";
    out << "Contexts::Contexts()\n";
    // Writes the constructor's initializers: the first line starts with the colon, all but the
    // last end with a comma, and the last opens the body. The model must hold at least one context
    // for that body to be opened. The order is that of the declared members.
    for (std::size_t i = 0; i < model_.contexts.size(); ++i) {
        const std::string ctx = model_.contexts[i].decl->name;
        out << (i ? "      " : "    : ") << LowerFirst(ctx) << "(std::make_unique<" << ctx << "Context>())"
            << (i + 1 < model_.contexts.size() ? ",\n" : " {\n");
    }
    // Comes in the constructor's body, when all contexts exist, because an index is added to its
    // context and reads one of its groups.
    out << "    InitializeEntityIndices();\n}\n\nContexts::~Contexts() = default;\n\n";
    out << "Contexts& Contexts::sharedInstance() {\n    auto& shared = Shared();\n"
        << "    if (!shared) shared = std::make_unique<Contexts>();\n    return *shared;\n}\n\n"
        << "void Contexts::SetSharedInstance(std::unique_ptr<Contexts> contexts) { Shared() = std::move(contexts); "
           "}\n\n";
    out << "std::vector<engine::ecs::ContextBase*> Contexts::allContexts() const {\n    return {";
    for (std::size_t i = 0; i < model_.contexts.size(); ++i) {
        out << (i ? ", " : "") << LowerFirst(model_.contexts[i].decl->name) << ".get()";
    }
    out << "};\n}\n\nvoid Contexts::Reset() {\n    for (auto* context : allContexts()) context->Reset();\n}\n\n";
    const auto indices = Indices(model_);
    out << "void Contexts::InitializeEntityIndices() {\n";
    // Registers each index on the group of entities that have its component. The lambda receives
    // the component as its base type and casts it to the declared one to read the key.
    for (const auto& index : indices) {
        const std::string ctx = index.decl->context;
        const std::string key = TypeOf(index.field->type, *index.component, needs);
        const std::string kind = index.decl->primary ? "PrimaryEntityIndex" : "EntityIndex";
        const std::string member = LowerFirst(ctx);
        out << "    " << member << "->AddEntityIndex(std::make_unique<engine::ecs::" << kind << "<" << ctx << "Entity, "
            << key << ">>(\n        std::string(" << index.decl->name << "), " << member << "->GetSharedGroup(" << ctx
            << "Matcher::" << index.component->name << "()),\n        [](" << ctx
            << "Entity&, engine::ecs::Component& component) {\n            return static_cast<" << index.component->name
            << "Component&>(component)." << index.field->name << ";\n        }));\n";
    }
    out << "}\n\n";
    for (const auto& index : indices) {
        const std::string ctx = index.decl->context;
        const std::string key = TypeOf(index.field->type, *index.component, needs);
        const std::string kind = index.decl->primary ? "PrimaryEntityIndex" : "EntityIndex";
        // The cast is unchecked: kind, entity and key type must be exactly those the index was
        // registered with. Both loops derive them from the same declaration, so a change to one
        // needs the same change in the other.
        const std::string cast = "static_cast<engine::ecs::" + kind + "<" + ctx + "Entity, " + key +
                                 ">&>(context.GetEntityIndex(Contexts::" + index.decl->name + "))";
        if (index.decl->primary) {
            out << ctx << "Entity* ContextsExtensions::GetEntityWith" << index.decl->name << "(" << ctx
                << "Context& context, " << key << " " << index.field->name << ") {\n    return " << cast
                << ".GetEntity(" << index.field->name << ");\n}\n\n";
        } else {
            out << "std::span<" << ctx << "Entity* const> ContextsExtensions::GetEntitiesWith" << index.decl->name
                << "(" << ctx << "Context& context, " << key << " " << index.field->name << ") {\n    return " << cast
                << ".GetEntities(" << index.field->name << ");\n}\n\n";
        }
    }
    out << "}  // namespace game\n";
    return out.str();
}

// Writes a concept per shared component, so that a template can accept the entities of whichever
// contexts hold it.
std::string Writer::InterfacesHeader() const {
    std::ostringstream out;
    out << kBanner << "#pragma once\n\n#include <concepts>\n\nnamespace game {\n\n"
        << "// One capability per component that several contexts hold: code that serves the entities of several "
           "contexts\n// alike is written against these.\n\n";
    std::vector<const ComponentDecl*> shared;
    // Flags are kept here, unlike in SharedDataComponents, because a flag has accessors to require
    // even though it has no fields.
    for (const auto& component : model_.schema->components) {
        if (model_.Shared(component)) shared.push_back(&component);
    }
    std::sort(shared.begin(), shared.end(), [](auto* a, auto* b) { return a->name < b->name; });
    for (const auto* component : shared) {
        const std::string x = component->name;
        const std::string lower = Safe(LowerFirst(x));
        out << "template <class E>\nconcept I" << x << "Entity = requires(E& entity) {\n";
        if (component->flag()) {
            out << "    { entity.is" << x << "() } -> std::same_as<bool>;\n    entity.is" << x << "(true);\n";
        } else {
            // Add and Replace are required by taking their address, which checks that they exist
            // without spelling their parameters. This works because a schema component has one
            // overload of each; the listener components, which have two of Add, are not in this
            // list.
            out << "    entity." << lower << "();\n    { entity.has" << x << "() } -> std::same_as<bool>;\n"
                << "    &E::Add" << x << ";\n    &E::Replace" << x << ";\n    entity.Remove" << x << "();\n";
        }
        out << "};\n\n";
    }
    out << "}  // namespace game\n";
    return out.str();
}

// An enumeration with a name table: one of the game's, or one declared inside a component.
struct Enumeration {
    std::string cpp;     // CardType, ChestSerialized::State, AdsResultComponent::Type
    std::string header;  // where it is defined
    std::vector<std::string> members;
    bool nested = false;   // inside a record, so it cannot be declared on its own
    bool foreign = false;  // another library's: the game names it, that library describes it
};

// Lists the enumerations that get a name table, from two sources: declared types with members, and
// the enumerations inside components. Sorting by C++ name keeps the generated text steady and
// gives header and source the same order.
std::vector<Enumeration> Enumerations(const Model& model) {
    std::vector<Enumeration> enumerations;
    for (const auto& [name, type] : model.schema->types) {
        // Leaves out the types that are no enumerations and the enumerations whose members the
        // schema does not list; FieldExpression shows the latter through their type description.
        if (type.members.empty()) continue;
        const std::string cpp = type.foreign ? type.cpp : GameEnumName(type);
        // The fourth value marks what can't be declared on its own: another library's enumeration,
        // or one whose name has a qualifier, such as ChestSerialized::State. For these the header
        // that defines them is included instead.
        enumerations.push_back(
            {cpp, type.definedIn, type.members, type.foreign || cpp.find("::") != std::string::npos, type.foreign});
    }
    for (const auto& component : model.schema->components) {
        if (component.enums.empty()) continue;
        // Its header is that of any context that holds it; the first in alphabetical order.
        const std::string context = *std::min_element(component.contexts.begin(), component.contexts.end());
        for (const auto& nested : component.enums) {
            std::vector<std::string> members;
            // The numbers are dropped: the generated tables write the member itself, so the
            // compiler supplies its value.
            for (const auto& value : nested.values) members.push_back(value.first);
            enumerations.push_back({component.name + "Component::" + nested.name,
                                    "game/model/" + SnakeCase(context) + ".h", members, true});
        }
    }
    std::sort(enumerations.begin(), enumerations.end(),
              [](const Enumeration& a, const Enumeration& b) { return a.cpp < b.cpp; });
    return enumerations;
}

// The display name of a type, as content and reports write it: dots between the names of nested types.
std::string DisplayName(std::string cpp) {
    // Replaces one double colon per round until none is left, so AdsResultComponent::Type becomes
    // AdsResultComponent.Type. The loop ends because the dot put in holds no colon.
    for (std::size_t at; (at = cpp.find("::")) != std::string::npos;) cpp.replace(at, 2, ".");
    return cpp;
}

// The name of an enumeration's table in the generated source.
std::string TableName(const std::string& cpp) {
    // Makes an identifier from a qualified name: AdsResultComponent::Type gives
    // kAdsResultComponent_TypeNames. Keeping the outer name in it separates the tables of two
    // components that both have a Type.
    std::string table = "k" + DisplayName(cpp) + "Names";
    std::replace(table.begin(), table.end(), '.', '_');
    return table;
}

std::string Writer::EnumerationsHeader() const {
    std::ostringstream out;
    out << kBanner << "#pragma once\n\n#include <optional>\n#include <span>\n#include <string_view>\n\n";
    std::set<std::string> includes;
    for (const auto& enumeration : Enumerations(model_)) {
        // A header under game/model/ marks an enumeration declared inside a component. Those have
        // their functions declared beside the component, so this header need not include the large
        // context headers.
        if (enumeration.nested && !enumeration.header.starts_with("game/model/")) includes.insert(enumeration.header);
    }
    for (const auto& include : includes) out << "#include \"" << include << "\"\n";
    out << "\nnamespace engine {\nclass TypeRegistry;\ntemplate <class T>\nclass TypeBuilder;\n}\n\nnamespace game "
           "{\n\n";
    for (const auto& enumeration : Enumerations(model_)) {
        // Opaque declarations with int beneath, enough for the function declarations below and in
        // agreement with those of ForwardDeclarations.
        if (!enumeration.nested) out << "enum class " << enumeration.cpp << " : int;\n";
    }
    out << "\n// The name tables of the game's enumerations, for content, saved values, logs and reports. ToString "
           "gives "
           "a\n// member's name, empty for a value that has none; EnumFromName the member of a name, exactly as "
           "written.\n// The enumerations declared inside components have theirs beside the component; another "
           "library's "
           "enumerations\n// have the name functions here and their descriptions in their library.\n"
        << "template <class E>\nstd::optional<E> EnumFromName(std::string_view name);\n"
        << "// Every member of one of these enumerations, in declaration order: a loop over the kinds of a thing "
           "takes its bounds\n// from here, so that a new member needs no other change.\n"
        << "template <class E>\nstd::span<const E> EnumMembers();\n\n";
    for (const auto& enumeration : Enumerations(model_)) {
        // Component enumerations are passed over here, which also means that they have no
        // EnumMembers; the source makes the same exception.
        if (enumeration.header.starts_with("game/model/")) continue;
        const std::string& cpp = enumeration.cpp;
        out << "std::string_view ToString(" << cpp << " value);\ntemplate <>\nstd::optional<" << cpp
            << "> EnumFromName<" << cpp << ">(std::string_view name);\ntemplate <>\nstd::span<const " << cpp
            << "> EnumMembers<" << cpp << ">();\n";
        // Another library's enumeration gets the name functions but no Describe, because its
        // library describes it.
        if (!enumeration.foreign) out << "void Describe(engine::TypeBuilder<" << cpp << ">& type);\n";
        out << "\n";
    }
    out << "// Describes every enumeration of the entity model, those inside components included.\n"
        << "void RegisterModelEnumerations(engine::TypeRegistry& types);\n\n}  // namespace game\n";
    return out.str();
}

std::string Writer::EnumerationsSource() const {
    const auto enumerations = Enumerations(model_);
    std::set<std::string> includes;
    // All the defining headers are needed here, those of component enumerations too, since the
    // tables name the members and an opaque declaration does not provide them.
    for (const auto& enumeration : enumerations) includes.insert(enumeration.header);
    std::ostringstream out;
    out << kBanner
        << "#include \"game/model/enumerations.h\"\n\n#include <algorithm>\n#include <array>\n#include <utility>\n\n"
        << "#include \"engine/types/type_registry.h\"\n";
    for (const auto& include : includes) out << "#include \"" << include << "\"\n";
    // A linear search for the exact name, shared by all the tables. It gives an empty optional
    // when no entry matches.
    out << "\nnamespace game {\n\nnamespace {\n\ntemplate <class E, std::size_t N>\n"
        << "std::optional<E> Find(const std::array<std::pair<std::string_view, E>, N>& table, std::string_view name) "
           "{\n"
        << "    auto found = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == "
           "name; });\n"
        << "    if (found == table.end()) return std::nullopt;\n    return found->second;\n}\n\n";
    for (const auto& enumeration : enumerations) {
        const std::string& cpp = enumeration.cpp;
        // One table per enumeration, read by ToString, EnumFromName and Describe, so the three
        // agree on the names. The doubled braces open the array and the plain array inside it.
        out << "constexpr std::array<std::pair<std::string_view, " << cpp << ">, " << enumeration.members.size() << "> "
            << TableName(cpp) << "{{\n";
        for (const auto& member : enumeration.members)
            out << "    {\"" << member << "\", " << cpp << "::" << member << "},\n";
        out << "}};\n\n";
    }
    out << "}  // namespace\n\n";
    for (const auto& enumeration : enumerations) {
        const std::string& cpp = enumeration.cpp;
        const std::string table = TableName(cpp);
        // Searches by value. If two members share a number, the one listed first gives the name
        // for both, while EnumFromName still accepts either name.
        out << "std::string_view ToString(" << cpp << " value) {\n    for (const auto& [name, member] : " << table
            << ") {\n        if (member == value) return name;\n    }\n    return {};\n}\n\n";
        out << "template <>\nstd::optional<" << cpp << "> EnumFromName<" << cpp << ">(std::string_view name) {\n"
            << "    return Find(" << table << ", name);\n}\n\n";
        if (!enumeration.header.starts_with("game/model/")) {
            std::vector<std::string> members;
            for (const auto& member : enumeration.members) members.push_back(cpp + "::" + member);
            // The array is static so that the returned span points to storage that outlives the
            // call.
            out << "template <>\nstd::span<const " << cpp << "> EnumMembers<" << cpp << ">() {\n"
                << "    static constexpr std::array<" << cpp << ", " << members.size() << "> members{"
                << Join(members, ", ") << "};\n    return members;\n}\n\n";
        }
        if (enumeration.foreign) continue;
        out << "void Describe(engine::TypeBuilder<" << cpp << ">& type) {\n    type.Name(\"" << DisplayName(cpp)
            << "\");\n";
        // The name alone decides: an enumeration whose C++ name ends in Flags is described as a
        // set of flags.
        if (cpp.ends_with("Flags")) out << "    type.Flags();\n";
        out << "    for (const auto& [name, member] : " << table << ") type.Value(std::string(name), member);\n}\n\n";
    }
    out << "void RegisterModelEnumerations(engine::TypeRegistry& types) {\n";
    // Skips the foreign enumerations, for which no Describe was generated above.
    for (const auto& enumeration : enumerations) {
        if (!enumeration.foreign) out << "    types.Add<" << enumeration.cpp << ">();\n";
    }
    out << "}\n\n}  // namespace game\n";
    return out.str();
}

// Forward declares the entity classes, since its functions take them by reference, so a tool can
// include it without the context headers.
std::string Writer::EntityFieldsHeader() const {
    std::ostringstream out;
    out << kBanner
        << "#pragma once\n\n#include <string_view>\n#include <vector>\n\n#include \"engine/ecs/entity_fields.h\"\n\n"
        << "namespace engine::ecs {\nclass ContextBase;\n}\n\nnamespace game {\n\n";
    for (const auto& context : model_.contexts) out << "class " << context.decl->name << "Entity;\n";
    out << "\n// The plain fields of the component at an index of an entity, one function per context.\n";
    for (const auto& context : model_.contexts) {
        const std::string ctx = context.decl->name;
        out << "engine::ecs::FieldRecord " << ctx << "ComponentFields(const " << ctx << "Entity& entity, int index);\n";
    }
    out << "\n// The live entities of one of the game's contexts, each as its components' plain fields, for "
           "development "
           "tools; with\n// a component name, only those that have it. Throws std::out_of_range for a component that "
           "the "
           "context lacks.\n"
        << "std::vector<engine::ecs::EntityFields> LiveEntityFields(engine::ecs::ContextBase& context, "
           "std::string_view component = {});\n\n}  // namespace game\n";
    return out.str();
}

// Finds the concrete context behind the base reference by its name, since the caller has only a
// ContextBase.
std::string Writer::EntityFieldsSource() const {
    std::ostringstream out;
    out << kBanner << "#include \"game/model/entity_fields.h\"\n\n#include <stdexcept>\n#include <string>\n\n";
    for (const auto& context : model_.contexts)
        out << "#include \"game/model/" << SnakeCase(context.decl->name) << ".h\"\n";
    out << "\nnamespace game {\n\nstd::vector<engine::ecs::EntityFields> LiveEntityFields(engine::ecs::ContextBase& "
           "context, "
           "std::string_view component) {\n    const std::string& name = context.ToString();\n";
    for (const auto& context : model_.contexts) {
        const std::string ctx = context.decl->name;
        // The comparison comes before the cast because the cast itself is unchecked. The context's
        // name must thus be the one its generated constructor was given. The context's own
        // ComponentFields function goes along to read the components.
        out << "    if (name == \"" << ctx << "\") {\n        return engine::ecs::LiveEntityFields(static_cast<" << ctx
            << "Context&>(context), component, &" << ctx << "ComponentFields);\n    }\n";
    }
    out << "    throw std::out_of_range(name + \" is not a context of the game\");\n}\n\n}  // namespace game\n";
    return out.str();
}

// Declares the component structs without defining them; a reference parameter asks for no more,
// and the header stays independent of the contexts.
std::string Writer::SharedFieldsHeader() const {
    std::ostringstream out;
    out << kBanner << "#pragma once\n\n#include \"engine/ecs/entity_fields.h\"\n\nnamespace game {\n\n";
    const auto shared = SharedDataComponents();
    for (const auto* component : shared) out << "struct " << component->name << "Component;\n";
    out << "\n// The plain fields of each data component that several contexts hold, written once for all of "
           "them.\n";
    for (const auto* component : shared) {
        out << "engine::ecs::FieldRecord FieldsOf(const " << component->name << "Component& component);\n";
    }
    out << "\n}  // namespace game\n";
    return out.str();
}

// Writes the functions before the includes, because writing them settles whether the type builder
// is needed and which context headers define the components.
std::string Writer::SharedFieldsSource() const {
    const auto shared = SharedDataComponents();
    bool describes = false;
    std::ostringstream functions;
    std::set<std::string> includes;
    for (const auto* component : shared) {
        functions << FieldsOf(*component, describes);
        // A shared component is defined in the header of each context that holds it; the first in alphabetical order.
        const std::string context = *std::min_element(component->contexts.begin(), component->contexts.end());
        includes.insert("game/model/" + SnakeCase(context) + ".h");
    }
    std::ostringstream out;
    out << kBanner << "#include \"game/model/shared_component_fields.h\"\n\n";
    if (describes) out << "#include \"engine/types/type_builder.h\"\n";
    out << "#include \"game/model/enumerations.h\"\n";
    for (const auto& include : includes) out << "#include \"" << include << "\"\n";
    out << "\nnamespace game {\n\n" << functions.str() << "}  // namespace game\n";
    return out.str();
}

// Returns true when it wrote the file. A file that already has this text is left alone, so its
// time stamp stays and a build does not compile again what depends on it.
bool WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
    {
        // Read in binary, as the file is written, so that line endings are compared as they are.
        // The block closes the file before the rename below, which on Windows could fail while it
        // is open. A file that can't be opened counts as changed.
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream existing;
            existing << in.rdbuf();
            if (existing.str() == text) return false;
        }
    }
    std::filesystem::create_directories(path.parent_path());
    // Written beside the target, so that the rename stays within one file system and replaces the
    // old file in a single step; a reader does not meet a half-written text under the final name.
    const auto temporary = path.string() + ".new";
    {
        // The block ends before the rename, so the stream is flushed and closed by then.
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, path);
    return true;
}

}  // namespace

// Returns the names of the files that were changed, relative to the folder; an empty list means
// all were up to date. The texts are all made before the first is written, so a generation error
// changes nothing, while an error in writing leaves the files already replaced in place.
std::vector<std::string> WriteModel(const Model& model, const std::string& folder) {
    Writer writer(model);
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& context : model.contexts) {
        const std::string base = SnakeCase(context.decl->name);
        // The base name has to match the includes that the writers put into the generated text:
        // they too form it with SnakeCase, and add _events for the event systems.
        files.emplace_back(base + ".h", writer.Header(context));
        files.emplace_back(base + "_events.h", writer.EventsHeader(context));
        auto [accessors, events] = writer.Source(context);
        files.emplace_back(base + ".cpp", std::move(accessors));
        files.emplace_back(base + "_events.cpp", std::move(events));
    }
    files.emplace_back("contexts.h", writer.ContextsHeader());
    files.emplace_back("contexts.cpp", writer.ContextsSource());
    files.emplace_back("entity_interfaces.h", writer.InterfacesHeader());
    files.emplace_back("enumerations.h", writer.EnumerationsHeader());
    files.emplace_back("enumerations.cpp", writer.EnumerationsSource());
    files.emplace_back("entity_fields.h", writer.EntityFieldsHeader());
    files.emplace_back("entity_fields.cpp", writer.EntityFieldsSource());
    files.emplace_back("shared_component_fields.h", writer.SharedFieldsHeader());
    files.emplace_back("shared_component_fields.cpp", writer.SharedFieldsSource());
    std::vector<std::string> written;
    // Files are written in the order they were listed, and the returned names follow that order.
    for (const auto& [name, text] : files) {
        if (WriteIfChanged(std::filesystem::path(folder) / name, text)) written.push_back(name);
    }
    return written;
}

}  // namespace modelgen
