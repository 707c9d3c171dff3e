#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace modelgen {

// How a component holds a type that the schema names.
enum class Holding { Builtin, Enum, Value, Asset, Shared, Handle };

struct TypeDecl {
    std::string name;    // as the schema writes it
    std::string cpp;     // the type it stands for, inside namespace game unless qualified
    std::string header;  // included by the context headers that use it (value records)
    Holding holding = Holding::Builtin;
    std::string where;  // file and line, for messages
    // An enumeration of the game: its members as its header declares them, for the name tables.
    std::vector<std::string> members;
    std::string definedIn;  // its header
    bool foreign = false;   // another library's, which describes it itself
};

struct Field {
    std::string name;
    std::string type;  // as written: int, list<CardType>, CarEntity ...
};

// A constant of the component class: no field, and no accessor passes it.
struct Constant {
    std::string name;
    std::string type;   // int, long, float, double or bool
    std::string value;  // as written
};

struct NestedEnum {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
};

enum class Target { Self, Any };
enum class Change { Added, Removed };

struct EventDecl {
    Target target = Target::Self;
    Change change = Change::Added;
    int priority = 0;
    std::vector<std::string> only;  // contexts the event is limited to; empty for every context of the component
};

struct IndexDecl {
    std::string name;
    std::string field;
    bool primary = false;
    std::string context;
};

struct ComponentDecl {
    std::string name;
    std::string comment;
    bool unique = false;
    std::vector<std::string> contexts;
    std::vector<Field> fields;
    std::vector<NestedEnum> enums;
    std::vector<Constant> constants;
    std::vector<EventDecl> events;
    std::vector<IndexDecl> indices;
    std::string where;
    bool flag() const { return fields.empty(); }
};

enum class IndexOrder { NoCase, Ordinal };
enum class EventOrder { ByName, ByIndex };

struct ContextDecl {
    std::string name;
    std::string group;
    IndexOrder indexOrder = IndexOrder::NoCase;
    EventOrder eventOrder = EventOrder::ByName;
    std::string where;
};

struct Schema {
    std::vector<ContextDecl> contexts;
    std::vector<ComponentDecl> components;
    std::map<std::string, TypeDecl> types;
};

// Reads every *.model file below `folder`, in path order, and the members of the game's enumerations from their
// headers below `sources` (the repository, two folders above the schema unless given). Throws std::runtime_error with
// file and line on a mistake.
Schema ReadSchema(const std::filesystem::path& folder, const std::filesystem::path& sources = {});

// The namespace-free name of an enumeration of the game (CardType, ChestSerialized::State), or empty when it lives
// in another namespace.
std::string GameEnumName(const TypeDecl& type);

}  // namespace modelgen
