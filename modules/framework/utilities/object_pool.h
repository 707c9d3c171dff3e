#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"

namespace engine {
class Node;
class Template;
class World;
}  // namespace engine

namespace modules::general::obsolete {

class ObjectPool;

// Scripts of a pooled object that want to hear it leave and re-enter its pool.
class IPoolCallback {
public:
    virtual ~IPoolCallback() = default;
    // On the object and its active descendants when it is taken out, and when it is put back.
    virtual void OnCreateFromPool() = 0;
    virtual void OnReturnToPool() = 0;
    // On the object itself, after those.
    virtual void OnPop() = 0;
    virtual void OnPush() = 0;
};

// The pool bookkeeping that every pooled object carries: which pool it belongs to and whether it is parked there.
class PoolableObjectInfo final : public engine::Script {
public:
    engine::Handle<ObjectPool> poolReference;
    bool inPool = false;
    const engine::Template* source = nullptr;  // the template it was made from

    // Puts the object back into its pool, once: an object already parked, or whose pool is gone, stays as it is.
    void ReturnToPool();
    engine::Handle<ObjectPool> GetPool();
    // Finds (or makes) the pool of the object's template when it has none.
    void CheckPool();
    engine::Node& CachedTransform() { return node(); }
};

// Copies of one template, parked inactive under the pool when not in use; the one returned last is handed out
// first. Views of race entities, sound views, effects and garage cards come from here.
class ObjectPool final : public engine::Script {
public:
    static constexpr engine::Vec3 GO_POOL_POSITION{0, 0, -1000};

    const engine::Template* prefab = nullptr;
    engine::Handle<engine::Node> Parent;
    int preInstantiateCount = 0;
    // Make a new copy when the pool is empty (pools that the manager makes do).
    bool autoExtend = false;
    int currentCount = 0;

    // A parked copy (or a new one), active, after `preAction` and the pool callbacks; none when the pool is empty and
    // may not grow. It keeps the park's parent and position: placing it is the caller's business.
    engine::Node* Pop(const std::function<void(engine::Node&)>& preAction = {});
    void Push(engine::Node& object);
    static void Describe(engine::TypeBuilder<ObjectPool>& type);
    int GetObjectsCount() const { return static_cast<int>(stack_.size()); }
    int GetStackLength() const { return GetObjectsCount(); }
    // The nodes of the parked copies, each copy's whole tree.
    std::size_t ParkedNodeCount() const;
    // The top parked copy, taken off the stack as it is (still inactive, no callbacks), for whoever unloads the pool.
    engine::Node* PopObjectForUnload() { return PopObject(); }
    // Destroys the parked copies that stood in the pool, untaken, since the last call, beyond those made ready in
    // advance, so that the pool holds as many as were in use at once since then rather than the most ever in use.
    void LetGoOfUntakenCopies();

protected:
    void OnStarted() override;

private:
    engine::Node* PopObject();
    void PushObject(engine::Node& object);
    // Throws std::logic_error ("Missing prefab in pool : " + name) without a template.
    engine::Node* CreateNewObject();

    std::vector<engine::Handle<engine::Node>> stack_;
    // The fewest copies parked at once since the last LetGoOfUntakenCopies: the bottom ones, which nobody took.
    std::size_t untaken_ = 0;
};

// The pools of the game's templates, one per template, under one manager node that lives across scene loads. It is a
// process-wide singleton: the first manager created is the one, whether placed in a scene or made on demand.
class PoolManager final : public SingletonBehaviour<PoolManager> {
public:
    // The registered manager, or a new one (a node "PoolManager" in that world) when there is none.
    static PoolManager& Instance(engine::World& world);
    // The same in the singletons' world; none when that is not set.
    static PoolManager* Instance();

    // The template's pool, made (growing on demand) when there is none.
    ObjectPool& PoolForObject(const engine::Template& prefab);
    ObjectPool* FindPool(const engine::Template& prefab) const;
    void RemoveObjectPool(ObjectPool& pool);
    // The nodes of the pools, none of them in play: the manager's own, each pool's and the copies parked in them for
    // reuse. A pool stays for the process once its template is first pooled (a wreck's, the first time a car of its
    // kind is destroyed), so what is in play is counted without them.
    std::size_t PoolNodeCount() const;
    // Each pool lets go of the copies that nobody took since the last call (ObjectPool::LetGoOfUntakenCopies).
    void LetGoOfUntakenCopies();
    // Where parked copies go whose pool has no parent yet.
    engine::Node& PoolObjectsRoot();

    static void Describe(engine::TypeBuilder<PoolManager>& type);

protected:
    // Takes in the pools placed under the manager's node; one without a template or with a template already taken
    // is logged and left unreachable.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::vector<engine::Handle<ObjectPool>> pools_;
    std::map<const engine::Template*, engine::Handle<ObjectPool>> poolMap_;
    engine::Handle<engine::Node> poolObjectsRoot_;
};

class ObjectPoolHelper {
public:
    // A copy from the template's pool (made when `autocreatepool`, else only an existing one is used), or a plain copy
    // when there is no pool or it is empty (`preAction` is not called for that one).
    static engine::Node* Clone(engine::World& world, const engine::Template& prefab, bool autocreatepool,
                               const std::function<void(engine::Node&)>& preAction = {});
    // Back into its pool, or destroyed when it came from none.
    static void ReturnToPool(engine::Node& object);
};

}  // namespace modules::general::obsolete
