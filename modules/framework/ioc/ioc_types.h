#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::general::ioc {

// Describes the container's own types: the contracts it registers itself under and the classes behind them.
void RegisterIocTypes(engine::TypeRegistry& types);

}  // namespace modules::general::ioc
