#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's sorting layers, back to front, by name. Content names layers; the draw list sorts by their indices.
class SortingLayers {
public:
    SortingLayers();
    explicit SortingLayers(std::vector<std::string> names);

    void SetNames(std::vector<std::string> names);
    const std::vector<std::string>& names() const { return names_; }
    // The index of the layer, or nothing for a name the game does not have.
    int Find(std::string_view name) const;
    // The index of the layer; an unknown name is logged and sorts as "Default".
    int Index(std::string_view name) const;

private:
    std::vector<std::string> names_;
};

}  // namespace engine
