#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::general::abstraction {

// Describes the shared module contracts that the locator hands out, and the records and A/B test data they pass.
void RegisterAbstractionTypes(engine::TypeRegistry& types);

}  // namespace modules::general::abstraction
