#pragma once

namespace engine {
class TypeRegistry;
}

namespace engine::ui {

class UiSystem;

// Lets content build screens from the interface's controls by name; each is made with the interface it belongs to.
void RegisterUiTypes(TypeRegistry& types, UiSystem& ui);

}  // namespace engine::ui
