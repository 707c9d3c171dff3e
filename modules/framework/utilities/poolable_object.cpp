/*
 * Serves copies of templates from one pool per template and takes them back for reuse. A request
 * finds or makes the pool, which returns a parked copy or, below its size, a new one; when it is
 * full the caller gets a plain copy. Giving a copy back parks it, switched off, under a dummy
 * node, while a real destruction takes it out of the pool's set. Pool and copies hold raw pointers
 * to each other, so whichever goes first has to clear the other's.
 */
#include "modules/framework/utilities/poolable_object.h"

#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general {

namespace {

// Pools are keyed by the template object's address in memory, so a template must outlive its pool.
// Serial numbers run across all pools and are not restarted by Reset.
struct Controller {
    bool isDuringPreload = false;
    int globalSerialNumber = 0;
    std::map<const engine::Template*, std::unique_ptr<ObjectPoolController::ObjectPool>> pools;
};

Controller& PoolControllerState() {
    static Controller controller;
    return controller;
}

void SendActivated(engine::Node& node) {
    for (auto* listener : node.GetScriptsInChildren<IPoolableObjectMessages>()) listener->OnPoolableObjectActivated();
}

// Every script of the node, those being destroyed with it too.
template <class Visit>
void ForEachScript(const engine::Node& node, const Visit& visit) {
    for (std::size_t i = 0; i < node.scriptCount(); ++i) visit(node.script(i));
}

bool CarriesPoolableObject(const engine::Node& node) {
    bool found = false;
    ForEachScript(node, [&](engine::Script& script) { found = found || dynamic_cast<PoolableObject*>(&script); });
    return found;
}

// A copy that really goes tells its scripts, and those of its children that are not poolable objects of their own.
void SendInstanceDestroy(const engine::Node& node) {
    ForEachScript(node, [](engine::Script& script) {
        if (auto* listener = dynamic_cast<IPoolableObjectMessages*>(&script)) listener->OnPoolableInstanceDestroy();
    });
    // A child with its own PoolableObject is skipped together with all beneath it, because its own
    // OnDestroyed tells that part; walking into it here would tell those scripts twice.
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        if (!CarriesPoolableObject(node.child(i))) SendInstanceDestroy(node.child(i));
    }
}

}  // namespace

void ReportPoolableReferenceNotPoolable() { CustomDebug::LogError("Object for PoolableReference must be poolable"); }

void PoolableObject::Describe(engine::TypeBuilder<PoolableObject>& type) {
    type.Name("PoolableObject").Base<engine::Script>();
    type.Field("maxPoolSize", &PoolableObject::maxPoolSize).Field("preloadCount", &PoolableObject::preloadCount);
    type.Field("doNotDestroyOnLoad", &PoolableObject::doNotDestroyOnLoad);
    type.Field("sendAwakeStartOnDestroyMessage", &PoolableObject::sendAwakeStartOnDestroyMessage);
    type.Field("sendPoolableActivateDeactivateMessages", &PoolableObject::sendPoolableActivateDeactivateMessages);
}

// The flag tells a real destruction from the broadcast that Park sends. While it is set the copy
// stays in pool_; otherwise it leaves pool_ before its scripts are told, so that no dead pointer
// stays behind.
void PoolableObject::OnDestroyed() {
    if (!destroyMessageFromPoolController_) {
        if (myPool_) myPool_->Remove(*this);
        SendInstanceDestroy(node());
    }
    destroyMessageFromPoolController_ = false;
}

int PoolableObject::DeactivateAllPoolableObjectsOfMyKind() {
    if (!myPool_) return 0;
    int count = 0;
    for (auto* instance : GetAllPoolableObjectsOfMyKind(false)) {
        myPool_->Park(*instance);
        ++count;
    }
    return count;
}

std::vector<PoolableObject*> PoolableObject::GetAllPoolableObjectsOfMyKind(bool includeInactiveObjects) const {
    std::vector<PoolableObject*> found;
    if (!myPool_) return found;
    for (auto* instance : myPool_->pool_) {
        if (includeInactiveObjects || !instance->isAvailableForPooling_) found.push_back(instance);
    }
    return found;
}

ObjectPoolController::ObjectPool::ObjectPool(engine::World& world, const engine::Template& prefab)
    : world_(world), prefab_(prefab) {}

// Copies outlive the pool, so their back pointers are cleared; a later Destroy then finds no pool
// and destroys them for real.
ObjectPoolController::ObjectPool::~ObjectPool() {
    for (auto* instance : pool_) instance->myPool_ = nullptr;
}

// Made on first use, and again once the handle has gone empty. For the address props/crate the
// last slash is at 5, so the node is named POOL:crate; an address without a slash is used whole.
engine::Node& ObjectPoolController::ObjectPool::poolParentDummy() {
    if (!poolParentDummy_) {
        const auto slash = prefab_.address().rfind('/');
        engine::Node& dummy =
            world_.CreateNode("POOL:" + prefab_.address().substr(slash == std::string::npos ? 0 : slash + 1));
        dummy.SetActive(false);
        if (prefabPoolObj_ && prefabPoolObj_->doNotDestroyOnLoad) world_.KeepAcrossLoads(dummy);
        poolParentDummy_ = dummy.handle();
    }
    return *poolParentDummy_;
}

engine::Node* ObjectPoolController::ObjectPool::CreateInstance(std::optional<engine::Vec3> position,
                                                               std::optional<engine::Quat> rotation) {
    engine::Node* copy = prefab_.Instantiate(world_);
    if (!copy) return nullptr;
    auto* instance = copy->GetScript<PoolableObject>();
    if (!instance) return copy;
    // The first copy also supplies the template's settings. Its placement is recorded before the
    // caller's is applied below, or reused copies would return to the first caller's spot. If that
    // copy is destroyed, the next new one takes over.
    if (!prefabPoolObj_) {
        prefabPoolObj_ = engine::Handle<PoolableObject>(instance);
        prefabPosition_ = copy->position();
        prefabRotation_ = copy->rotation();
        prefabScale_ = copy->localScale();
    }
    if (position && rotation) {
        copy->SetPosition(*position);
        copy->SetRotation(*rotation);
    }
    instance->myPool_ = this;
    instance->isAvailableForPooling_ = false;
    instance->createdWithPoolController_ = true;
    instance->serialNumber_ = ++PoolControllerState().globalSerialNumber;
    // A new copy starts at 1 and HandOut adds one, so a PoolableReference taken at 1 goes empty
    // once the copy has been parked and handed out again at 2.
    ++instance->usageCount_;
    if (instance->doNotDestroyOnLoad) world_.KeepAcrossLoads(*copy);
    pool_.insert(instance);
    for (auto* listener : copy->GetScriptsInChildren<IPoolableObjectMessages>(/*includeInactive=*/true)) {
        listener->OnPoolableInstanceAwake();
    }
    return copy;
}

engine::Node* ObjectPoolController::ObjectPool::GetPooledInstance(std::optional<engine::Vec3> position,
                                                                  std::optional<engine::Quat> rotation) {
    // Which parked copy is found first is not fixed, as the set is unordered. The loop must return
    // after HandOut, whose callbacks may change pool_ and invalidate the iterator.
    for (auto* instance : pool_) {
        if (!instance->isAvailableForPooling_) continue;
        engine::Node& node = instance->node();
        HandOut(*instance);
        node.SetPosition(position.value_or(prefabPosition_));
        node.SetRotation(rotation.value_or(prefabRotation_));
        node.SetLocalScale(prefabScale_);
        return &node;
    }
    // The count covers parked copies and those in use: with maxPoolSize 3 and 3 in use, 3 < 3
    // fails and the result is null. A template without a PoolableObject adds nothing to the set,
    // so 0 < 10 holds on each request and it gets a plain copy.
    const int limit = prefabPoolObj_ ? prefabPoolObj_->maxPoolSize : 10;
    if (GetObjectCount() < limit) return CreateInstance(position, rotation);
    return nullptr;
}

PoolableObject* ObjectPoolController::ObjectPool::PreloadInstance() {
    engine::Node* copy = CreateInstance({}, {});
    auto* instance = copy ? copy->GetScript<PoolableObject>() : nullptr;
    if (!instance) {
        if (copy) copy->Destroy();
        return nullptr;
    }
    instance->wasPreloaded_ = true;
    Park(*instance);
    return instance;
}

// The copy is marked available first, so a script that calls Destroy on it during the callbacks
// does not park it twice. The destroy flag goes up before the broadcast to keep the copy in pool_,
// and poolable descendants leave for their own pools before it too.
void ObjectPoolController::ObjectPool::Park(PoolableObject& instance) {
    instance.isAvailableForPooling_ = true;
    engine::Node& node = instance.node();
    if (instance.sendAwakeStartOnDestroyMessage) instance.destroyMessageFromPoolController_ = true;
    node.SetParent(nullptr);
    ParkPoolableDescendants(node);
    if (instance.sendAwakeStartOnDestroyMessage) node.BroadcastReturnedToPool();
    if (instance.sendPoolableActivateDeactivateMessages) {
        for (auto* listener : node.GetScripts<IPoolableObjectMessages>()) listener->OnPoolableObjectDeactivated();
    }
    node.SetActive(false);
    node.SetParent(&poolParentDummy());
    // Cleared again in case the broadcast did not reach OnDestroyed; left set, it would make the
    // next real destruction look like parking and leave a dead pointer in pool_.
    instance.destroyMessageFromPoolController_ = false;
}

void ObjectPoolController::ObjectPool::ParkPoolableDescendants(engine::Node& node) {
    // A snapshot: parking a child moves it out from under the node.
    std::vector<engine::Handle<engine::Node>> children;
    for (std::size_t i = 0; i < node.childCount(); ++i) children.push_back(node.child(i).handle());
    for (const auto& held : children) {
        // Parking an earlier child runs scripts that may destroy a later one, whose handle is then
        // empty.
        engine::Node* child = held.get();
        if (!child) continue;
        auto* poolable = child->GetScript<PoolableObject>();
        if (poolable && poolable->myPool_) {
            if (!poolable->isAvailableForPooling_) poolable->myPool_->Park(*poolable);
        } else {
            ParkPoolableDescendants(*child);
        }
    }
}

// The usage count rises before any script runs, so references from the previous use are already
// stale when the callbacks ask.
void ObjectPoolController::ObjectPool::HandOut(PoolableObject& instance) {
    instance.isAvailableForPooling_ = false;
    ++instance.usageCount_;
    engine::Node& node = instance.node();
    node.SetParent(nullptr);
    node.SetActive(true);
    if (instance.sendAwakeStartOnDestroyMessage) node.BroadcastTakenFromPool();
    if (instance.sendPoolableActivateDeactivateMessages) SendActivated(node);
}

// The pool keeps the world of the first request; a later call with another world gets the same
// pool until Reset.
ObjectPoolController::ObjectPool& ObjectPoolController::GetPool(engine::World& world, const engine::Template& prefab) {
    auto& pool = PoolControllerState().pools[&prefab];
    if (!pool) pool = std::make_unique<ObjectPool>(world, prefab);
    return *pool;
}

engine::Node* ObjectPoolController::Instantiate(engine::World& world, const engine::Template& prefab) {
    ObjectPool& pool = GetPool(world, prefab);
    if (engine::Node* instance = pool.GetPooledInstance()) return instance;
    return InstantiateWithoutPool(world, prefab);
}

engine::Node* ObjectPoolController::Instantiate(engine::World& world, const engine::Template& prefab,
                                                engine::Vec3 position, engine::Quat rotation) {
    ObjectPool& pool = GetPool(world, prefab);
    if (engine::Node* instance = pool.GetPooledInstance(position, rotation)) return instance;
    engine::Node* copy = InstantiateWithoutPool(world, prefab);
    if (copy) {
        copy->SetPosition(position);
        copy->SetRotation(rotation);
    }
    return copy;
}

engine::Node* ObjectPoolController::InstantiateWithoutPool(engine::World& world, const engine::Template& prefab) {
    engine::Node* copy = prefab.Instantiate(world);
    if (!copy) return nullptr;
    if (auto* poolable = copy->GetScript<PoolableObject>()) {
        if (poolable->doNotDestroyOnLoad) world.KeepAcrossLoads(*copy);
        poolable->Destroy();
    }
    return copy;
}

void ObjectPoolController::Destroy(engine::Node& object) {
    if (auto* poolable = object.GetScript<PoolableObject>()) {
        if (poolable->myPool_) {
            if (!poolable->isAvailableForPooling_) poolable->myPool_->Park(*poolable);
            return;
        }
        // A copy whose pool was reset also comes here, but its createdWithPoolController_ is still
        // true, so it goes without the warning.
        if (!poolable->createdWithPoolController_) {
            CustomDebug::LogWarning("Poolable object " + object.name() + " not created with ObjectPoolController");
        }
        object.Destroy();
        return;
    }
    // Children are detached first, so pooled ones are parked rather than lost with the object.
    // Counting down keeps the index valid as childCount shrinks: for three children i is 2, 1, 0.
    for (std::size_t i = object.childCount(); i-- > 0;) {
        engine::Node& child = object.child(i);
        child.SetParent(nullptr);
        Destroy(child);
    }
    object.Destroy();
}

void ObjectPoolController::Preload(engine::World& world, const engine::Template& prefab) {
    ObjectPool& pool = GetPool(world, prefab);
    PoolControllerState().isDuringPreload = true;
    struct Clear {
        ~Clear() { PoolControllerState().isDuringPreload = false; }
    } clear;
    if (!pool.settings()) {
        // The template's settings are known from a first copy.
        if (!pool.PreloadInstance()) {
            CustomDebug::LogWarning("Can not preload because prefab '" + prefab.address() + "' is not poolable");
            return;
        }
    }
    // The first copy counts too: with preloadCount 3 and an empty pool, it is one and the loop
    // adds two. Copies in use also count, so a second Preload may add nothing.
    while (pool.GetObjectCount() < pool.settings()->preloadCount) {
        if (!pool.PreloadInstance()) return;
    }
}

bool ObjectPoolController::isDuringPreload() { return PoolControllerState().isDuringPreload; }
void ObjectPoolController::SetIsDuringPreload(bool value) { PoolControllerState().isDuringPreload = value; }

void ObjectPoolController::Reset() { PoolControllerState().pools.clear(); }

}  // namespace modules::general
