/*
 * Keeps the node tree under one root, whose children are the scenes and a persistent node, and
 * drives the scripts in it through the phases of a frame. Scripts sit in flat lists by phase;
 * starts run before fixed steps and updates, and the end of the frame first frees what was
 * destroyed, then advances scene loads. Destruction is queued and worked off in rounds, so the raw
 * pointers in the phase lists stay valid while hooks run. Whatever has to survive a hook that may
 * free things is held by Handle instead.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/script.h"

namespace engine {

namespace {

// Bounds the rounds of Clear and DestroyPending, so that hooks which keep creating or destroying
// things cannot hold the loop forever.
constexpr int kMaxDestroyRounds = 64;

}  // namespace

World::World() {
    root_.reset(new Node(*this, ""));
    // The root has no parent to take its activity from, so it is set by hand, and before the first
    // child is created beneath it.
    root_->activeInHierarchy_ = true;
    persistent_ = &CreateNode("persistent", root_.get());
}

World::~World() {
    // Hooks run while the tree is still whole. The root is then freed explicitly, while the
    // world's members still exist: script destructors write scriptCount_.
    Clear();
    root_.reset();
}

void World::Clear() {
    // Unfinished loads are dropped without emitting finished; their half-built roots are children
    // of root_ and go with the scenes below.
    loads_.clear();
    // Scenes go first, newest first, then what was kept across loads; their hooks may still destroy more.
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        std::vector<Node*> tops;
        for (const auto& child : root_->children_) {
            if (child.get() != persistent_) tops.push_back(child.get());
        }
        // With scenes A and B and a kept node P, the order is B, A, P. The persistent node itself
        // is left out and stays usable.
        std::reverse(tops.begin(), tops.end());
        for (const auto& child : persistent_->children_) tops.push_back(child.get());
        if (tops.empty() && destroyNodes_.empty() && destroyScripts_.empty()) break;
        for (Node* top : tops) top->Destroy();
        DestroyPending();
    }
}

Node& World::CreateNode(std::string name, Node* parent) {
    Node& target = parent ? *parent : DefaultParent();
    auto node = std::unique_ptr<Node>(new Node(*this, std::move(name)));
    Node& created = *node;
    target.AdoptChild(std::move(node), target.children_.size());
    // Destroying and active state both depend on the ancestors, so they are worked out only once
    // the node hangs in the tree.
    created.PropagateDestroying();
    created.RefreshActive();
    return created;
}

Node& World::DefaultParent() const {
    Node* scene = activeScene();
    return scene ? *scene : *persistent_;
}

void World::KeepAcrossLoads(Node& node) { node.SetParent(persistent_, true); }

// --- scenes

Node& World::CreateScene(std::string name) {
    Node& scene = CreateNode(std::move(name), root_.get());
    scenes_.push_back(scene.handle());
    // The new scene becomes the default parent at once, so nodes created without a parent now land
    // in it.
    activeScene_ = scene.handle();
    return scene;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string name) {
    if (!source_) {
        log::Error("scene", "no scene source is installed to load '" + name + "'");
        return nullptr;
    }
    std::optional<SceneBuilder> builder = source_(name);
    if (!builder) return nullptr;
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    load->builder_ = std::move(*builder);
    Node& root = CreateNode(std::move(name), root_.get());
    // Kept inactive while it is built, so its scripts get no OnCreated before FinishLoad switches
    // the whole scene on. Until then it is not in scenes_ either, and Find and scene() do not see
    // it.
    root.SetActive(false);
    load->root_ = root.handle();
    loads_.push_back(load);
    return load;
}

Node* World::LoadScene(std::string name) {
    auto load = LoadSceneAsync(std::move(name));
    if (!load) return nullptr;
    while (!load->done_) BuildLoadStep(*load);
    // LoadSceneAsync also listed the load for StepLoads, which has nothing left to do for it.
    std::erase(loads_, load);
    return load->failed_ ? nullptr : load->root_.get();
}

void World::StepLoads() {
    // Works on a copy, since builders and finished handlers may start or cancel loads; a load
    // begun here takes its first step in a later call.
    auto loads = loads_;
    for (const auto& load : loads) {
        if (load->done_) continue;
        // The root was freed before the build ended, so there is nothing to build into and the
        // load counts as failed.
        if (!load->root_) {
            FinishLoad(*load, false);
            continue;
        }
        BuildLoadStep(*load);
    }
    std::erase_if(loads_, [](const auto& load) { return load->done_; });
}

void World::BuildLoadStep(SceneLoad& load) {
    bool built = false;
    Node& root = *load.root_;
    // One call of the builder is one step: true ends the load, false asks for another step, and a
    // fault fails it.
    if (!Guarded("scene " + load.name_, [&] { built = load.builder_(root); })) {
        FinishLoad(load, false);
    } else if (built) {
        FinishLoad(load, true);
    }
}

void World::FinishLoad(SceneLoad& load, bool built) {
    // The outcome is recorded before any hook or handler runs, so they see a load that is already
    // done.
    load.done_ = true;
    load.failed_ = !built;
    load.builder_ = nullptr;
    if (Node* root = load.root_.get()) {
        if (built) {
            // Listed and made active before SetActive, because the hooks that activation sets off
            // may create nodes without a parent, and those belong in this scene.
            scenes_.push_back(root->handle());
            activeScene_ = root->handle();
            root->SetActive(true);
        } else if (!root->destroying()) {
            root->Destroy();
        }
    }
    load.finished.Emit();
}

bool World::UnloadScene(std::string_view name) {
    for (const auto& scene : scenes_) {
        // Scenes already going are passed over, so with two scenes named "race" a first call takes
        // the older and a second call the newer.
        if (scene && !scene->destroying() && scene->name() == name) {
            scene->Destroy();
            return true;
        }
    }
    for (const auto& load : loads_) {
        if (!load->done_ && load->name_ == name) {
            // Cancelling an unfinished load still emits finished, with failed_ set.
            FinishLoad(*load, false);
            return true;
        }
    }
    return false;
}

Node* World::scene(std::string_view name) const {
    for (const auto& scene : scenes_) {
        // A scene being destroyed is still returned until it is freed, unlike in activeScene().
        if (scene && scene->name() == name) return scene.get();
    }
    return nullptr;
}

Node* World::activeScene() const {
    if (activeScene_ && !activeScene_->destroying()) return activeScene_.get();
    // When the chosen scene is gone or going, the newest living one stands in, without being
    // stored as the choice.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        if (*it && !(*it)->destroying()) return it->get();
    }
    return nullptr;
}

void World::SetActiveScene(Node& scene) {
    if (scene.parent_ != root_.get() || &scene == persistent_) {
        throw std::logic_error("'" + scene.name() + "' is not a scene");
    }
    activeScene_ = scene.handle();
}

std::vector<std::string> World::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& scene : scenes_) {
        if (scene) names.push_back(scene->name());
    }
    return names;
}

Node* World::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view top = path.substr(0, slash);
    // "a/b/c" splits into "a" and "b/c". For plain "a" the rest is empty, and Node::Find then
    // gives the top node itself.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (top.empty()) return nullptr;
    auto search = [&](const Node& container) -> Node* {
        for (const auto& child : container.children_) {
            if (child->name() != top) continue;
            // A miss or an inactive result does not end the search; the next top node of the same
            // name is tried.
            if (Node* found = child->Find(rest); found && found->activeInHierarchy()) return found;
        }
        return nullptr;
    };
    if (Node* found = search(*persistent_)) return found;
    for (const auto& scene : scenes_) {
        if (!scene) continue;
        if (Node* found = search(*scene)) return found;
    }
    return nullptr;
}

// --- frame phases

void World::Register(Script& script) {
    // There is no check for repeats: a script registered twice would get its hook twice in each
    // pass.
    if (script.phases_ & detail::ScriptHooks::kFixedStep) fixedStep_.push_back(&script);
    if (script.phases_ & detail::ScriptHooks::kUpdate) update_.push_back(&script);
    if (script.phases_ & detail::ScriptHooks::kLateUpdate) lateUpdate_.push_back(&script);
}

void World::QueueStart(Script& script) {
    if (script.startQueued_) return;
    script.startQueued_ = true;
    starts_.push_back(&script);
}

void World::RunStarts() {
    // Scripts enabled by a started hook join the same pass.
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        Script* script = starts_[i];
        // Cleared before the checks, so a script skipped because it was disabled can queue again
        // when it is next enabled.
        script->startQueued_ = false;
        if (script->started_ || !script->live_ || script->destroying()) continue;
        script->started_ = true;
        script->Call(Script::Hook::Started);
    }
    starts_.clear();
}

void World::RunPhase(std::vector<Script*>& list, unsigned phase) {
    const auto hook = phase == detail::ScriptHooks::kFixedStep ? Script::Hook::FixedStep
                      : phase == detail::ScriptHooks::kUpdate  ? Script::Hook::Update
                                                               : Script::Hook::LateUpdate;
    // Scripts added during the pass wait for the next one; nothing leaves the list before the frame's end.
    const std::size_t count = list.size();
    // Walks by index, as a hook may add scripts and make the vector reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        Script* script = list[i];
        if (script->live_ && script->started_ && !script->destroying()) script->Call(hook);
    }
}

void World::RunFixedStep() {
    RunStarts();
    RunPhase(fixedStep_, detail::ScriptHooks::kFixedStep);
}

void World::RunUpdate() {
    RunStarts();
    RunPhase(update_, detail::ScriptHooks::kUpdate);
}

// Runs no starts: a script with an OnStarted that is enabled during the update phase gets its
// first late update after the next RunStarts.
void World::RunLateUpdate() { RunPhase(lateUpdate_, detail::ScriptHooks::kLateUpdate); }

void World::RunEndOfFrame() {
    // Destruction comes first, so StepLoads finds the handle of a freed root empty instead of
    // building into it.
    DestroyPending();
    StepLoads();
}

// --- the application's life

void World::BroadcastToRunning(int hook, bool flag) {
    std::vector<Script*> scripts;
    root_->CollectScripts(scripts);
    std::vector<Handle<Script>> running;
    for (Script* script : scripts) {
        if (script->live_) running.emplace_back(script);
    }
    for (const auto& script : running) {
        // Checked again because an earlier hook may have disabled, destroyed or freed this script
        // since the list was made.
        if (script && script->live_ && !script->destroying()) script->Call(static_cast<Script::Hook>(hook), flag);
    }
}

void World::BroadcastFocusChanged(bool hasFocus) {
    BroadcastToRunning(static_cast<int>(Script::Hook::FocusChanged), hasFocus);
}

void World::BroadcastPauseChanged(bool paused) {
    BroadcastToRunning(static_cast<int>(Script::Hook::PauseChanged), paused);
}

void World::BroadcastQuitting() { BroadcastToRunning(static_cast<int>(Script::Hook::Quitting), false); }

// --- destruction

void World::QueueDestroy(Node& node) { destroyNodes_.push_back(node.handle()); }

void World::QueueDestroy(Script& script) { destroyScripts_.push_back(Handle<Script>(&script)); }

void World::DestroyPending() {
    // Hooks run before anything is freed, and may destroy more: that is taken up by the next round.
    for (int round = 0; round < kMaxDestroyRounds && (!destroyNodes_.empty() || !destroyScripts_.empty()); ++round) {
        std::vector<Handle<Node>> nodes;
        std::vector<Handle<Script>> scripts;
        // The queues are emptied before any hook runs, so new requests collect there for the next
        // round. If the rounds run out, what is left waits for the next call.
        nodes.swap(destroyNodes_);
        scripts.swap(destroyScripts_);
        std::erase_if(nodes, [](const auto& node) { return !node || !node->destroyRequested_; });

        // A script on a node that is going anyway goes with its node; should the node be moved out of the doomed
        // tree instead, the script is taken up again in the next round.
        std::vector<Handle<Script>> withTheirNodes;
        for (const auto& script : scripts) {
            if (script && script->node_->destroying_) withTheirNodes.push_back(script);
        }
        std::erase_if(scripts, [](const auto& script) { return !script || script->node_->destroying_; });

        std::vector<Script*> doomed;
        for (const auto& node : nodes) node->CollectScripts(doomed);
        for (const auto& script : scripts) doomed.push_back(script.get());
        std::vector<Handle<Script>> hooked(doomed.begin(), doomed.end());
        for (const auto& script : hooked) {
            // When a parent and its child are both queued, the child's scripts are collected
            // twice; clearing live_ and created_ before the calls keeps each hook to one delivery.
            // All OnDisabled calls come before the first OnDestroyed.
            if (script && script->live_) {
                script->live_ = false;
                script->Call(Script::Hook::Disabled);
            }
        }
        for (const auto& script : hooked) {
            // A script whose node was never active was never created, and so gets no OnDestroyed.
            if (script && script->created_) {
                script->created_ = false;
                script->Call(Script::Hook::Destroyed);
            }
        }

        // Gather again: the hooks may have added scripts to the doomed nodes.
        doomed.clear();
        for (const auto& node : nodes) {
            if (node && node->destroyRequested_) node->CollectScripts(doomed);
        }
        for (const auto& script : scripts) {
            if (script) doomed.push_back(script.get());
        }
        // The phase and start lists hold raw pointers, so doomed scripts must leave them before
        // being freed. The mark lets one pass over each list do it.
        for (Script* script : doomed) script->doomed_ = true;
        auto isDoomed = [](const Script* script) { return script->doomed_; };
        std::erase_if(fixedStep_, isDoomed);
        std::erase_if(update_, isDoomed);
        std::erase_if(lateUpdate_, isDoomed);
        std::erase_if(starts_, isDoomed);

        for (const auto& script : scripts) {
            if (!script || !script->doomed_) continue;
            auto& owned = script->node_->scripts_;
            std::erase_if(owned, [&](const auto& entry) { return entry.get() == script.get(); });
        }
        for (const auto& node : nodes) {
            // The returned unique_ptr is discarded, which frees the node and its subtree on the
            // spot. A queued descendant freed this way has an empty handle when its turn comes.
            if (node && node->destroyRequested_ && node->parent_) node->ReleaseFromParent();
        }
        for (const auto& script : withTheirNodes) {
            // Handles of scripts that went with their nodes are empty by now; a survivor goes back
            // in the queue, which also brings on another round.
            if (script) destroyScripts_.push_back(script);
        }
    }
    std::erase_if(scenes_, [](const auto& scene) { return !scene; });
    std::erase_if(awaitingInstantiation_, [](const auto& script) { return !script; });
}

// --- instantiation

World::InstantiationScope::InstantiationScope(World& world) : world_(world) { ++world_.instantiationDepth_; }

World::InstantiationScope::~InstantiationScope() {
    // Only the outermost scope wakes the scripts: with two nested, the inner one takes the depth
    // from 2 to 1 and returns.
    if (--world_.instantiationDepth_ > 0) return;
    std::vector<Handle<Script>> waiting;
    waiting.swap(world_.awaitingInstantiation_);
    for (const auto& script : waiting) {
        // All flags are cleared before the first Sync, since a hook of one script may enable or
        // activate another, whose Sync would return early while its flag was set.
        if (auto* alive = script.get()) alive->awaitingInstantiation_ = false;
    }
    for (const auto& script : waiting) {
        if (auto* alive = script.get()) alive->Sync();
    }
}

}  // namespace engine
