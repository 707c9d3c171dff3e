/*
 * Recycles copies of templates: they are parked inactive on a stack and handed out again instead
 * of being made anew. A request goes from the helper to the manager, which finds the template's
 * pool, and on to the pool, which supplies a copy; a script on the copy remembers the pool and
 * leads it back. Pools are looked up by template pointer, so a template must outlive its pools and
 * copies. Nodes and pools are held through handles that go empty when the target is destroyed, so
 * code tests them before use.
 */
#include "modules/framework/utilities/object_pool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general::obsolete {

namespace {

// An asset's name is the last segment of its address.
std::string NameOf(const engine::Template& prefab) {
    const std::string& address = prefab.address();
    const auto slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

std::size_t TreeSize(const engine::Node& node) {
    std::size_t size = 1;
    for (std::size_t i = 0; i < node.childCount(); ++i) size += TreeSize(node.child(i));
    return size;
}

}  // namespace

// The inPool test is what keeps a copy from being parked twice; Push sets the flag but does not
// look at it.
void PoolableObjectInfo::ReturnToPool() {
    if (auto* pool = poolReference.get(); pool && !inPool) pool->Push(node());
}

engine::Handle<ObjectPool> PoolableObjectInfo::GetPool() {
    CheckPool();
    return poolReference;
}

// Needs source to be set. The pool comes from the manager, which makes one if the template has
// none yet.
void PoolableObjectInfo::CheckPool() {
    if (poolReference || !source) return;
    poolReference = engine::Handle<ObjectPool>(&PoolManager::Instance(world()).PoolForObject(*source));
}

void ObjectPool::Describe(engine::TypeBuilder<ObjectPool>& type) {
    type.Name("Modules.General.Obsolete.ObjectPool").Base<engine::Script>();
    type.Field("prefab", &ObjectPool::prefab)
        .Field("preInstantiateCount", &ObjectPool::preInstantiateCount)
        .Field("autoExtend", &ObjectPool::autoExtend);
}

void PoolManager::Describe(engine::TypeBuilder<PoolManager>& type) {
    type.Name("Modules.General.Obsolete.PoolManager").Base<engine::Script>();
}

// The copies made in advance go through Push like returned ones, so their return callbacks run
// before they have ever been taken out. With a positive count, a missing prefab throws here.
void ObjectPool::OnStarted() {
    Parent = node().handle();
    for (int i = 0; i < preInstantiateCount; ++i) {
        if (engine::Node* object = CreateNewObject()) Push(*object);
    }
}

std::size_t ObjectPool::ParkedNodeCount() const {
    std::size_t count = 0;
    for (const auto& parked : stack_) {
        if (const engine::Node* node = parked.get()) count += TreeSize(*node);
    }
    return count;
}

// Skips handles of copies destroyed while parked. Taking from the back leaves the bottom of the
// stack untouched, so the smallest size reached is the number of copies nobody needed; Push leaves
// that mark alone.
engine::Node* ObjectPool::PopObject() {
    engine::Node* taken = nullptr;
    while (!stack_.empty() && !taken) {
        taken = stack_.back().get();
        stack_.pop_back();
    }
    untaken_ = std::min(untaken_, stack_.size());
    return taken;
}

// Example with preInstantiateCount 1: the last call left 5 parked and untaken_ 5. Three are taken,
// which lowers untaken_ to 2, and then returned. This call destroys min(2, 5 - 1) = 2 from the
// bottom, keeps 3 and starts again with untaken_ 3. The first call on a pool destroys nothing,
// since untaken_ starts at 0.
void ObjectPool::LetGoOfUntakenCopies() {
    // A copy destroyed while parked (with a parent that went) leaves only its empty handle behind.
    const std::size_t before = stack_.size();
    std::erase_if(stack_, [](const engine::Handle<engine::Node>& parked) { return !parked; });
    // The vanished copies are all charged to the untaken ones, wherever they stood, which errs
    // towards keeping copies. The min keeps the unsigned count from wrapping below zero.
    untaken_ -= std::min(untaken_, before - stack_.size());
    const std::size_t ready = std::size_t(std::max(preInstantiateCount, 0));
    const std::size_t gone = std::min(untaken_, stack_.size() > ready ? stack_.size() - ready : 0);
    for (std::size_t i = 0; i < gone; ++i) stack_[i]->Destroy();
    stack_.erase(stack_.begin(), stack_.begin() + std::ptrdiff_t(gone));
    untaken_ = stack_.size();
    currentCount = GetObjectsCount();
}

void ObjectPool::PushObject(engine::Node& object) { stack_.push_back(object.handle()); }

// Returns an active-or-not copy as the template made it, not yet on the stack: Pop hands it out
// directly, OnStarted parks it.
engine::Node* ObjectPool::CreateNewObject() {
    if (!prefab) throw std::logic_error("Missing prefab in pool : " + node().name());
    engine::Node* object = prefab->Instantiate(world(), Parent ? Parent.get() : &node());
    if (!object) return nullptr;
    // A template may already carry the script; then that one is filled in rather than a second one
    // added.
    auto* info = object->GetScript<PoolableObjectInfo>();
    if (!info) info = &object->AddScript<PoolableObjectInfo>();
    info->poolReference = engine::Handle<ObjectPool>(this);
    info->source = prefab;
    return object;
}

engine::Node* ObjectPool::Pop(const std::function<void(engine::Node&)>& preAction) {
    engine::Node* object = PopObject();
    if (!object) {
        if (!autoExtend) return nullptr;
        object = CreateNewObject();
        if (!object) return nullptr;
    }
    // Activation precedes the callbacks because they reach active descendants. The inPool flag is
    // cleared before preAction, so the code called from here on sees the object as taken out.
    object->SetActive(true);
    if (auto* info = object->GetScript<PoolableObjectInfo>()) info->inPool = false;
    if (preAction) preAction(*object);
    for (auto* callback : object->GetScriptsInChildren<IPoolCallback>()) callback->OnCreateFromPool();
    for (auto* callback : object->GetScripts<IPoolCallback>()) callback->OnPop();
    object->BroadcastTakenFromPool();
    currentCount = GetObjectsCount();
    return object;
}

// Mirrors Pop: the callbacks run while the object is still active, and deactivation comes last.
// Moving SetActive(false) up would hide the object's scripts from them.
void ObjectPool::Push(engine::Node& object) {
    if (auto* info = object.GetScript<PoolableObjectInfo>()) info->inPool = true;
    PushObject(object);
    for (auto* callback : object.GetScriptsInChildren<IPoolCallback>()) callback->OnReturnToPool();
    for (auto* callback : object.GetScripts<IPoolCallback>()) callback->OnPush();
    object.BroadcastReturnedToPool();
    object.SetPosition(GO_POOL_POSITION);
    engine::Node* park = Parent.get();
    // Parent is empty until OnStarted has run, or once its node is destroyed; the manager's shared
    // root takes the copy then.
    if (!park) park = &PoolManager::Instance(world()).PoolObjectsRoot();
    if (object.parent() != park) object.SetParent(park);
    object.SetActive(false);
    currentCount = GetObjectsCount();
}

PoolManager& PoolManager::Instance(engine::World& world) {
    if (auto* manager = InstanceIfExist()) return *manager;
    engine::Node& node = world.CreateNode("PoolManager");
    world.KeepAcrossLoads(node);
    // Its creation hook registers it, unless another manager came first.
    auto& made = node.AddScript<PoolManager>();
    PoolManager* manager = InstanceIfExist();
    return manager ? *manager : made;
}

PoolManager* PoolManager::Instance() {
    engine::World* world = SingletonWorld::Get();
    return world ? &Instance(*world) : InstanceIfExist();
}

void PoolManager::OnCreated() {
    // Registration comes first.
    SingletonBehaviour<PoolManager>::OnCreated();
    for (auto* pool : node().GetScriptsInChildren<ObjectPool>()) {
        // Recorded before the checks, so that pools without a prefab or with a duplicate one still
        // take part in node counting and release, although FindPool cannot reach them. Of
        // duplicates, the first keeps the template.
        pools_.emplace_back(pool);
        if (!pool->prefab) {
            CustomDebug::LogError("Missing prefab in pool : " + pool->node().name());
        } else if (poolMap_.contains(pool->prefab)) {
            CustomDebug::LogError("Duplicate : " + NameOf(*pool->prefab));
        } else {
            poolMap_.emplace(pool->prefab, engine::Handle<ObjectPool>(pool));
        }
    }
}

void PoolManager::OnDestroyed() { SingletonBehaviour<PoolManager>::OnDestroyed(); }

ObjectPool& PoolManager::PoolForObject(const engine::Template& prefab) {
    if (ObjectPool* pool = FindPool(prefab)) return *pool;
    engine::Node& holder = node().AddChild(NameOf(prefab) + "Pool");
    holder.SetPosition({0, 0, 0});
    auto& pool = holder.AddScript<ObjectPool>();
    pool.prefab = &prefab;
    pool.autoExtend = true;
    pools_.emplace_back(&pool);
    // Assigned rather than emplaced: an entry whose pool was destroyed still holds its key, and
    // emplace would leave the empty handle in place.
    poolMap_[&prefab] = engine::Handle<ObjectPool>(&pool);
    return pool;
}

ObjectPool* PoolManager::FindPool(const engine::Template& prefab) const {
    const auto found = poolMap_.find(&prefab);
    return found == poolMap_.end() ? nullptr : found->second.get();
}

void PoolManager::RemoveObjectPool(ObjectPool& pool) {
    // Sweeps out handles of destroyed pools as well. The pool itself and its copies are not
    // destroyed.
    std::erase_if(pools_, [&](const auto& held) { return held.get() == &pool || !held; });
    if (pool.prefab) poolMap_.erase(pool.prefab);
}

std::size_t PoolManager::PoolNodeCount() const {
    std::size_t count = 1;
    for (const auto& pool : pools_) {
        const ObjectPool* held = pool.get();
        if (!held) continue;
        count += held->ParkedNodeCount();
        // A pool script sitting on the manager's own node adds no node, as that one is in the
        // initial 1. One separate pool with two parked copies of 3 nodes gives 1 + 6 + 1 = 8.
        if (&held->node() != &node()) ++count;
    }
    return count;
}

void PoolManager::LetGoOfUntakenCopies() {
    for (const auto& pool : pools_) {
        if (ObjectPool* held = pool.get()) held->LetGoOfUntakenCopies();
    }
}

engine::Node& PoolManager::PoolObjectsRoot() {
    // Made on first need, and again if the earlier root was destroyed.
    if (!poolObjectsRoot_) poolObjectsRoot_ = world().CreateNode("PoolObjectsRoot").handle();
    return *poolObjectsRoot_;
}

engine::Node* ObjectPoolHelper::Clone(engine::World& world, const engine::Template& prefab, bool autocreatepool,
                                      const std::function<void(engine::Node&)>& preAction) {
    ObjectPool* pool = nullptr;
    // Without autocreatepool the lookup has no side effects: neither a manager nor a pool is
    // created.
    if (autocreatepool) {
        pool = &PoolManager::Instance(world).PoolForObject(prefab);
    } else if (auto* manager = PoolManager::InstanceIfExist()) {
        pool = manager->FindPool(prefab);
    }
    if (pool) {
        if (engine::Node* object = pool->Pop(preAction)) return object;
    }
    // This copy gets no parent, whereas a pooled one still hangs under its pool's park, so callers
    // should set the parent themselves if it matters.
    return prefab.Instantiate(world);
}

void ObjectPoolHelper::ReturnToPool(engine::Node& object) {
    // The script's presence decides, not the state of the pool.
    if (auto* info = object.GetScript<PoolableObjectInfo>())
        info->ReturnToPool();
    else
        object.Destroy();
}

}  // namespace modules::general::obsolete
