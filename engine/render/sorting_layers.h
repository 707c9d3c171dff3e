#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;
template <class T>
class TypeBuilder;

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

// The sorting layers as the content names them, back to front: the settings at the content's root, "SortingLayers".
struct SortingLayerSettings {
    std::vector<std::string> layers{"Default"};

    static void Describe(TypeBuilder<SortingLayerSettings>& type);
};

// Gives the game the content's sorting layers, when the content names them; before any template is made, since a
// canvas or renderer looks its layer up once, when it is loaded.
void ReadSortingLayers(Resources& resources, SortingLayers& layers);

}  // namespace engine
