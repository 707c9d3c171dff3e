#pragma once

#include <cstdint>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {
class Template;
}

namespace modules::devmenu {

// Which template shows which kind of widget model. Made on first use from the templates under
// Prefabs/DevMenu/Widgets of the content the game runs on, and made again when that content changes.
class WidgetsConfigStorage {
public:
    static constexpr std::string_view kFolder = "Prefabs/DevMenu/Widgets/";

    static WidgetsConfigStorage& Instance();

    // Sets or replaces the view template of model kind T; null leaves the kind without a view.
    template <class T>
    void RegisterWidget(const engine::Template* view) {
        templates_[std::type_index(typeid(T))] = view;
    }
    // The template of exactly this kind (never of a base kind); throws std::out_of_range for a kind that has none
    // registered. Null for a kind whose template is missing from the content.
    const engine::Template* TemplateFor(const std::type_info& kind) const;

private:
    std::unordered_map<std::type_index, const engine::Template*> templates_;
    std::uint64_t resources_ = 0;
};

}  // namespace modules::devmenu
