/*
 * Lends out template copies and plain objects and takes them back for reuse. A take finds the
 * group for the template or type, and the group reuses an idle unit or builds one and records it
 * in the pool's mark map under its identity. Pool::Restore looks a pointer up in that map and
 * sends its unit back to the idle list. Units are held by unique_ptr, so the raw PoolUnit pointers
 * in the map stay valid while a unit moves between the lists, until ClearList drops mark and unit
 * together.
 */
#include "modules/framework/utilities/unit_pool.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace modules::general::pool {

// The pointer the caller was given, and so the key in the mark map. A unit taken for a script is
// known by that script, and passing its node to Pool::Restore finds nothing.
const void* PoolUnit::identity() const {
    if (script) return script.get();
    return node ? static_cast<const void*>(node.get()) : object.get();
}

void PoolUnit::Restore() {
    if (parentList) parentList->RestoreUnit(*this);
}

UnitGroup::UnitGroup(Pool& pool, const engine::Template* prefab, bool restore)
    : restoreComponents(restore), pool_(pool), template_(prefab) {}

void UnitGroup::SetTemplate(const engine::Template* prefab) {
    if (template_ && prefab != template_) {
        // Written whatever the debug switch says: a group that changed its template would hand out the wrong copies.
        engine::log::Error("Pool", "You can't reset the template!");
        return;
    }
    template_ = prefab;
}

// Builds a unit without registering it; null means that nothing was made and TakeUnit has no count
// or mark to undo. Node and Script need a template, any other type needs make.
std::unique_ptr<PoolUnit> UnitGroup::CreateUnit(const std::type_info& type, std::shared_ptr<void> (*make)()) {
    auto unit = std::make_unique<PoolUnit>();
    if (type == typeid(engine::Node) || type == typeid(engine::Script)) {
        if (!template_) return nullptr;
        engine::Node* copy = template_->Instantiate(pool_.poolManager_.world(), &pool_.poolManager_.WorkAnchor());
        if (!copy) return nullptr;
        unit->node = copy->handle();
        if (type == typeid(engine::Script)) {
            // A copy without scripts gives nothing to hand out; it is not kept.
            if (copy->scriptCount() == 0) {
                copy->Destroy();
                return nullptr;
            }
            unit->script = engine::Handle<engine::Script>(&copy->script(0));
        }
    } else if (make) {
        unit->object = make();
    } else {
        return nullptr;
    }
    return unit;
}

PoolUnit* UnitGroup::TakeUnit(const std::type_info& type, std::shared_ptr<void> (*make)()) {
    std::unique_ptr<PoolUnit> unit;
    if (idleList_.empty()) {
        unit = CreateUnit(type, make);
        if (!unit) return nullptr;
        unit->parentList = this;
        ++pool_.CreatedCount;
        // Marked once, on creation. The mark stays while the unit is idle, so reuse does not touch
        // the map.
        pool_.MarkUnit(unit->identity(), unit.get());
    } else {
        unit = std::move(idleList_.front());
        idleList_.erase(idleList_.begin());
    }
    unit->State = PoolUnitStateType::Work;
    // A reused copy still hangs under the inactive idle anchor and has to move to become active
    // again. Plain objects have no node and skip this.
    if (auto* node = unit->node.get()) node->SetParent(&pool_.poolManager_.WorkAnchor());
    workList_.push_back(std::move(unit));
    return workList_.back().get();
}

void UnitGroup::RestoreUnit(PoolUnit& unit) {
    // A second return of the same unit stops here, so it cannot enter the idle list twice.
    if (unit.State != PoolUnitStateType::Work) return;
    const auto found =
        std::find_if(workList_.begin(), workList_.end(), [&](const auto& held) { return held.get() == &unit; });
    if (found == workList_.end()) return;
    auto owned = std::move(*found);
    workList_.erase(found);
    // Set before the scripts run, so a script that returns its own object from Restore ends at the
    // state check above.
    owned->State = PoolUnitStateType::Idle;
    if (auto* node = owned->node.get()) {
        if (restoreComponents) {
            // Scripts reset themselves while the copy is still where its user left it, before it
            // moves under the idle anchor.
            for (auto* restorable : node->GetScriptsInChildren<IPoolRestorable>(true)) restorable->Restore();
        }
        node->SetParent(&pool_.poolManager_.IdleAnchor());
    }
    idleList_.push_back(std::move(owned));
}

void UnitGroup::ClearList(std::vector<std::unique_ptr<PoolUnit>>& list) {
    while (!list.empty()) {
        auto unit = std::move(list.back());
        list.pop_back();
        // The mark goes first, while the handles still resolve: identity() reads them, and after
        // Destroy it could no longer give the key.
        pool_.UnmarkUnit(unit->identity());
        if (auto* node = unit->node.get()) node->Destroy();
        --pool_.CreatedCount;
    }
}

bool UnitGroup::Clear(bool clearWorkList) {
    ClearList(idleList_);
    if (clearWorkList) ClearList(workList_);
    return workList_.empty();
}

// With a template the type is ignored, so copies taken as nodes and as scripts share one group.
// The key is an address, so the template must outlive its group.
Pool::Key Pool::KeyOf(const engine::Template* prefab, const std::type_info& type) {
    return prefab ? reinterpret_cast<Key>(prefab) : reinterpret_cast<Key>(&type);
}

Pool::Key Pool::GetInstanceId(const engine::Template& prefab) { return KeyOf(&prefab, typeid(engine::Node)); }

UnitGroup& Pool::GetUnitGroup(const engine::Template* prefab, const std::type_info& type) {
    const Key key = KeyOf(prefab, type);
    auto& group = poolCache_[key];
    if (!group) {
        group = std::make_unique<UnitGroup>(*this, nullptr, restoreComponentsByDefault_);
        group->SetTemplate(prefab);
    }
    return *group;
}

engine::Node* Pool::TakeGameObject(const engine::Template& prefab) {
    PoolUnit* unit = GetUnitGroup(&prefab, typeid(engine::Node)).TakeUnit(typeid(engine::Node));
    // A unit made for a script is not a copy to hand out as a whole, though it goes to work all the same.
    return unit && !unit->script ? unit->node.get() : nullptr;
}

engine::Script* Pool::TakeComponent(const engine::Template& prefab) {
    PoolUnit* unit = GetUnitGroup(&prefab, typeid(engine::Node)).TakeUnit(typeid(engine::Script));
    return unit ? unit->script.get() : nullptr;
}

void Pool::SetRestoreComponentsForObject(const engine::Template& prefab, bool value) {
    GetUnitGroup(&prefab, typeid(engine::Node)).restoreComponents = value;
}

void Pool::SetRestoreComponentsByDefault(bool value, bool applyForAlreadyCreatedGroups) {
    restoreComponentsByDefault_ = value;
    if (!applyForAlreadyCreatedGroups) return;
    for (auto& [key, group] : poolCache_) group->restoreComponents = value;
}

// True means only that the pool knows the object; one that is already idle also gives true and
// stays as it is.
bool Pool::Restore(const void* object) {
    const auto found = unitGroupMark_.find(object);
    if (found == unitGroupMark_.end()) return false;
    found->second->Restore();
    return true;
}

// A group with units still at work is kept, because those units point back to it through
// parentList. Erasing a group also forgets its restoreComponents setting, and the next take starts
// from the pool's default.
void Pool::ClearGroupKey(Key key, bool clearWorkList) {
    const auto found = poolCache_.find(key);
    if (found != poolCache_.end() && found->second->Clear(clearWorkList)) poolCache_.erase(found);
}

void Pool::ClearGroup(const engine::Template& prefab, bool clearWorkList) {
    ClearGroupKey(KeyOf(&prefab, typeid(engine::Node)), clearWorkList);
}

bool Pool::Clear(bool clearWorkList) {
    // The keys are copied first because ClearGroupKey may erase the entry that a loop over the map
    // would be standing on.
    std::vector<Key> keys;
    for (const auto& [key, group] : poolCache_) keys.push_back(key);
    for (const Key key : keys) ClearGroupKey(key, clearWorkList);
    return poolCache_.empty();
}

PoolManager::PoolManager(engine::World& world) : world_(world) {
    engine::Node& root = world.CreateNode("PoolManager");
    engine::Node& work = root.AddChild("Work");
    engine::Node& idle = root.AddChild("Idle");
    // Whatever is parented here becomes inactive with it, so idle copies need no switching off of
    // their own.
    idle.SetActive(false);
    root_ = root.handle();
    work_ = work.handle();
    idle_ = idle.handle();
}

PoolManager::~PoolManager() {
    // Units at work are destroyed one by one, since their users may have moved them out from under
    // the root.
    for (auto& [name, pool] : pools_) pool->Clear(true);
    if (auto* root = root_.get()) root->Destroy();
}

// The reference stays good as other pools are added, until ClearPool erases this one.
Pool& PoolManager::MakePool(const std::string& name) {
    auto& pool = pools_[name];
    if (!pool) pool = std::make_unique<Pool>(*this);
    return *pool;
}

Pool* PoolManager::GetPool(const std::string& name) {
    const auto found = pools_.find(name);
    return found == pools_.end() ? nullptr : found->second.get();
}

void PoolManager::ClearPoolGroup(const std::string& name, const engine::Template& prefab, bool clearWorkList) {
    if (Pool* pool = GetPool(name)) pool->ClearGroup(prefab, clearWorkList);
}

void PoolManager::ClearPool(const std::string& name, bool clearWorkList) {
    Pool* pool = GetPool(name);
    // A pool with units still at work survives, and a name without a pool makes the erase do
    // nothing.
    if (!pool || pool->Clear(clearWorkList)) pools_.erase(name);
}

}  // namespace modules::general::pool
