#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <typeindex>
#include <vector>

#include "engine/base/tasks.h"

namespace modules::vessa {

class IAppHost;
class IAppHostBuilder;

// The host layer a plug-in or a lifecycle handler belongs to. Higher layers are nearer the framework's core: they
// start first, and hear launch and resume first and pause and quit last.
enum class AppHostLayer : std::int32_t {
    Application = 0,
    Default = 0,
    PreApplication = 10,
    PostInternal = 90,
    Internal = 100,
};

// A piece that extends the host: set up when added to a builder, then configured (registering its services) and run
// (starting them) when the host starts.
class IAppHostPlugin {
public:
    virtual ~IAppHostPlugin() = default;
    virtual AppHostLayer layer() const = 0;
    virtual void Setup(IAppHostBuilder& builder) = 0;
    virtual engine::Task<> ConfigureAsync(IAppHost& host) = 0;
    virtual engine::Task<> RunAsync(IAppHost& host) = 0;
};

using AppHostPlugin = std::shared_ptr<IAppHostPlugin>;

// The host's plug-ins, at most one of each exact type, grouped in chunks by layer and handed out highest layer first;
// inside a chunk in the order they were added. Used from the main thread only.
class AppHostPluginsHub {
public:
    // The plug-ins of one layer.
    class Chunk {
    public:
        explicit Chunk(AppHostLayer layer) : layer_(layer) {}

        AppHostLayer layer() const { return layer_; }
        std::size_t count() const { return plugins_.size(); }
        auto begin() const { return plugins_.begin(); }
        auto end() const { return plugins_.end(); }

        void Add(AppHostPlugin plugin) { plugins_.push_back(std::move(plugin)); }
        // The first plug-in of exactly that type, or none.
        AppHostPlugin Get(std::type_index type) const;
        template <class T>
        std::shared_ptr<T> Get() const {
            return std::static_pointer_cast<T>(Get(typeid(T)));
        }
        bool Remove(const AppHostPlugin& plugin);
        bool Remove(std::type_index type);
        template <class T>
        bool Remove() {
            return Remove(typeid(T));
        }
        void Clear() { plugins_.clear(); }

    private:
        AppHostLayer layer_;
        std::vector<AppHostPlugin> plugins_;
    };

    // A null plug-in is ignored; InvalidOperationError when one of the same exact type is there.
    void AddPlugin(AppHostPlugin plugin);

    AppHostPlugin GetPlugin(std::type_index type) const;
    template <class T>
    std::shared_ptr<T> GetPlugin() const {
        return std::static_pointer_cast<T>(GetPlugin(typeid(T)));
    }
    bool ContainsPlugin(std::type_index type) const { return uniquePlugins_.contains(type); }
    template <class T>
    bool ContainsPlugin() const {
        return ContainsPlugin(typeid(T));
    }
    // Whether the plug-in registered for this plug-in's type is this very object.
    bool ContainsPlugin(const AppHostPlugin& plugin) const;

    bool RemovePlugin(const AppHostPlugin& plugin);
    bool RemovePlugin(std::type_index type);
    template <class T>
    bool RemovePlugin() {
        return RemovePlugin(typeid(T));
    }

    Chunk* GetChunk(AppHostLayer layer) const;
    bool ContainsChunk(AppHostLayer layer) const { return GetChunk(layer) != nullptr; }
    void Clear();
    void Sort();
    // The chunks from the highest layer to the lowest.
    std::span<const std::unique_ptr<Chunk>> Chunks();

private:
    // Takes an emptied chunk out of the list.
    void DropIfEmpty(Chunk& chunk);

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::map<std::type_index, AppHostPlugin> uniquePlugins_;
    bool isSorted_ = true;
};

}  // namespace modules::vessa
