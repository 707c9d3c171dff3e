/*
 * Parses the schema's line-based text into declarations and completes the enumerations from the
 * C++ headers that define them. ReadSchema gives every file its own Reader, and all readers append
 * to one Schema. A line at the margin starts a declaration, and an indented line adds to the
 * component still open in the same file. Headers are opened only after every schema file is read.
 * Field types and context names that a component mentions are left for BuildModel to resolve,
 * since a later file may declare them.
 */
#include "tools/modelgen/schema.h"

#include "tools/modelgen/model.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

namespace modelgen {

namespace {

// Splits at any whitespace, so a type written with a space, such as map<int, bool>, falls into two
// words, and the colon of a component line must stand alone.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

bool IsName(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isalpha(c); });
}

// Lives for one file: line numbers start again, and current starts as null, so that an indented
// line at the top of a file cannot extend a component of the file before.
struct Reader {
    Schema& schema;
    std::string file;
    int line = 0;
    ComponentDecl* current = nullptr;

    [[noreturn]] void Fail(const std::string& message) const {
        throw std::runtime_error(file + ":" + std::to_string(line) + ": " + message);
    }
    // Declarations keep this text, because BuildModel reports mistakes when the reader is gone.
    std::string Where() const { return file + ":" + std::to_string(line); }

    void Read(const std::string& raw) {
        ++line;
        const bool indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
        std::string text = raw;
        std::string comment;
        // The first # ends the declaration wherever it stands, so no value can contain one.
        if (auto hash = text.find('#'); hash != std::string::npos) {
            comment = text.substr(hash + 1);
            text.resize(hash);
            comment.erase(0, comment.find_first_not_of(' '));
            while (!comment.empty() && std::isspace(static_cast<unsigned char>(comment.back()))) comment.pop_back();
        }
        auto words = Words(text);
        // Blank lines and pure comments return before current is touched, so they may stand
        // between the lines of a component.
        if (words.empty()) return;
        if (indented) {
            if (!current) Fail("an indented line belongs under a component");
            ReadComponentLine(words);
            return;
        }
        // Any declaration at the margin closes the open component, so lines indented under a
        // context or a type are refused.
        current = nullptr;
        const std::string& head = words[0];
        if (head == "context") {
            ReadContext(words);
        } else if (head == "component") {
            ReadComponent(words, comment);
        } else if (head == "enum" || head == "value" || head == "asset" || head == "shared" || head == "handle") {
            ReadType(words);
        } else {
            Fail("unknown line '" + head + "': expected context, component, enum, value, asset, shared or handle");
        }
    }

    void ReadContext(const std::vector<std::string>& words) {
        // context Name group folder [order ordinal|nocase] [events by-name|by-index]
        if (words.size() < 4 || words[2] != "group" || !IsName(words[1])) {
            Fail("expected 'context Name group folder [order ordinal] [events by-index]'");
        }
        ContextDecl context{words[1], words[3], IndexOrder::NoCase, EventOrder::ByName, Where()};
        for (std::size_t i = 4; i < words.size(); i += 2) {
            if (i + 1 >= words.size()) Fail("option '" + words[i] + "' needs a value");
            if (words[i] == "order" && words[i + 1] == "ordinal") {
                context.indexOrder = IndexOrder::Ordinal;
            } else if (words[i] == "order" && words[i + 1] == "nocase") {
                context.indexOrder = IndexOrder::NoCase;
            } else if (words[i] == "events" && words[i + 1] == "by-index") {
                context.eventOrder = EventOrder::ByIndex;
            } else if (words[i] == "events" && words[i + 1] == "by-name") {
                context.eventOrder = EventOrder::ByName;
            } else {
                Fail("unknown context option '" + words[i] + " " + words[i + 1] + "'");
            }
        }
        for (const auto& existing : schema.contexts) {
            if (existing.name == context.name) Fail("context " + context.name + " is declared twice");
        }
        schema.contexts.push_back(context);
    }

    void ReadType(const std::vector<std::string>& words) {
        // kind Name [C++ type] [header.h]
        if (words.size() < 2 || words.size() > 4) Fail("expected '" + words[0] + " Name [C++ type] [header]'");
        TypeDecl type;
        type.name = words[1];
        type.cpp = words[1];
        type.where = Where();
        // A slash marks the header, so the two optional words may come in either order: enum Suit
        // cards::Suit cards/suit.h sets both, and a header without a folder would be taken for the
        // C++ type.
        for (std::size_t i = 2; i < words.size(); ++i) {
            if (words[i].find('/') != std::string::npos) {
                type.header = words[i];
            } else {
                type.cpp = words[i];
            }
        }
        const std::string& kind = words[0];
        type.holding = kind == "enum"     ? Holding::Enum
                       : kind == "value"  ? Holding::Value
                       : kind == "asset"  ? Holding::Asset
                       : kind == "shared" ? Holding::Shared
                                          : Holding::Handle;
        if (type.holding == Holding::Value && type.header.empty()) Fail("a value type needs its header");
        // emplace leaves an existing entry alone and reports false. All kinds share one map, so an
        // enum and a value cannot have the same name.
        if (!schema.types.emplace(type.name, type).second) Fail("type " + type.name + " is declared twice");
    }

    void ReadComponent(const std::vector<std::string>& words, const std::string& comment) {
        // component Name [unique] : Context ...
        auto colon = std::find(words.begin(), words.end(), ":");
        if (words.size() < 4 || colon == words.end() || colon + 1 == words.end()) {
            Fail("expected 'component Name [unique] : Context ...'");
        }
        ComponentDecl component;
        component.name = words[1];
        component.comment = comment;
        component.where = Where();
        // Must come before the option loop. In a line such as 'component : Game Menu' the colon is
        // the second word, and a loop that starts at the third would never meet it and would run
        // off the end of the words.
        if (!IsName(component.name)) Fail("a component name has letters only");
        for (auto it = words.begin() + 2; it != colon; ++it) {
            if (*it == "unique") {
                component.unique = true;
            } else {
                Fail("unknown component option '" + *it + "'");
            }
        }
        component.contexts.assign(colon + 1, words.end());
        if (component.comment.empty()) Fail("component " + component.name + " needs a comment after '#'");
        for (const auto& existing : schema.components) {
            if (existing.name == component.name) {
                Fail("component " + component.name + " is already declared at " + existing.where);
            }
        }
        schema.components.push_back(component);
        // Points at the stored copy, not the local one. The next line at the margin clears it
        // before another component is appended, which could move the elements.
        current = &schema.components.back();
    }

    void ReadComponentLine(const std::vector<std::string>& words) {
        const std::string& head = words[0];
        // Tested first because every other form has at least three words; that is what lets a
        // field bear the name of a keyword.
        if (words.size() == 2) {
            // field type (a field may be called event, enum or index)
            for (const auto& field : current->fields) {
                if (field.name == head) Fail("field " + head + " is declared twice");
            }
            current->fields.push_back({head, words[1]});
        } else if (head == "event") {
            // event self|any added|removed [priority N] [only Context ...]
            if (words.size() < 3) Fail("expected 'event self|any added|removed [priority N] [only Context ...]'");
            EventDecl event;
            if (words[1] == "self") {
                event.target = Target::Self;
            } else if (words[1] == "any") {
                event.target = Target::Any;
            } else {
                Fail("an event's target is self or any");
            }
            if (words[2] == "added") {
                event.change = Change::Added;
            } else if (words[2] == "removed") {
                event.change = Change::Removed;
            } else {
                Fail("an event is added or removed");
            }
            // The word only takes everything after it, so a priority has to precede it: event any
            // removed priority 2 only Game Menu.
            for (std::size_t i = 3; i < words.size(); ++i) {
                if (words[i] == "priority" && i + 1 < words.size()) {
                    event.priority = std::stoi(words[++i]);
                } else if (words[i] == "only") {
                    event.only.assign(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
                    break;
                } else {
                    Fail("unknown event option '" + words[i] + "'");
                }
            }
            current->events.push_back(event);
        } else if (head == "enum") {
            // enum Name A B C   or   enum Name A=0 B=2
            if (words.size() < 3) Fail("expected 'enum Name Value ...'");
            NestedEnum nested{words[1], {}};
            // Counts as C++ does: Idle Run=5 Stop gives 0, 5 and 6, because an explicit value also
            // resets the counter for the names after it.
            int next = 0;
            for (std::size_t i = 2; i < words.size(); ++i) {
                std::string value = words[i];
                if (auto equals = value.find('='); equals != std::string::npos) {
                    next = std::stoi(value.substr(equals + 1));
                    value.resize(equals);
                }
                nested.values.emplace_back(value, next++);
            }
            current->enums.push_back(nested);
        } else if (head == "const") {
            // const Name type value
            static const std::set<std::string> kinds = {"int", "long", "float", "double", "bool"};
            if (words.size() != 4 || !kinds.count(words[2])) {
                Fail("expected 'const Name int|long|float|double|bool value'");
            }
            current->constants.push_back({words[1], words[2], words[3]});
        } else if (head == "index") {
            // index Name field [primary] [in Context]
            if (words.size() < 3) Fail("expected 'index Name field [primary] [in Context]'");
            IndexDecl index{words[1], words[2], false, {}};
            for (std::size_t i = 3; i < words.size(); ++i) {
                if (words[i] == "primary") {
                    index.primary = true;
                } else if (words[i] == "in" && i + 1 < words.size()) {
                    index.context = words[++i];
                } else {
                    Fail("unknown index option '" + words[i] + "'");
                }
            }
            // The context can be left out only when the component has exactly one; the reader does
            // not choose among several.
            if (index.context.empty()) {
                if (current->contexts.size() != 1) Fail("say which context holds the index: 'in Context'");
                index.context = current->contexts.front();
            }
            current->indices.push_back(index);
        } else {
            Fail("expected 'field type' (a type has no spaces: list<CardType>)");
        }
    }
};

// The member names of `enum class Leaf` in a header's text, in declaration order.
std::vector<std::string> EnumMembers(std::string text, const std::string& leaf) {
    // Drop comments first, so that a comma or brace in one cannot mislead the scan.
    for (std::size_t at = 0; (at = text.find("//", at)) != std::string::npos;) {
        // The line break stays, and the search resumes at the same position because the text has
        // closed up. On a last line without a break the count exceeds what is left, and erase
        // stops at the end.
        text.erase(at, text.find('\n', at) - at);
    }
    for (std::size_t at = 0; (at = text.find("/*", at)) != std::string::npos;) {
        text.erase(at, text.find("*/", at) + 2 - at);
    }
    const std::string opening = "enum class " + leaf;
    for (std::size_t at = 0; (at = text.find(opening, at)) != std::string::npos; at += opening.size()) {
        const std::size_t after = at + opening.size();
        // A search for Card also hits enum class CardType, so the name must end here.
        if (after < text.size() && (std::isalnum(static_cast<unsigned char>(text[after])) || text[after] == '_')) {
            continue;
        }
        // Whichever comes first decides: a brace opens the members, even after an underlying type
        // such as : int, while a semicolon ends a declaration without them.
        const std::size_t open = text.find_first_of("{;", after);
        if (open == std::string::npos || text[open] == ';') continue;  // an opaque declaration
        const std::size_t close = text.find('}', open);
        std::vector<std::string> members;
        std::istringstream body(text.substr(open + 1, close - open - 1));
        for (std::string item; std::getline(body, item, ',');) {
            // Run = 5 is cut to Run; without an equals sign find gives npos and the item stays
            // whole.
            item = item.substr(0, item.find('='));
            auto words = Words(item);
            // A comma after the last member leaves an item of whitespace, which is dropped here.
            if (!words.empty()) members.push_back(words.front());
        }
        return members;
    }
    return {};
}

}  // namespace

// Decides by spelling alone: game::CardType loses its first six characters, CardType stays,
// ChestSerialized::State stays because its first part begins with a capital, and lib::Mode gives
// an empty string. ReadSchema treats the empty result as an enumeration of another library.
std::string GameEnumName(const TypeDecl& type) {
    if (type.cpp.starts_with("game::")) return type.cpp.substr(6);
    if (type.cpp.find("::") == std::string::npos) return type.cpp;
    // A type nested in a record of the game is named through the record, which lives in namespace game.
    const std::string space = type.cpp.substr(0, type.cpp.find("::"));
    return std::isupper(static_cast<unsigned char>(space[0])) ? type.cpp : "";
}

Schema ReadSchema(const std::filesystem::path& folder, const std::filesystem::path& sources) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".model") files.push_back(entry.path());
    }
    // Directory iteration has no fixed order. Sorting keeps the order of the components, and with
    // it the result, the same from run to run.
    std::sort(files.begin(), files.end());
    Schema schema;
    schema.components.reserve(4096);  // the reader keeps a pointer to the component it fills
    for (const auto& path : files) {
        std::ifstream in(path);
        Reader reader{schema, std::filesystem::relative(path, folder).generic_string()};
        for (std::string line; std::getline(in, line);) reader.Read(line);
    }
    // Made absolute first, because a relative folder may have no parents to step up to:
    // /repo/data/model leads to /repo.
    const auto root =
        sources.empty() ? std::filesystem::absolute(folder).lexically_normal().parent_path().parent_path() : sources;
    for (auto& [name, type] : schema.types) {
        if (type.holding != Holding::Enum) continue;
        std::string cpp = GameEnumName(type);
        if (cpp.empty()) {
            // Another library's enumeration: the game gets name functions for it when the schema names its header.
            if (type.header.empty()) continue;
            cpp = type.cpp;
            type.foreign = true;
        }
        // The default follows the schema's name, not the C++ type: CardType is looked up in
        // game/types/card_type.h.
        const std::string header = type.header.empty() ? "game/types/" + SnakeCase(name) + ".h" : type.header;
        std::ifstream in(root / header);
        if (!in) throw std::runtime_error(type.where + ": the enumeration " + name + " has no header " + header);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Only the last part of the name is searched for, so ChestSerialized::State is found as
        // enum class State.
        type.members = EnumMembers(text, cpp.substr(cpp.rfind(':') == std::string::npos ? 0 : cpp.rfind(':') + 1));
        if (type.members.empty()) {
            throw std::runtime_error(type.where + ": " + header + " declares no members of " + cpp);
        }
        // Stays empty for another library's enumeration whose header the schema does not name, as
        // the loop has already passed over it.
        type.definedIn = header;
    }
    return schema;
}

}  // namespace modelgen
