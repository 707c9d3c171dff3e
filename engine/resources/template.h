#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/types/type_builder.h"

namespace engine {

class Node;
class Resources;
class Script;
class World;

// An object template: a tree of nodes with their scripts, written as content, from which views, screens and effects
// are made. A template names its nodes with "id" and its script fields refer to them ("@id", "@id/Script"); it may
// nest other templates and extend one, overriding nodes of those by id path; children and scripts keep the order
// written. It is a configuration asset like any other: loaded by address, kept for the process.
//
// The file is the root node: "name", "active", "position", "rotation" (degrees about z, or [x, y, z]), "scale",
// "scripts" (a list of {"$type": ..., "enabled": ..., fields...}) and "children"; a child with "template" is an
// instance of another template; "extends" makes the file a variant of another template; "overrides" maps an id path
// ("panel/title") to changes of that node (its own fields, scripts merged by type, children added); "pool" is how
// many copies a pool of it keeps ready.
class Template {
public:
    Template();
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    static void Describe(TypeBuilder<Template>& type);

    const std::string& address() const { return address_; }
    int poolSize() const { return poolSize_; }

    // Makes the template's nodes under `parent` (the top of the world's active scene when null) and returns the root,
    // or null when the template is broken beyond making (its problems are reported). Fields are set before any
    // script's created hook runs.
    Node* Instantiate(World& world, Node* parent = nullptr) const;

    // Makes ready what instantiating will need: each hook hears every text value of every script field of the tree,
    // nested templates included (art paths, sound keys), with the script's type and the field.
    using PreloadHook = std::function<void(const TypeInfo& script, std::string_view field, std::string_view value)>;
    static void AddPreloadHook(PreloadHook hook);
    void Preload() const;

    struct Blueprint;

private:
    friend struct TemplateReader;
    const Blueprint* Plan() const;

    std::string address_;
    std::string file_;
    int poolSize_ = 0;
    Resources* resources_ = nullptr;
    std::unique_ptr<nlohmann::ordered_json> source_;
    mutable std::unique_ptr<Blueprint> plan_;
    mutable bool planned_ = false;
};

// Lets content create scripts of a type by name: describes T (which must name Script among its bases) and tells
// templates how to add one to a node. Include engine/resources/script_types.h to call AddScriptType<T>.
void SetScriptFactory(const TypeInfo& type, std::function<Script&(Node&)> factory);
const std::function<Script&(Node&)>* FindScriptFactory(const TypeInfo& type);

}  // namespace engine
