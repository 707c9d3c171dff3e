#include "game/core/utilities/context_extensions.h"

#include <stdexcept>

#include "engine/ecs/context.h"
#include "game/model/contexts.h"

namespace game {

ContextExtentions::Lookup& ContextExtentions::ContextsLookup() {
    static Lookup lookup;
    return lookup;
}

void ContextExtentions::SetContextsDictionary(Contexts& contexts) {
    auto& lookup = ContextsLookup();
    lookup.contexts.clear();
    lookup.owner = &contexts;
    lookup.all = contexts.allContexts();
    for (auto* context : lookup.all) lookup.contexts[context->contextInfo().name] = context;
}

engine::ecs::ContextBase& ContextExtentions::GetContextByName(Contexts& contexts, std::string_view name) {
    // A root made where a gone one lived has the same address: the table is trusted only while it names this
    // root's own contexts.
    if (ContextsLookup().owner != &contexts || ContextsLookup().all != contexts.allContexts()) {
        SetContextsDictionary(contexts);
    }
    const auto& table = ContextsLookup().contexts;
    const auto found = table.find(name);
    if (found == table.end()) throw std::out_of_range("no context is named " + std::string(name));
    return *found->second;
}

}  // namespace game
