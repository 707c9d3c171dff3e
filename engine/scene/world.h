#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/game_time.h"
#include "engine/base/handle.h"
#include "engine/base/signal.h"

namespace engine {

class Node;
class Script;

// Builds a scene's nodes under the node that holds the scene, a share each frame: returns true once everything is
// there. Loading may span frames; the scene stays inactive (nothing of it runs) until the builder is done.
using SceneBuilder = std::function<bool(Node& sceneRoot)>;
// Says how to build the scene of a name (the content layer installs one), or nothing when there is no such scene.
using SceneSource = std::function<std::optional<SceneBuilder>(std::string_view name)>;

// A scene on its way in: done once its builder has finished and the scene is active.
class SceneLoad final : public Trackable {
public:
    const std::string& name() const { return name_; }
    // Finished: built and active, or abandoned (unloaded, or its builder failed).
    bool done() const { return done_; }
    bool failed() const { return failed_; }
    Signal<> finished;

private:
    friend class World;
    std::string name_;
    Handle<Node> root_;
    SceneBuilder builder_;
    bool done_ = false;
    bool failed_ = false;
};

// Everything that exists in the game's scene: the persistent root, whose nodes are kept across scene loads, and the
// scenes, named subtrees loaded additively beside it and unloaded by name. It runs the scripts' hooks for the frame
// loop and destroys what was destroyed at the end of each frame.
class World final {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Destroys every scene and everything kept across loads, running their hooks, while what their scripts use is
    // still alive: an owner calls it before it lets the world's services go.
    void Clear();

    // A new top node of the active scene (of the persistent root while no scene exists), or a child of `parent`.
    Node& CreateNode(std::string name, Node* parent = nullptr);
    // Moves a node (with what is below it) to the top of the persistent root, keeping its place in the world, so that
    // unloading its scene leaves it alone.
    void KeepAcrossLoads(Node& node);
    Node& persistentRoot() const { return *persistent_; }

    // --- scenes

    // A new empty scene, active at once; it becomes the active scene (where parentless nodes go).
    Node& CreateScene(std::string name);
    // Starts loading the named scene through the scene source; it is built over the following frames, after the
    // deferred destruction, and becomes the active scene when done. Nothing when the source knows no such scene
    // (the source has said why).
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string name);
    // Loads the named scene within this call. Nothing when there is no such scene.
    Node* LoadScene(std::string name);
    void SetSceneSource(SceneSource source) { source_ = std::move(source); }
    // Destroys the scene's nodes at the end of the frame; false if no scene of that name is loaded. A scene being
    // loaded is abandoned.
    bool UnloadScene(std::string_view name);
    // The node that holds the named scene's top nodes (named like the scene), nullptr if it is not loaded (or not
    // yet finished); the first loaded of that name if there are several.
    Node* scene(std::string_view name) const;
    Node* activeScene() const;
    void SetActiveScene(Node& scene);
    std::vector<std::string> sceneNames() const;

    // The active node at a path whose first name is a top node of the persistent root or of a loaded scene (those
    // searched in that order), and whose other names are children below it; nullptr if there is none.
    Node* Find(std::string_view path) const;

    // --- what the frame loop drives

    const GameTime& time() const { return time_; }
    void RunFixedStep();
    void RunUpdate();
    void RunLateUpdate();
    // Destroys what was destroyed this frame (calling disabled and destroyed hooks first), then moves scene loads
    // a step on.
    void RunEndOfFrame();

    // --- the application's life: tells every running script (enabled, on an active node), persistent ones first,
    // then the scenes' in load order

    void BroadcastFocusChanged(bool hasFocus);
    void BroadcastPauseChanged(bool paused);
    void BroadcastQuitting();

    // --- stats

    // Nodes of the game, scenes' top nodes included; the world's own roots are not counted.
    std::size_t nodeCount() const { return nodeCount_ - 2; }
    std::size_t scriptCount() const { return scriptCount_; }

    // While one lives, scripts added get their created and enabled hooks only when the last one ends, in the
    // order they were added, so that whoever builds a tree from a template can set fields and references first.
    class InstantiationScope {
    public:
        explicit InstantiationScope(World& world);
        ~InstantiationScope();
        InstantiationScope(const InstantiationScope&) = delete;
        InstantiationScope& operator=(const InstantiationScope&) = delete;

    private:
        World& world_;
    };

private:
    friend class Node;
    friend class Script;
    friend class FrameLoop;

    Node& DefaultParent() const;
    void Register(Script& script);
    void QueueStart(Script& script);
    void QueueDestroy(Node& node);
    void QueueDestroy(Script& script);
    void RunStarts();
    void RunPhase(std::vector<Script*>& list, unsigned phase);
    void DestroyPending();
    void BroadcastToRunning(int hook, bool flag);
    void StepLoads();
    // Runs one step of a load's builder, finishing the load when the step completes it or throws.
    void BuildLoadStep(SceneLoad& load);
    void FinishLoad(SceneLoad& load, bool built);

    GameTime time_;
    std::unique_ptr<Node> root_;
    Node* persistent_ = nullptr;
    std::vector<Handle<Node>> scenes_;  // in load order
    Handle<Node> activeScene_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    SceneSource source_;

    std::vector<Script*> fixedStep_;
    std::vector<Script*> update_;
    std::vector<Script*> lateUpdate_;
    std::vector<Script*> starts_;
    std::vector<Handle<Node>> destroyNodes_;
    std::vector<Handle<Script>> destroyScripts_;
    std::vector<Handle<Script>> awaitingInstantiation_;
    int instantiationDepth_ = 0;
    std::size_t nodeCount_ = 0;
    std::size_t scriptCount_ = 0;
};

}  // namespace engine
