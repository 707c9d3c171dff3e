/*
 * Checks a parsed schema for consistency and derives from it, context by context, the events,
 * class names and component indices that generation works from. BuildModel first rejects names
 * that nothing declares, then takes the contexts in alphabetical order: it names the events, sorts
 * and numbers the slots of components and listeners, and sorts the events last, since their order
 * may depend on the slot numbers. The result points into the schema, which must stay alive and
 * unchanged while the model is used.
 */
#include "tools/modelgen/model.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

namespace modelgen {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool Before(const std::string& a, const std::string& b, IndexOrder order) {
    return order == IndexOrder::Ordinal ? a < b : Lower(a) < Lower(b);
}

}  // namespace

// Puts an underscore before every capital but a leading one: CardType becomes card_type, and
// AIState becomes a_i_state. ReadSchema derives default header paths from this, so a change here
// also changes which files it opens.
std::string SnakeCase(const std::string& name) {
    std::string snake;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (std::isupper(c) && i > 0) snake += '_';
        snake += static_cast<char>(std::tolower(c));
    }
    return snake;
}

std::string LowerFirst(const std::string& name) {
    std::string lower = name;
    if (!lower.empty()) lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
    return lower;
}

// Finds listener slots as well as declared components, and gives -1 for a name the context does
// not hold. Indices are valid only once BuildModel has numbered the slots.
int Context::IndexOf(const std::string& component) const {
    for (const auto& slot : slots) {
        if (slot.name == component) return slot.index;
    }
    return -1;
}

namespace {

// Takes containers apart recursively, so list<map<int,Vec3>> is accepted because int and Vec3 are.
// The owner is needed for its nested enumerations, which other components cannot name.
bool Known(const std::string& type, const ComponentDecl& owner, const Schema& schema,
           const std::set<std::string>& contexts) {
    static const std::set<std::string> builtins = {"int",  "long", "float", "double", "bool", "string", "Vec2",
                                                   "Vec3", "Vec4", "Quat",  "Color",  "Rect", "entity"};
    if (builtins.count(type) || schema.types.count(type)) return true;
    if (type.starts_with("list<") && type.ends_with(">")) {
        return Known(type.substr(5, type.size() - 6), owner, schema, contexts);
    }
    if (type.starts_with("map<") && type.ends_with(">")) {
        const std::string inner = type.substr(4, type.size() - 5);
        const auto comma = inner.find(',');
        // The split is at the first comma, so a map may be the value of another map but not its
        // key: map<int,map<int,bool>> divides into int and map<int,bool>.
        return comma != std::string::npos && Known(inner.substr(0, comma), owner, schema, contexts) &&
               Known(inner.substr(comma + 1), owner, schema, contexts);
    }
    for (const auto& nested : owner.enums) {
        if (nested.name == type) return true;
    }
    // CarEntity is a type when a context Car exists; the six characters of the suffix are cut off
    // before the lookup.
    return type.ends_with("Entity") && contexts.count(type.substr(0, type.size() - 6));
}

}  // namespace

Model BuildModel(const Schema& schema) {
    Model model;
    model.schema = &schema;
    std::vector<const ContextDecl*> decls;
    for (const auto& decl : schema.contexts) decls.push_back(&decl);
    std::sort(decls.begin(), decls.end(), [](auto* a, auto* b) { return a->name < b->name; });
    std::set<std::string> known;
    for (auto* decl : decls) known.insert(decl->name);
    for (const auto& component : schema.components) {
        for (const auto& field : component.fields) {
            if (!Known(field.type, component, schema, known)) {
                throw std::runtime_error(component.where + ": component " + component.name +
                                         " names the undeclared type " + field.type);
            }
        }
        for (const auto& name : component.contexts) {
            if (!known.count(name)) {
                throw std::runtime_error(component.where + ": component " + component.name +
                                         " names the unknown context " + name);
            }
        }
        for (const auto& event : component.events) {
            for (const auto& name : event.only) {
                // Without this check such an event would vanish silently, because the loop below
                // visits a component only in the contexts it names.
                if (std::find(component.contexts.begin(), component.contexts.end(), name) == component.contexts.end()) {
                    throw std::runtime_error(component.where + ": an event of " + component.name + " is limited to " +
                                             name + ", which does not hold the component");
                }
            }
        }
    }

    for (auto* decl : decls) {
        Context context;
        context.decl = decl;
        for (const auto& component : schema.components) {
            if (std::find(component.contexts.begin(), component.contexts.end(), decl->name) ==
                component.contexts.end()) {
                continue;
            }
            context.written = true;
            int declared = 0;
            for (const auto& eventDecl : component.events) {
                // Counted before the filter on contexts, so an event keeps its number where an
                // earlier one is left out.
                ++declared;
                if (!eventDecl.only.empty() &&
                    std::find(eventDecl.only.begin(), eventDecl.only.end(), decl->name) == eventDecl.only.end()) {
                    continue;
                }
                Event event;
                event.component = &component;
                event.decl = eventDecl;
                event.declared = declared;
                const std::string any = eventDecl.target == Target::Any ? "Any" : "";
                const std::string removed = eventDecl.change == Change::Removed ? "Removed" : "";
                // A shared component can yield an event in several contexts, and the prefix keeps
                // their class names apart: an any event of Finished in Game and Pursuit gives
                // GameAnyFinished and PursuitAnyFinished. The method has no prefix and is
                // OnAnyFinished in both.
                const std::string prefix = model.Shared(component) ? decl->name : "";
                event.name = prefix + any + component.name + removed;
                event.listener = event.name + "Listener";
                event.method = "On" + any + component.name + removed;
                event.passesFields = eventDecl.change == Change::Added && !component.flag();
                context.events.push_back(event);
            }
        }
        // Slots: the declared components and one listener component per event, by class name.
        for (const auto& component : schema.components) {
            if (std::find(component.contexts.begin(), component.contexts.end(), decl->name) !=
                component.contexts.end()) {
                context.slots.push_back({component.name, &component, nullptr, 0});
            }
        }
        for (const auto& event : context.events) context.slots.push_back({event.listener, nullptr, &event, 0});
        std::sort(context.slots.begin(), context.slots.end(), [&](const Slot& a, const Slot& b) {
            // The suffix takes part in the comparison and can change the order: CarBody precedes
            // Car, because the B of CarBodyComponent is below the C of CarComponent. Comparing
            // bare names would renumber the slots.
            return Before(a.name + "Component", b.name + "Component", decl->indexOrder);
        });
        for (std::size_t i = 0; i < context.slots.size(); ++i) {
            context.slots[i].index = static_cast<int>(i);
            // Equal names are neighbours after the sort, so exact repeats are caught too, such as
            // one event declared twice in a component.
            if (i > 0 && Lower(context.slots[i].name) == Lower(context.slots[i - 1].name)) {
                throw std::runtime_error("context " + decl->name + " has two components named " +
                                         context.slots[i].name + " that differ only in case");
            }
        }
        // Feature order: priority, then the watched component (by name or by index), then as declared.
        auto key = [&](const Event& event) {
            return decl->eventOrder == EventOrder::ByIndex ? std::string() : Lower(event.component->name);
        };
        std::stable_sort(context.events.begin(), context.events.end(), [&](const Event& a, const Event& b) {
            if (a.decl.priority != b.decl.priority) return a.decl.priority < b.decl.priority;
            if (a.component != b.component) {
                if (decl->eventOrder == EventOrder::ByIndex) {
                    // The index is that of the watched component, not of its listener. It can
                    // differ from the order by name, where Car precedes CarBody, since the slots
                    // were sorted with the suffix.
                    return context.IndexOf(a.component->name) < context.IndexOf(b.component->name);
                }
                return key(a) < key(b);
            }
            return a.declared < b.declared;
        });
        // The slots point at events; re-point them now that the events have their final places.
        for (auto& slot : context.slots) {
            if (!slot.component) {
                for (const auto& event : context.events) {
                    if (event.listener == slot.name) slot.event = &event;
                }
            }
        }
        model.contexts.push_back(std::move(context));
    }
    // Contexts moved into the vector: point the slots at the moved events.
    for (auto& context : model.contexts) {
        for (auto& slot : context.slots) {
            if (slot.component) continue;
            for (const auto& event : context.events) {
                if (event.listener == slot.name) slot.event = &event;
            }
        }
    }
    return model;
}

}  // namespace modelgen
