#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::general {

// Describes the start-up types: the status of a start-up, the queue's contract and its configuration.
void RegisterStartupTypes(engine::TypeRegistry& types);

}  // namespace modules::general
