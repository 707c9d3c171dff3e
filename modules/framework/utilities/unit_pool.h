#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/handle.h"

namespace engine {
class Node;
class Script;
class Template;
class World;
}  // namespace engine

namespace modules::general::pool {

enum class PoolUnitStateType { None = 0, Idle = 1, Work = 2 };

// Scripts of a pooled object that put it back into shape when it returns to its pool.
class IPoolRestorable {
public:
    virtual ~IPoolRestorable() = default;
    virtual void Restore() = 0;
};

class IPoolRespawnable {
public:
    virtual ~IPoolRespawnable() = default;
    virtual void Respawn() = 0;
};

class Pool;
class UnitGroup;

// One pooled object: a copy of a template (a node, or the first script of one) or a plain object, and whether it is
// idle or at work.
class PoolUnit {
public:
    engine::Handle<engine::Node> node;
    // Set when the unit stands for the copy's first script rather than the copy itself.
    engine::Handle<engine::Script> script;
    std::shared_ptr<void> object;
    UnitGroup* parentList = nullptr;
    PoolUnitStateType State = PoolUnitStateType::Idle;

    const void* identity() const;
    // Back to its group's idle list (only from work).
    void Restore();
};

// The units of one template (or one plain type) within a pool: idle ones are reused oldest-returned first.
class UnitGroup {
public:
    UnitGroup(Pool& pool, const engine::Template* prefab, bool restoreComponents);

    // A plain object is made by `make`; a node is a copy of the group's template.
    PoolUnit* TakeUnit(const std::type_info& type, std::shared_ptr<void> (*make)() = nullptr);
    void RestoreUnit(PoolUnit& unit);
    // Clears the idle units, and the working ones when asked; true when none is at work afterwards.
    bool Clear(bool clearWorkList);
    // A group keeps its first template; another one is refused with an error in the log.
    void SetTemplate(const engine::Template* prefab);

    bool restoreComponents;
    std::size_t idleCount() const { return idleList_.size(); }
    std::size_t workCount() const { return workList_.size(); }

private:
    void ClearList(std::vector<std::unique_ptr<PoolUnit>>& list);
    std::unique_ptr<PoolUnit> CreateUnit(const std::type_info& type, std::shared_ptr<void> (*make)());

    Pool& pool_;
    const engine::Template* template_ = nullptr;
    std::vector<std::unique_ptr<PoolUnit>> idleList_;
    std::vector<std::unique_ptr<PoolUnit>> workList_;
};

class PoolManager;

// Named collections of unit groups, by template.
class Pool {
public:
    explicit Pool(PoolManager& manager) : poolManager_(manager) {}

    // A copy of the template, reused when one is idle.
    engine::Node* TakeGameObject(const engine::Template& prefab);
    // The first script of a copy of the template, reused when one is idle; returned to the pool by that script.
    engine::Script* TakeComponent(const engine::Template& prefab);
    // A plain T, reused when one is idle; made with its default constructor otherwise.
    template <class T>
    std::shared_ptr<T> TakeObject() {
        PoolUnit* unit = GetUnitGroup(nullptr, typeid(T)).TakeUnit(typeid(T), [] {
            return std::shared_ptr<void>(std::make_shared<T>());
        });
        return unit ? std::static_pointer_cast<T>(unit->object) : nullptr;
    }
    template <class T>
    void SetRestoreComponentsForObject(bool value) {
        GetUnitGroup(nullptr, typeid(T)).restoreComponents = value;
    }
    void SetRestoreComponentsForObject(const engine::Template& prefab, bool value);
    void SetRestoreComponentsByDefault(bool value, bool applyForAlreadyCreatedGroups);

    // Returns an object to its group; false when this pool never made it.
    bool Restore(const void* object);
    void ClearGroup(const engine::Template& prefab, bool clearWorkList);
    template <class T>
    void ClearGroup(bool clearWorkList) {
        ClearGroupKey(KeyOf(nullptr, typeid(T)), clearWorkList);
    }
    // True when every group went, false when some kept working units.
    bool Clear(bool clearWorkList);

    int CreatedCount = 0;

    using Key = std::uintptr_t;
    // The key of a group: a template's identity, or, for plain objects, their type's.
    static Key GetInstanceId(const engine::Template& prefab);
    template <class T>
    static Key GetInstanceId() {
        return KeyOf(nullptr, typeid(T));
    }

    // Which unit stands for a pooled object (set or replaced), and forgetting it.
    void MarkUnit(const void* object, PoolUnit* unit) { unitGroupMark_[object] = unit; }
    void UnmarkUnit(const void* object) { unitGroupMark_.erase(object); }

private:
    friend class UnitGroup;

    static Key KeyOf(const engine::Template* prefab, const std::type_info& type);
    UnitGroup& GetUnitGroup(const engine::Template* prefab, const std::type_info& type);
    void ClearGroupKey(Key key, bool clearWorkList);

    PoolManager& poolManager_;
    std::map<Key, std::unique_ptr<UnitGroup>> poolCache_;
    std::map<const void*, PoolUnit*> unitGroupMark_;
    bool restoreComponentsByDefault_ = true;
};

// Named pools over one world: units at work hang under "Work", idle ones under the inactive "Idle".
class PoolManager {
public:
    explicit PoolManager(engine::World& world);
    ~PoolManager();

    Pool& DefaultPool() { return MakePool("Pool"); }
    Pool& MakePool(const std::string& name);
    Pool* GetPool(const std::string& name);
    void ClearPoolGroup(const std::string& name, const engine::Template& prefab, bool clearWorkList);
    void ClearPool(const std::string& name, bool clearWorkList);

    engine::World& world() const { return world_; }
    engine::Node& WorkAnchor() const { return *work_; }
    engine::Node& IdleAnchor() const { return *idle_; }

private:
    engine::World& world_;
    engine::Handle<engine::Node> root_, work_, idle_;
    std::map<std::string, std::unique_ptr<Pool>> pools_;
};

}  // namespace modules::general::pool
