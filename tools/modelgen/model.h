#pragma once

#include <string>
#include <vector>

#include "tools/modelgen/schema.h"

namespace modelgen {

// One event of one component in one context, with the names the model's rules give it.
struct Event {
    const ComponentDecl* component = nullptr;
    EventDecl decl;
    int declared = 0;           // place among the component's events
    std::string name;           // GameLevel, AnyGameState, PursuitAnyFinished
    std::string listener;       // GameLevelListener
    std::string method;         // OnLevel, OnAnyFinished
    bool passesFields = false;  // an added event of a data component
};

// A component of a context at its index: a declared one, or the listener component of one of its events.
struct Slot {
    std::string name;
    const ComponentDecl* component = nullptr;  // null for a listener component
    const Event* event = nullptr;              // the event a listener component serves
    int index = 0;
};

struct Context {
    const ContextDecl* decl = nullptr;
    std::vector<Event> events;  // in the order of the context's event-systems feature
    std::vector<Slot> slots;    // in index order
    bool written = false;       // whether any component names this context

    int IndexOf(const std::string& component) const;
};

struct Model {
    const Schema* schema = nullptr;
    std::vector<Context> contexts;  // alphabetical

    // Whether a component is held by more than one context of the game.
    bool Shared(const ComponentDecl& component) const { return component.contexts.size() > 1; }
};

// Applies the naming and ordering rules; throws std::runtime_error on a schema that breaks them.
Model BuildModel(const Schema& schema);

// Writes every generated file into `folder`, each only when its text changes. Returns the files it wrote.
std::vector<std::string> WriteModel(const Model& model, const std::string& folder);

std::string SnakeCase(const std::string& name);
std::string LowerFirst(const std::string& name);

}  // namespace modelgen
