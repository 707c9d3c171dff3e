#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Lets the interface's templates carry the capture panel's views.
void RegisterDevContentTypes(engine::TypeRegistry& types);

}  // namespace game
