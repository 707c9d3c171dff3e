#pragma once

#include <map>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"

namespace engine {
class Node;
class Template;
class World;
}  // namespace engine

namespace modules::general {

class PoolableObject;

// Scripts of a poolable object that want to hear about its life in the pool: made by the pool, handed out and parked
// (when the template asks for those two), and destroyed for real.
class IPoolableObjectMessages {
public:
    virtual ~IPoolableObjectMessages() = default;
    virtual void OnPoolableInstanceAwake() {}
    virtual void OnPoolableObjectActivated() {}
    virtual void OnPoolableObjectDeactivated() {}
    virtual void OnPoolableInstanceDestroy() {}
};

// Instantiates templates that carry a PoolableObject by reusing parked copies, up to the template's pool size;
// beyond it, and for other templates, it makes plain copies. Parking and handing out send the engine's pool hooks so
// that a copy's scripts behave as if it were gone or new.
class ObjectPoolController {
public:
    class ObjectPool {
    public:
        ObjectPool(engine::World& world, const engine::Template& prefab);
        // Its copies stay in the world as plain objects.
        ~ObjectPool();
        ObjectPool(const ObjectPool&) = delete;
        ObjectPool& operator=(const ObjectPool&) = delete;

        // A parked copy placed there (else where the template puts it), or a new one while the pool is below its
        // size; none when it is full.
        engine::Node* GetPooledInstance(std::optional<engine::Vec3> position = {},
                                        std::optional<engine::Quat> rotation = {});
        PoolableObject* PreloadInstance();
        int GetObjectCount() const { return static_cast<int>(pool_.size()); }
        void Remove(PoolableObject& instance) { pool_.erase(&instance); }
        engine::Node& poolParentDummy();
        const PoolableObject* settings() const { return prefabPoolObj_.get(); }

    private:
        friend class ObjectPoolController;
        friend class PoolableObject;
        engine::Node* CreateInstance(std::optional<engine::Vec3> position, std::optional<engine::Quat> rotation);
        void Park(PoolableObject& instance);
        // Parks the poolable objects below a node that is being parked, at any depth.
        static void ParkPoolableDescendants(engine::Node& node);
        void HandOut(PoolableObject& instance);

        engine::World& world_;
        const engine::Template& prefab_;
        std::unordered_set<PoolableObject*> pool_;
        engine::Handle<PoolableObject> prefabPoolObj_;
        // Where the template puts its root, and how it scales it: a reused copy goes back there.
        engine::Vec3 prefabPosition_{0, 0, 0};
        engine::Quat prefabRotation_{1, 0, 0, 0};
        engine::Vec3 prefabScale_{1, 1, 1};
        engine::Handle<engine::Node> poolParentDummy_;
    };

    static engine::Node* Instantiate(engine::World& world, const engine::Template& prefab);
    static engine::Node* Instantiate(engine::World& world, const engine::Template& prefab, engine::Vec3 position,
                                     engine::Quat rotation);
    // A plain copy: a PoolableObject on it is removed, so it is an ordinary object.
    static engine::Node* InstantiateWithoutPool(engine::World& world, const engine::Template& prefab);
    // Parks a pooled copy; destroys anything else (its poolable children go back to their pools first).
    static void Destroy(engine::Node& object);
    // Makes parked copies until the pool holds the template's preload count.
    static void Preload(engine::World& world, const engine::Template& prefab);
    static bool isDuringPreload();
    static void SetIsDuringPreload(bool value);
    // Forgets every pool (a new world, tests).
    static void Reset();

private:
    static ObjectPool& GetPool(engine::World& world, const engine::Template& prefab);
};

// The pooling settings a template carries, and the pool bookkeeping of each copy made from it.
class PoolableObject final : public engine::Script {
public:
    int maxPoolSize = 10;
    int preloadCount = 0;
    bool doNotDestroyOnLoad = false;
    bool sendAwakeStartOnDestroyMessage = true;
    bool sendPoolableActivateDeactivateMessages = false;

    int GetSerialNumber() const { return serialNumber_; }
    int GetUsageCount() const { return usageCount_; }
    bool IsDeactivated() const { return isAvailableForPooling_; }
    // Parks every copy of the pool now in use; 0 without a pool.
    int DeactivateAllPoolableObjectsOfMyKind();
    std::vector<PoolableObject*> GetAllPoolableObjectsOfMyKind(bool includeInactiveObjects) const;

    static void Describe(engine::TypeBuilder<PoolableObject>& type);

protected:
    void OnStarted() override { wasStartCalledByEngine_ = true; }
    void OnDestroyed() override;

private:
    friend class ObjectPoolController;
    friend class ObjectPoolController::ObjectPool;

    bool isAvailableForPooling_ = false;
    bool createdWithPoolController_ = false;
    bool destroyMessageFromPoolController_ = false;
    bool wasPreloaded_ = false;
    bool wasStartCalledByEngine_ = false;
    ObjectPoolController::ObjectPool* myPool_ = nullptr;
    int serialNumber_ = 0;
    int usageCount_ = 0;
};

// A weak reference to a script of a poolable object that goes empty when the object is parked or handed out again,
// so a holder never acts on a copy that now plays another part.
template <class T>
class PoolableReference {
public:
    PoolableReference() = default;
    explicit PoolableReference(T* component) { Set(component); }

    void Reset() {
        component_.Reset();
        pooled_.Reset();
        initialUsageCount_ = 0;
    }
    void Set(T* component, bool allowNonePoolable = false) {
        Reset();
        if (!component) return;
        component_ = engine::Handle<T>(component);
        if (auto* pooled = component->node().template GetScript<PoolableObject>()) {
            pooled_ = engine::Handle<PoolableObject>(pooled);
            initialUsageCount_ = pooled->GetUsageCount();
        } else if (!allowNonePoolable) {
            ReportNotPoolable();
        }
    }
    T* Get() {
        T* component = component_.get();
        if (!component) return nullptr;
        if (!pooled_) return component;
        if (pooled_->GetUsageCount() == initialUsageCount_ && !pooled_->IsDeactivated()) return component;
        Reset();
        return nullptr;
    }

private:
    static void ReportNotPoolable();

    engine::Handle<T> component_;
    engine::Handle<PoolableObject> pooled_;
    int initialUsageCount_ = 0;
};

void ReportPoolableReferenceNotPoolable();

template <class T>
void PoolableReference<T>::ReportNotPoolable() {
    ReportPoolableReferenceNotPoolable();
}

}  // namespace modules::general
