/*
 * Turns layer names into positions in one list, with "Default" kept in it as the fallback for
 * unknown names.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/types/type_builder.h"

namespace engine {

SortingLayers::SortingLayers() : names_{"Default"} {}

SortingLayers::SortingLayers(std::vector<std::string> names) { SetNames(std::move(names)); }

void SortingLayers::SetNames(std::vector<std::string> names) {
    names_ = std::move(names);
    // Index relies on finding "Default". {"Sky", "Cars"} becomes {"Default", "Sky", "Cars"}, which
    // shifts Sky from 0 to 1; a list that already has the name keeps its order.
    if (std::find(names_.begin(), names_.end(), "Default") == names_.end()) names_.insert(names_.begin(), "Default");
}

int SortingLayers::Find(std::string_view name) const {
    // Of two equal names the first one counts.
    auto found = std::find(names_.begin(), names_.end(), name);
    return found == names_.end() ? -1 : int(found - names_.begin());
}

int SortingLayers::Index(std::string_view name) const {
    const int found = Find(name);
    if (found >= 0) return found;
    log::Warning("render", "no sorting layer \"" + std::string(name) + "\"; drawing it on \"Default\"");
    // Default need not be 0: with {"Sky", "Default"} an unknown name gives 1.
    return Find("Default");
}

void SortingLayerSettings::Describe(TypeBuilder<SortingLayerSettings>& type) {
    type.Name("SortingLayerSettings");
    type.Field("layers", &SortingLayerSettings::layers);
}

void ReadSortingLayers(Resources& resources, SortingLayers& layers) {
    if (!resources.Exists("SortingLayers")) return;
    // Broken settings are reported by the loading, and the layers stay as they were.
    if (const auto* settings = resources.Load<SortingLayerSettings>("SortingLayers")) layers.SetNames(settings->layers);
}

}  // namespace engine
