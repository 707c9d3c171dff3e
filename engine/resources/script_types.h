#pragma once

#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_registry.h"

namespace engine {

// Describes a script type and lets templates add it to nodes by name.
template <class T>
requires std::is_base_of_v<Script, T>
const TypeInfo& AddScriptType(TypeRegistry& types) {
    const TypeInfo& info = types.Add<T>();
    SetScriptFactory(info, [](Node& node) -> Script& { return node.AddScript<T>(); });
    return info;
}

}  // namespace engine
