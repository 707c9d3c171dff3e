/*
 * Turns the JSON text of a template into live nodes in two stages. The first use plans it: nested
 * and extended templates are expanded into one tree, overrides applied, and each script field
 * recorded with its text and the ids it may name. Instantiating then makes all nodes and scripts
 * of the tree before reading field texts into them, so references resolve in either direction.
 * Preloading walks the same plan but only shows its strings to hooks. Script factories and hooks
 * share one process-wide table behind a mutex. Handler bindings and content paths get their
 * readers and writers here too.
 */
#include "engine/resources/template.h"

#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/resources/content_value.h"
#include "engine/resources/curve_content.h"
#include "engine/resources/handler_binding.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/scene/script.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// One mutex guards both the factories and the preload hooks, and it is not recursive: code that
// runs while it is held must not plan a template, since planning looks up factories under the same
// lock.
struct ScriptFactories {
    std::mutex mutex;
    std::unordered_map<const TypeInfo*, std::function<Script&(Node&)>> factories;
    std::vector<Template::PreloadHook> preloadHooks;
};
// Made on first use and never destroyed, so it can be reached from static initializers and still
// exists while other statics are torn down.
ScriptFactories& Factories() {
    static ScriptFactories* factories = new ScriptFactories();
    return *factories;
}

// Gives at least one part for any text, so callers may take the front without a check.
// "claim/label" gives "claim" and "label"; doubled or trailing slashes give empty parts, which
// match no node because an id cannot be empty.
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto slash = text.find('/', start);
        // For the last part `slash` is npos, and the huge length that the subtraction gives is cut
        // by substr to what is left of the text.
        parts.emplace_back(text.substr(start, slash - start));
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

// The described type of a live script, found by its C++ type.
const TypeInfo* ScriptType(const Script& script) { return Types().Find(std::type_index(typeid(script))); }

}  // namespace

// Setting a factory again for the same type assigns into the existing entry, so plans that already
// hold its address call the new one.
void SetScriptFactory(const TypeInfo& type, std::function<Script&(Node&)> factory) {
    std::lock_guard lock(Factories().mutex);
    Factories().factories[&type] = std::move(factory);
}

// The pointer is used after the lock is released and kept in plans. That holds because an
// unordered_map does not move its elements when it grows and no entry is ever erased here. Null
// means that the type was never registered as a script, which is how the planner tells one from
// other described types.
const std::function<Script&(Node&)>* FindScriptFactory(const TypeInfo& type) {
    std::lock_guard lock(Factories().mutex);
    auto found = Factories().factories.find(&type);
    return found == Factories().factories.end() ? nullptr : &found->second;
}

// ---------------------------------------------------------------------------------------------------------------
// The plan of a template: its tree with nested and extended templates expanded and overrides applied, each script
// field kept as written together with the ids it may name.

struct TemplateScope;

// A plan has a field for every script field of every node that its tree makes, nested templates included, so each
// holds little: its value is read in the text of the template that writes it, which lives as long as the plan (the
// content keeps every template it read), and where it is written (the file, and the script's path there, which the
// field's name ends) is held once by the blueprint for all the fields written there.
struct FieldPlan {
    const FieldInfo* field = nullptr;
    const Json* value = nullptr;
    // The ids of the file that wrote the value, not of the template that the node comes from: a
    // reference inside an override names nodes of the overriding file.
    const TemplateScope* scope = nullptr;
    const std::string* file = nullptr;
    const std::string* script = nullptr;
};

// A script to add to a node, gathered from every text that mentions it: the first text creates it,
// later ones change `enabled` or replace single fields.
struct ScriptPlan {
    const TypeInfo* type = nullptr;
    const std::function<Script&(Node&)>* factory = nullptr;
    bool enabled = true;
    std::vector<FieldPlan> fields;
};

struct NodePlan {
    std::string name = "Node";
    bool active = true;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    std::vector<ScriptPlan> scripts;
    // Held by pointer so that a node's address survives the growth of this list: the id scopes and
    // the map from plans to made nodes both refer to nodes by address.
    std::vector<std::unique_ptr<NodePlan>> children;
    const TemplateScope* inner = nullptr;  // the ids of the nested template whose root this node is
};

// The ids that one template's file gives its nodes.
struct TemplateScope {
    std::map<std::string, NodePlan*, std::less<>> ids;
};

// Owns all that a plan's raw pointers lead to except the JSON values, the described types and the
// factories. Nodes and fields refer to scopes and held strings by address, so nothing may be taken
// out of these containers while the plan is in use.
struct Template::Blueprint {
    std::unique_ptr<NodePlan> root;
    std::vector<std::unique_ptr<TemplateScope>> scopes;
    std::set<std::string, std::less<>> writtenAt;  // the files and script paths that its fields name
};

namespace {

// Walks an id path from a scope through nested templates: the node it names and how many parts it took.
std::pair<const NodePlan*, std::size_t> Walk(const TemplateScope& scope, const std::vector<std::string>& parts) {
    // `parts` must not be empty. An unknown first part gives a null node and zero parts used.
    auto found = scope.ids.find(parts.front());
    if (found == scope.ids.end()) return {nullptr, 0};
    const NodePlan* node = found->second;
    std::size_t used = 1;
    // Each further part is sought among the ids of the nested template whose root the current node
    // is, and the walk stops at the first that is not there. With "claim/label/Text", where
    // "label" is an id inside the template at "claim" and "Text" is not, it returns the label's
    // node and 2, leaving "Text" for the caller to take as a script name or refuse.
    while (used < parts.size() && node->inner) {
        auto inner = node->inner->ids.find(parts[used]);
        if (inner == node->inner->ids.end()) break;
        node = inner->second;
        ++used;
    }
    return {node, used};
}

// Builds one blueprint and is then discarded. What must outlast it goes into the blueprint; only
// the set of templates being expanded is its own. Problems are reported as they are met, and a
// null node tells the caller that the piece could not be built at all.
class Planner {
public:
    Planner(Resources& resources, Template::Blueprint& blueprint) : resources_(resources), blueprint_(blueprint) {}

    TemplateScope* NewScope() {
        blueprint_.scopes.push_back(std::make_unique<TemplateScope>());
        return blueprint_.scopes.back().get();
    }

    void Problem(const std::string& file, const std::string& path, std::string message) {
        resources_.Report({file, path, std::move(message)});
    }

    // The whole tree of a template, its ids entered in `scope`.
    std::unique_ptr<NodePlan> Expand(const Template& source, const Json& json, const std::string& file,
                                     TemplateScope& scope) {
        // Nesting and extending share this set, so a cycle is caught even when it mixes the two.
        // The return comes before `leave` exists, so the refused inner call does not erase the
        // entry of the outer one still at work.
        if (!expanding_.insert(source.address()).second) {
            Problem(file, "", "the template contains itself");
            return nullptr;
        }
        // Takes the address out again on every way out, so that a template may be used many times
        // side by side. If A nests B twice, both copies expand; if A nests B and B nests A, the
        // second A is refused.
        struct Leave {
            std::set<std::string>& set;
            std::string key;
            ~Leave() { set.erase(key); }
        } leave{expanding_, source.address()};

        auto base = json.find("extends");
        if (base == json.end()) return Build(json, file, "", scope);
        const Template* extended = LoadTemplate(*base, file, "extends");
        if (!extended) return nullptr;
        // A variant's ids share the scope of what it extends, so its overrides name the base's nodes directly.
        auto node = ExpandSource(*extended, scope);
        if (!node) return nullptr;
        // The variant's own fields come before its overrides, because children added here enter
        // their ids in the scope, and the overrides may then name them as well as the nodes of the
        // base.
        Apply(*node, json, scope, file, "");
        ApplyOverrides(json, scope, scope, file, "");
        return node;
    }

    std::unique_ptr<NodePlan> ExpandSource(const Template& source, TemplateScope& scope);

private:
    const Template* LoadTemplate(const Json& address, const std::string& file, const std::string& path) {
        if (!address.is_string()) {
            Problem(file, path, "expected the address of a template");
            return nullptr;
        }
        std::string reason;
        const void* found = resources_.Find(address.get<std::string>(), TypeOf<Template>(), reason);
        if (!found) Problem(file, path, reason);
        return static_cast<const Template*>(found);
    }

    // Makes a node from its text, either fresh or from the template it names. Null drops only this
    // node: a parent goes on with its other children, while a null root leaves the template
    // without a plan.
    std::unique_ptr<NodePlan> Build(const Json& json, const std::string& file, const std::string& path,
                                    TemplateScope& scope) {
        if (!json.is_object()) {
            Problem(file, path, "expected a node");
            return nullptr;
        }
        std::unique_ptr<NodePlan> node;
        auto nested = json.find("template");
        if (nested != json.end()) {
            const Template* inner = LoadTemplate(*nested, file, FieldMember(path, "template"));
            if (!inner) return nullptr;
            // Each use of a nested template has a scope of its own, so the same template can be
            // nested twice in one file without its ids clashing.
            TemplateScope* innerScope = NewScope();
            node = ExpandSource(*inner, *innerScope);
            if (!node) return nullptr;
            node->inner = innerScope;
            Apply(*node, json, scope, file, path);
            // The id paths start from the nested template's ids, while references inside the
            // changes are read with the ids of this file. An override keyed "knob" finds the
            // nested template's knob, and "@lamp" in its values means a lamp written here.
            ApplyOverrides(json, *innerScope, scope, file, path);
        } else {
            node = std::make_unique<NodePlan>();
            Apply(*node, json, scope, file, path);
            ApplyOverrides(json, scope, scope, file, path);
        }
        // The id is entered last, after the node's children and overrides, so a node's overrides
        // cannot name the node itself. A bad or repeated id is reported and the node is kept
        // without it; the first node to use an id keeps it. A "/" is refused because it separates
        // the parts of an id path.
        auto id = json.find("id");
        if (id != json.end()) {
            if (!id->is_string() || id->get<std::string>().empty() ||
                id->get<std::string>().find('/') != std::string::npos) {
                Problem(file, FieldMember(path, "id"), "expected an id without \"/\"");
            } else if (!scope.ids.emplace(id->get<std::string>(), node.get()).second) {
                Problem(file, FieldMember(path, "id"), "the id \"" + id->get<std::string>() + "\" is used twice");
            }
        }
        return node;
    }

    // Changes that a node's text makes: its own fields, scripts (each merged with the one of its type at the same rank
    // among the node's scripts of that type, so that a node may carry several), children added.
    void Apply(NodePlan& node, const Json& json, const TemplateScope& scope, const std::string& file,
               const std::string& path) {
        if (!json.is_object()) return Problem(file, path, "expected the fields of a node");
        for (const auto& [key, value] : json.items()) {
            const std::string at = FieldMember(path, key);
            // Keys that other steps handle, or that an override may not set and that are reported
            // before this is called. "pool" is accepted only in the root's text, where the path is
            // empty; on a child or in an override it falls through to the unknown fields.
            if (key == "$type" || key == "id" || key == "template" || key == "overrides" || key == "extends" ||
                (key == "pool" && path.empty())) {
                continue;
            } else if (key == "name") {
                if (value.is_string())
                    node.name = value.get<std::string>();
                else
                    Problem(file, at, "expected a string");
            } else if (key == "active") {
                if (value.is_boolean())
                    node.active = value.get<bool>();
                else
                    Problem(file, at, "expected true or false");
            } else if (key == "position") {
                ReadVector(value, node.position, 0, file, at);
            } else if (key == "scale") {
                // A single number scales all three axes, so 2 gives (2, 2, 2), while [2, 3] gives
                // (2, 3, 1), since a missing z must not flatten the node.
                if (value.is_number())
                    node.scale = Vec3(value.get<float>());
                else
                    ReadVector(value, node.scale, 1, file, at);
            } else if (key == "rotation") {
                // Written in degrees, as angles about the axes. A single number turns about z
                // alone, so 90 is read as (0, 0, 90); a list that cannot be read leaves the
                // earlier rotation as it was.
                Vec3 degrees{0, 0, 0};
                if (value.is_number())
                    degrees.z = value.get<float>();
                else if (!ReadVector(value, degrees, 0, file, at))
                    continue;
                node.rotation = Quat(glm::radians(degrees));
            } else if (key == "scripts") {
                if (!value.is_array()) {
                    Problem(file, at, "expected a list of scripts");
                    continue;
                }
                // Counts the scripts of each type within this list only, so every text that
                // changes the node starts again from its first script of a type.
                std::map<const TypeInfo*, std::size_t> ranks;
                for (std::size_t i = 0; i < value.size(); ++i) {
                    AddScript(node, value[i], scope, file, FieldElement(at, i), ranks);
                }
            } else if (key == "children") {
                if (!value.is_array()) {
                    Problem(file, at, "expected a list of nodes");
                    continue;
                }
                // A child that fails to build is left out, but `i` still counts it, so the paths
                // in later problems match the positions in the text.
                for (std::size_t i = 0; i < value.size(); ++i) {
                    // A child's ids belong to the scope of the file that writes it.
                    if (auto child = Build(value[i], file, FieldElement(at, i), const_cast<TemplateScope&>(scope))) {
                        node.children.push_back(std::move(child));
                    }
                }
            } else {
                Problem(file, at, "unknown field of a node");
            }
        }
    }

    // Changes `vector` only when the whole value is good, so a bad override keeps what the base
    // wrote. A missing z takes `fill` and not the earlier z: overriding a position of (1, 2, 5)
    // with [3, 4] gives (3, 4, 0).
    bool ReadVector(const Json& value, Vec3& vector, float fill, const std::string& file, const std::string& path) {
        if (!value.is_array() || value.size() < 2 || value.size() > 3) {
            Problem(file, path, "expected [x, y] or [x, y, z]");
            return false;
        }
        for (const auto& item : value) {
            if (!item.is_number()) {
                Problem(file, path, "expected numbers");
                return false;
            }
        }
        vector = Vec3(value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : fill);
        return true;
    }

    void AddScript(NodePlan& node, const Json& json, const TemplateScope& scope, const std::string& file,
                   const std::string& path, std::map<const TypeInfo*, std::size_t>& ranks) {
        if (!json.is_object() || !json.contains("$type") || !json["$type"].is_string()) {
            return Problem(file, path, "expected a script with its \"$type\"");
        }
        const std::string name = json["$type"].get<std::string>();
        const TypeInfo* type = Types().FindForContent(name);
        const auto* factory = type ? FindScriptFactory(*type) : nullptr;
        if (!type || !type->described())
            return Problem(file, FieldMember(path, "$type"), "unknown type \"" + name + "\"");
        if (!factory) return Problem(file, FieldMember(path, "$type"), type->name() + " is not a script");
        ScriptPlan* script = nullptr;
        // The rank says how many scripts of this type the list named before this one, and the loop
        // counts it down over the node's scripts of that type. With scripts A, B, A on the node, a
        // second A in the list has rank 1: the first A lowers it to 0 and the last A matches. A
        // third A finds no partner and is appended.
        std::size_t rank = ranks[type]++;
        for (auto& existing : node.scripts) {
            if (existing.type == type && rank-- == 0) {
                script = &existing;
                break;
            }
        }
        if (!script) {
            node.scripts.push_back({type, factory, true, {}});
            script = &node.scripts.back();
        }
        // One copy of the file name and of the script's path serves all the fields below, which
        // keep only pointers to them.
        const std::string* writtenIn = Hold(file);
        const std::string* at = Hold(path);
        for (const auto& [key, value] : json.items()) {
            if (key == "$type") continue;
            if (key == "enabled") {
                if (value.is_boolean())
                    script->enabled = value.get<bool>();
                else
                    Problem(file, FieldMember(path, key), "expected true or false");
                continue;
            }
            const FieldInfo* field = type->Field(key);
            if (!field) {
                Problem(file, FieldMember(path, key), "unknown field of " + type->name());
                continue;
            }
            // Points into the JSON without copying it, so `json` must be part of a text that
            // outlives the plan. The value is not checked against the field's type here; that
            // happens when an instance reads it.
            FieldPlan plan{field, &value, &scope, writtenIn, at};
            // The last text to write a field wins with its whole value, scope and place of
            // writing; objects and lists are not merged. The field keeps its first position, so
            // overriding it does not change the order in which fields are read.
            auto same = std::find_if(script->fields.begin(), script->fields.end(),
                                     [&](const FieldPlan& written) { return written.field == field; });
            if (same != script->fields.end())
                *same = std::move(plan);
            else
                script->fields.push_back(std::move(plan));
        }
    }

    // An override changes a node's fields, scripts and children; what the node is made from and its id are its own
    // text's. An id path reaches into nested templates ("claim/label"), so an override holds no overrides.
    void ReportWhatOnlyANodeWrites(const Json& changes, const std::string& file, const std::string& path) {
        // Only reports. Applying the changes afterwards skips these keys, so the rest of the
        // override still takes effect.
        if (!changes.is_object()) return;
        for (const char* key : {"id", "template", "extends"}) {
            if (changes.contains(key)) Problem(file, FieldMember(path, key), "an override cannot change this");
        }
        if (changes.contains("overrides")) {
            Problem(file, FieldMember(path, "overrides"),
                    "an override cannot hold overrides: name each node by its whole id path in the outer overrides");
        }
    }

    // "overrides": {"id/path": changes}, the paths walked from `targets`, the changes' references read in `writer`.
    void ApplyOverrides(const Json& json, const TemplateScope& targets, const TemplateScope& writer,
                        const std::string& file, const std::string& path) {
        auto overrides = json.find("overrides");
        if (overrides == json.end()) return;
        const std::string at = FieldMember(path, "overrides");
        if (!overrides->is_object()) return Problem(file, at, "expected an object of id paths");
        for (const auto& [idPath, changes] : overrides->items()) {
            const auto parts = Split(idPath);
            auto [target, used] = Walk(targets, parts);
            // The whole path must lead to a node: a part left over, such as a script name, is
            // refused, because scripts are changed through the "scripts" of the node's changes.
            if (!target || used != parts.size()) {
                Problem(file, FieldMember(at, idPath), "no node has the id path \"" + idPath + "\"");
                continue;
            }
            const std::string changesAt = FieldMember(at, idPath);
            ReportWhatOnlyANodeWrites(changes, file, changesAt);
            // The node belongs to the blueprint being built and is not const itself; only the
            // walk, shared with finished plans, hands it out as const.
            Apply(const_cast<NodePlan&>(*target), changes, writer, file, changesAt);
        }
    }

    // Gives the same address for equal texts. The elements of a set stay where they are as it
    // grows, so the pointers last as long as the blueprint.
    const std::string* Hold(const std::string& text) { return &*blueprint_.writtenAt.insert(text).first; }

    Resources& resources_;
    Template::Blueprint& blueprint_;
    std::set<std::string> expanding_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------------------------

struct TemplateReader {
    // Stores the text and where it came from without looking at the nodes. Mistakes in the tree
    // are therefore reported when the template is first planned, not when it is loaded.
    static void Read(const Json& json, void* object, const ContentReadContext& context, const std::string& field) {
        auto& made = *static_cast<Template*>(object);
        made.address_ = context.address;
        made.file_ = context.file;
        made.resources_ = context.resources;
        // A copy of its own, because the plans of this template and of those that nest or extend
        // it keep pointers into it.
        made.source_ = std::make_unique<Json>(json);
        auto pool = json.find("pool");
        if (pool != json.end()) {
            // Accepts whole numbers from 0 to 99999. Anything else, such as 2.5 or -1, is reported
            // and the pool size stays as it was.
            if (pool->is_number_integer() && pool->get<std::int64_t>() >= 0 && pool->get<std::int64_t>() < 100000) {
                made.poolSize_ = pool->get<int>();
            } else {
                context.Problem(FieldMember(field, "pool"), "expected a count of copies");
            }
        }
    }

    static std::unique_ptr<NodePlan> Expand(Planner& planner, const Template& source, TemplateScope& scope) {
        return planner.Expand(source, *source.source_, source.file_, scope);
    }
};

// Expands from the stored text and not from the source's own plan, because each place that uses a
// template changes its copy of the nodes with its own overrides.
std::unique_ptr<NodePlan> Planner::ExpandSource(const Template& source, TemplateScope& scope) {
    return TemplateReader::Expand(*this, source, scope);
}

Template::Template() = default;
Template::~Template() = default;

void Template::Describe(TypeBuilder<Template>& type) { type.Name("Template"); }

// Null when the template cannot be expanded. The result is built on the first call and shared by
// all instances, so it must not be changed afterwards. There is no lock around the first call.
const Template::Blueprint* Template::Plan() const {
    if (!planned_) {
        // Set before the attempt, so that a broken template is tried and its problems reported
        // once, and not at each instantiation.
        planned_ = true;
        if (resources_ && source_) {
            auto blueprint = std::make_unique<Blueprint>();
            Planner planner(*resources_, *blueprint);
            TemplateScope* scope = planner.NewScope();
            blueprint->root = planner.ExpandSource(*this, *scope);
            if (blueprint->root) plan_ = std::move(blueprint);
        }
    }
    return plan_.get();
}

namespace {

// Answers "@id" and "@id/Script" from the nodes made for one instance.
class InstanceResolver final : public NodeResolver {
public:
    // Keeps references to both arguments, so it must not outlive the instantiation that made them.
    InstanceResolver(const TemplateScope& scope, const std::unordered_map<const NodePlan*, Node*>& made)
        : scope_(scope), made_(made) {}

    // Looks up the first part just as it is given, so the reference must arrive without its "@".
    // The pointer returned is to be taken as the type that `target` describes; null comes with the
    // reason in `error`.
    void* Resolve(std::string_view reference, const TypeInfo& target, std::string& error) const override {
        const auto parts = Split(reference);
        auto [plan, used] = Walk(scope_, parts);
        if (!plan) {
            error = "no node has the id \"" + parts.front() + "\"";
            return nullptr;
        }
        auto found = made_.find(plan);
        if (found == made_.end()) {
            error = "the node \"" + parts.front() + "\" was not made";
            return nullptr;
        }
        Node* node = found->second;
        // At most one part may follow the node's path, and it is the script's name. When a part
        // could be either, the nested node's id wins, as the walk has already used it.
        if (used + 1 < parts.size()) {
            error = "no node has the id path \"" + std::string(reference) + "\"";
            return nullptr;
        }
        const std::string* scriptName = used < parts.size() ? &parts[used] : nullptr;
        if (!scriptName && &target == &TypeOf<Node>()) return node;
        for (std::size_t i = 0; i < node->scriptCount(); ++i) {
            Script& script = node->script(i);
            const TypeInfo* type = ScriptType(script);
            if (!type) continue;
            if (scriptName && type->name() != *scriptName && type->shortName() != *scriptName) continue;
            // This must be the address of the Script part itself, since the caller reads it as a
            // Script. The cast below starts from the address of the whole object, and the two can
            // differ in a class with several bases.
            if (&target == &TypeOf<Script>()) return &script;
            if (void* cast = type->Cast(dynamic_cast<void*>(&script), target)) return cast;
            // A script asked for by name must fit: the first one of that name decides and later
            // ones are not tried. Without a name the search goes on to the next script that can be
            // cast to the target.
            if (scriptName) {
                error = type->name() + " is not a " + target.name();
                return nullptr;
            }
        }
        error = scriptName ? "the node \"" + node->name() + "\" has no script " + *scriptName
                           : "the node \"" + node->name() + "\" has no " + target.name();
        return nullptr;
    }

private:
    const TemplateScope& scope_;
    const std::unordered_map<const NodePlan*, Node*>& made_;
};

struct MadeScript {
    const ScriptPlan* plan;
    Script* script;
};

// Makes a node with its scripts, then its children, so `scripts` lists a parent's scripts before
// those below it. No fields are filled here; the caller does that once `made` knows every node.
Node& MakeNode(const NodePlan& plan, World& world, Node* parent, std::unordered_map<const NodePlan*, Node*>& made,
               std::vector<MadeScript>& scripts) {
    Node& node = world.CreateNode(plan.name, parent);
    made[&plan] = &node;
    node.SetLocalPosition(plan.position);
    node.SetLocalRotation(plan.rotation);
    node.SetLocalScale(plan.scale);
    if (!plan.active) node.SetActive(false);
    for (const auto& script : plan.scripts) {
        Script& added = (*script.factory)(node);
        if (!script.enabled) added.SetEnabled(false);
        scripts.push_back({&script, &added});
    }
    for (const auto& child : plan.children) MakeNode(*child, world, &node, made, scripts);
    return node;
}

// The names from below the root down to a node, each followed by "/": how a problem names a script's node.
std::string PathBelow(const Node& node, const Node& root) {
    std::string path;
    for (const Node* at = &node; at && at != &root; at = at->parent()) path = at->name() + "/" + path;
    return path;
}

// Finds strings at any depth of lists and objects, though not the keys of objects. The hooks
// always get the name of the script's outermost field, and they see every string, so each hook
// must decide which ones concern it.
void VisitText(const Json& value, const TypeInfo& script, const std::string& field,
               const std::vector<Template::PreloadHook>& hooks) {
    if (value.is_string()) {
        for (const auto& hook : hooks) hook(script, field, value.get_ref<const std::string&>());
    } else if (value.is_array() || value.is_object()) {
        for (const auto& item : value) VisitText(item, script, field, hooks);
    }
}

void PreloadNode(const NodePlan& plan, const std::vector<Template::PreloadHook>& hooks) {
    for (const auto& script : plan.scripts) {
        for (const auto& field : script.fields) VisitText(*field.value, *script.type, field.field->name, hooks);
    }
    for (const auto& child : plan.children) PreloadNode(*child, hooks);
}

}  // namespace

// Returns the new root, or null without touching the world when there is no plan. A problem in a
// field is reported and does not stop the instance from being made.
Node* Template::Instantiate(World& world, Node* parent) const {
    const Blueprint* plan = Plan();
    if (!plan) return nullptr;
    std::unordered_map<const NodePlan*, Node*> made;
    std::vector<MadeScript> scripts;
    // Stays open while nodes are made and their fields read and checked, and closes when this
    // returns.
    World::InstantiationScope scope(world);
    Node& root = MakeNode(*plan->root, world, parent, made, scripts);
    for (const auto& [scriptPlan, script] : scripts) {
        // The address of the whole object, whatever its bases, as the field lookup and the check
        // work on the described type and not on Script.
        void* object = dynamic_cast<void*>(script);
        for (const auto& field : scriptPlan->fields) {
            // The scope can differ from field to field of one script, because a base and its
            // overrides may come from different files.
            InstanceResolver resolver(*field.scope, made);
            ContentReadContext context{resources_, &resolver, *field.file, address_,
                                       [this](const ContentProblem& problem) { resources_->Report(problem); }};
            ReadContent(*field.value, *field.field->type, scriptPlan->type->FieldIn(object, *field.field), context,
                        FieldMember(*field.script, field.field->name));
        }
        // The check looks at the finished script, whose values may come from several files, so it
        // names this template's file and the script's place in the tree: "Wheel/Spin" for a script
        // Spin on a child Wheel, plain "Spin" on the root. It runs before the fields of later
        // scripts are read, so it cannot count on their values.
        ContentReadContext context{resources_, nullptr, file_, address_,
                                   [this](const ContentProblem& problem) { resources_->Report(problem); }};
        CheckContent(*scriptPlan->type, object, context,
                     PathBelow(script->node(), root) + std::string(scriptPlan->type->shortName()));
    }
    return &root;
}

void Template::AddPreloadHook(PreloadHook hook) {
    std::lock_guard lock(Factories().mutex);
    Factories().preloadHooks.push_back(std::move(hook));
}

// The hooks are copied under the lock and called without it. A hook may thus preload another
// template, whose planning takes the same mutex and would otherwise wait forever.
void Template::Preload() const {
    const Blueprint* plan = Plan();
    if (!plan) return;
    std::vector<PreloadHook> hooks;
    {
        std::lock_guard lock(Factories().mutex);
        hooks = Factories().preloadHooks;
    }
    PreloadNode(*plan->root, hooks);
}

// ---------------------------------------------------------------------------------------------------------------

void HandlerBinding::Describe(TypeBuilder<HandlerBinding>& type) { type.Name("HandlerBinding"); }

// Looked up by name on each call, from the type of the script that the handle gives now. Null when
// there is no script, its type is not described or it has no such handler.
const HandlerInfo* HandlerBinding::Find() const {
    Script* script = target.get();
    const TypeInfo* type = script ? ScriptType(*script) : nullptr;
    return type ? type->Handler(handler) : nullptr;
}

// Gives "Door.Open" for a handler Open on a Door, and the bare handler name when there is no
// described script. It does not check that the handler exists.
std::string HandlerBinding::name() const {
    const Script* script = target.get();
    const TypeInfo* type = script ? ScriptType(*script) : nullptr;
    return type ? std::string(type->shortName()) + "." + handler : handler;
}

// Calls the handler with the value given here, not with the binding's own argument, and returns
// false without calling when the script or handler is missing or the value does not suit.
bool HandlerBinding::Invoke(const HandlerArgument& value) const {
    Script* script = target.get();
    const TypeInfo* type = script ? ScriptType(*script) : nullptr;
    const HandlerInfo* found = type ? type->Handler(handler) : nullptr;
    if (!found) return false;
    HandlerArgument argument = value;
    // A handler without an argument drops whatever is passed. One that takes a double also accepts
    // an integer, so 5 becomes 5.0; the reverse is refused, because a fraction would be lost.
    if (found->argumentIndex == 0)
        argument = std::monostate{};
    else if (found->argumentIndex == 3 && std::holds_alternative<std::int64_t>(argument))
        argument = static_cast<double>(std::get<std::int64_t>(argument));
    if (argument.index() != found->argumentIndex) return false;
    type->Call(dynamic_cast<void*>(script), *found, argument);
    return true;
}

namespace {

// Fills in as much as it can, so one mistake does not hide the next. The target is read first
// because the handler's name and argument can only be checked against the type of the script it
// finds.
void ReadHandlerBinding(const Json& json, void* object, const ContentReadContext& context, const std::string& field) {
    auto& binding = *static_cast<HandlerBinding*>(object);
    if (!json.is_object()) return context.Problem(field, "expected {\"target\": \"@id/Script\", \"handler\": ...}");
    for (const auto& [key, value] : json.items()) {
        if (key != "target" && key != "handler" && key != "argument") {
            context.Problem(FieldMember(field, key), "unknown field of HandlerBinding");
        }
    }
    if (!json.contains("target"))
        context.Problem(FieldMember(field, "target"), "expected the script to call, as \"@id/Script\"");
    // A missing target is read as null, after being reported above.
    ReadContent(json.value("target", Json()), TypeOf<Handle<Script>>(), &binding.target, context,
                FieldMember(field, "target"));
    auto handler = json.find("handler");
    if (handler == json.end() || !handler->is_string()) {
        return context.Problem(FieldMember(field, "handler"), "expected the name of a handler");
    }
    binding.handler = handler->get<std::string>();
    const Json argument = json.value("argument", Json());
    // The way a number is written decides its kind: 5 is kept as an integer and 5.0 as a double. A
    // missing or null argument leaves the binding's argument as it was.
    if (argument.is_boolean())
        binding.argument = argument.get<bool>();
    else if (argument.is_number_integer())
        binding.argument = argument.get<std::int64_t>();
    else if (argument.is_number_float())
        binding.argument = argument.get<double>();
    else if (argument.is_string())
        binding.argument = argument.get<std::string>();
    else if (!argument.is_null())
        context.Problem(FieldMember(field, "argument"), "expected a plain value");
    // Without a script there is nothing to check against; the handler's name and argument are
    // already stored.
    Script* script = binding.target.get();
    if (!script) return;
    const TypeInfo* type = ScriptType(*script);
    const HandlerInfo* found = type ? type->Handler(binding.handler) : nullptr;
    if (!found) {
        return context.Problem(FieldMember(field, "handler"), "unknown handler \"" + binding.handler + "\" of " +
                                                                  (type ? type->name() : script->typeName()));
    }
    const std::size_t given = binding.argument.index();
    // No argument suits any handler, since the caller of Invoke supplies the value. Otherwise the
    // kinds must match, except that an integer (2) may go to a double (3). This is stricter than
    // Invoke: an argument written for a handler that takes none is reported.
    const bool fits = given == 0 || given == found->argumentIndex || (found->argumentIndex == 3 && given == 2);
    if (!fits) context.Problem(FieldMember(field, "argument"), "does not suit the handler \"" + binding.handler + "\"");
}

void ReadContentPath(const Json& json, void* object, const ContentReadContext& context, const std::string& field) {
    auto& path = *static_cast<ContentPath*>(object);
    if (json.is_null()) {
        path.address.clear();
        return;
    }
    if (!json.is_string()) return context.Problem(field, "expected the address of content");
    path.address = json.get<std::string>();
    // An address that names nothing is reported but kept. Any type of resource will do, and
    // without resources in the context the address is not checked.
    if (context.resources && !path.empty() && !context.resources->Exists(path.address)) {
        context.Problem(field, "no resource at \"" + path.address + "\"");
    }
}

Json WriteHandlerBinding(const void* object, const Resources*) {
    const auto& binding = *static_cast<const HandlerBinding*>(object);
    Json json = Json::object();
    json["target"] = nullptr;
    json["handler"] = binding.handler;
    // The argument is left out when the binding has none. The test must be made at compile time,
    // because an empty alternative has no JSON form and assigning it would not compile.
    std::visit(
        [&](const auto& value) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) json["argument"] = value;
        },
        binding.argument);
    return json;
}

}  // namespace

// Besides adding the types, this replaces the reading by fields for those whose text has a form of
// its own.
void RegisterResourceTypes(TypeRegistry& types) {
    RegisterCurveContent(types);
    types.Add<Template>();
    types.Add<HandlerBinding>();
    types.Add<ContentPath>();
    SetContentReader(TypeOf<ContentPath>(), &ReadContentPath);
    // An empty path is written as null, which the reader turns back into an empty path.
    SetContentWriter(TypeOf<ContentPath>(), [](const void* object, const Resources*) {
        const auto& path = *static_cast<const ContentPath*>(object);
        return path.empty() ? Json() : Json(path.address);
    });
    SetContentWriter(TypeOf<HandlerBinding>(), &WriteHandlerBinding);
    // Script and Node get only a name here, no fields. They serve as targets of references, and
    // the messages about references that do not fit use these names.
    types.Add<Script>([](TypeBuilder<Script>& type) { type.Name("Script"); });
    types.Add<Node>([](TypeBuilder<Node>& type) { type.Name("Node"); });
    SetContentReader(TypeOf<Template>(), &TemplateReader::Read);
    SetContentReader(TypeOf<HandlerBinding>(), &ReadHandlerBinding);
}

}  // namespace engine
