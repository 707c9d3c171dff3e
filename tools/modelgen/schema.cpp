#include "tools/modelgen/schema.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace modelgen {

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

bool IsName(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isalpha(c); });
}

struct Reader {
    Schema& schema;
    std::string file;
    int line = 0;
    ComponentDecl* current = nullptr;

    [[noreturn]] void Fail(const std::string& message) const {
        throw std::runtime_error(file + ":" + std::to_string(line) + ": " + message);
    }
    std::string Where() const { return file + ":" + std::to_string(line); }

    void Read(const std::string& raw) {
        ++line;
        const bool indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
        std::string text = raw;
        std::string comment;
        if (auto hash = text.find('#'); hash != std::string::npos) {
            comment = text.substr(hash + 1);
            text.resize(hash);
            comment.erase(0, comment.find_first_not_of(' '));
            while (!comment.empty() && std::isspace(static_cast<unsigned char>(comment.back()))) comment.pop_back();
        }
        auto words = Words(text);
        if (words.empty()) return;
        if (indented) {
            if (!current) Fail("an indented line belongs under a component");
            ReadComponentLine(words);
            return;
        }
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
        current = &schema.components.back();
    }

    void ReadComponentLine(const std::vector<std::string>& words) {
        const std::string& head = words[0];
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

}  // namespace

Schema ReadSchema(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".model") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    Schema schema;
    schema.components.reserve(4096);  // the reader keeps a pointer to the component it fills
    for (const auto& path : files) {
        std::ifstream in(path);
        Reader reader{schema, std::filesystem::relative(path, folder).generic_string()};
        for (std::string line; std::getline(in, line);) reader.Read(line);
    }
    return schema;
}

}  // namespace modelgen
