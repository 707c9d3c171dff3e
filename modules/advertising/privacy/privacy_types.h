#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::advertising {

// The consent and tracking services that the start-up queue creates by name, with the ad module's types.
void RegisterPrivacyTypes(engine::TypeRegistry& types);

}  // namespace modules::advertising
