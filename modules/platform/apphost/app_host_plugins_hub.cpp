#include "modules/platform/apphost/app_host_plugins_hub.h"

#include <algorithm>

#include "modules/platform/io/vessa_errors.h"
#include "modules/platform/native_library.h"

namespace modules::vessa {
namespace {

std::type_index TypeOfPlugin(const IAppHostPlugin& plugin) { return typeid(plugin); }

}  // namespace

AppHostPlugin AppHostPluginsHub::Chunk::Get(std::type_index type) const {
    const auto found =
        std::ranges::find_if(plugins_, [&](const auto& plugin) { return TypeOfPlugin(*plugin) == type; });
    return found == plugins_.end() ? nullptr : *found;
}

bool AppHostPluginsHub::Chunk::Remove(const AppHostPlugin& plugin) {
    const auto found = std::ranges::find(plugins_, plugin);
    if (found == plugins_.end()) return false;
    plugins_.erase(found);
    return true;
}

bool AppHostPluginsHub::Chunk::Remove(std::type_index type) {
    const auto found =
        std::ranges::find_if(plugins_, [&](const auto& plugin) { return TypeOfPlugin(*plugin) == type; });
    if (found == plugins_.end()) return false;
    plugins_.erase(found);
    return true;
}

void AppHostPluginsHub::AddPlugin(AppHostPlugin plugin) {
    if (!plugin) return;
    const std::type_index type = TypeOfPlugin(*plugin);
    if (uniquePlugins_.contains(type)) {
        throw InvalidOperationError("Failed to add plugin of type '" + platform::FullTypeName(typeid(*plugin)) +
                                    "' because it already exists.");
    }
    uniquePlugins_.emplace(type, plugin);
    Chunk* chunk = GetChunk(plugin->layer());
    if (!chunk) {
        chunk = chunks_.emplace_back(std::make_unique<Chunk>(plugin->layer())).get();
        isSorted_ = false;
    }
    chunk->Add(std::move(plugin));
}

AppHostPlugin AppHostPluginsHub::GetPlugin(std::type_index type) const {
    const auto found = uniquePlugins_.find(type);
    return found == uniquePlugins_.end() ? nullptr : found->second;
}

bool AppHostPluginsHub::ContainsPlugin(const AppHostPlugin& plugin) const {
    return plugin && GetPlugin(TypeOfPlugin(*plugin)) == plugin;
}

bool AppHostPluginsHub::RemovePlugin(const AppHostPlugin& plugin) {
    if (!plugin) return false;
    uniquePlugins_.erase(TypeOfPlugin(*plugin));
    Chunk* chunk = GetChunk(plugin->layer());
    if (!chunk) return false;
    const bool removed = chunk->Remove(plugin);
    DropIfEmpty(*chunk);
    return removed;
}

bool AppHostPluginsHub::RemovePlugin(std::type_index type) {
    const auto found = uniquePlugins_.find(type);
    if (found == uniquePlugins_.end()) return false;
    const AppHostLayer layer = found->second->layer();
    uniquePlugins_.erase(found);
    Chunk* chunk = GetChunk(layer);
    if (!chunk) return false;
    const bool removed = chunk->Remove(type);
    DropIfEmpty(*chunk);
    return removed;
}

void AppHostPluginsHub::DropIfEmpty(Chunk& chunk) {
    if (chunk.count() != 0) return;
    std::erase_if(chunks_, [&](const auto& held) { return held.get() == &chunk; });
    isSorted_ = false;
}

AppHostPluginsHub::Chunk* AppHostPluginsHub::GetChunk(AppHostLayer layer) const {
    const auto found = std::ranges::find_if(chunks_, [&](const auto& chunk) { return chunk->layer() == layer; });
    return found == chunks_.end() ? nullptr : found->get();
}

void AppHostPluginsHub::Clear() {
    uniquePlugins_.clear();
    chunks_.clear();
    isSorted_ = true;
}

void AppHostPluginsHub::Sort() {
    if (isSorted_) return;
    std::ranges::stable_sort(chunks_, std::greater{}, [](const auto& chunk) { return chunk->layer(); });
    isSorted_ = true;
}

std::span<const std::unique_ptr<AppHostPluginsHub::Chunk>> AppHostPluginsHub::Chunks() {
    Sort();
    return chunks_;
}

}  // namespace modules::vessa
