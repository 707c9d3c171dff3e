#pragma once

namespace engine {

class TypeRegistry;

// Describes the content folder's own types (templates, handler bindings, curves, and the names of nodes and scripts
// that template fields refer to) and teaches content how to read them. The application calls it once at start.
void RegisterResourceTypes(TypeRegistry& types);

}  // namespace engine
