#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ecs/error.h"
#include "engine/ecs/group.h"

namespace engine::ecs {

// Files the entities of a group under a key taken from one of their components, and keeps the filing current: an
// entity that joins the group is filed, a replaced component moves it to its new key, one that leaves is taken out.
class EntityIndexBase : private GroupObserver {
public:
    EntityIndexBase(const EntityIndexBase&) = delete;
    EntityIndexBase& operator=(const EntityIndexBase&) = delete;
    virtual ~EntityIndexBase();

    const std::string& name() const { return name_; }

protected:
    EntityIndexBase(std::string name, std::shared_ptr<GroupBase> group);
    // Files the entities already in the group; the derived constructor calls it once it can.
    void Activate();

private:
    virtual void File(Entity& entity, Component& component) = 0;
    virtual void Unfile(Entity& entity, Component& component) = 0;
    void OnEntityAdded(Entity& entity, int index, Component* component) override;
    void OnEntityRemoved(Entity& entity, int index, Component* component) override;

    std::string name_;
    std::shared_ptr<GroupBase> group_;
};

// Many entities per key. An unknown key yields an empty set; the set returned belongs to the index.
template <class E, class Key, class Hash = std::hash<Key>>
class EntityIndex final : public EntityIndexBase {
public:
    using KeyOf = std::function<Key(E& entity, Component& component)>;

    EntityIndex(std::string name, std::shared_ptr<GroupBase> group, KeyOf keyOf)
        : EntityIndexBase(std::move(name), std::move(group)), keyOf_(std::move(keyOf)) {
        Activate();
    }

    std::span<E* const> GetEntities(const Key& key) const {
        auto found = filed_.find(key);
        if (found == filed_.end()) return {};
        return found->second;
    }

private:
    void File(Entity& entity, Component& component) override {
        auto& typed = static_cast<E&>(entity);
        filed_[keyOf_(typed, component)].push_back(&typed);
    }
    void Unfile(Entity& entity, Component& component) override {
        auto& typed = static_cast<E&>(entity);
        auto found = filed_.find(keyOf_(typed, component));
        if (found == filed_.end()) return;
        std::erase(found->second, &typed);
        if (found->second.empty()) filed_.erase(found);
    }

    KeyOf keyOf_;
    std::unordered_map<Key, std::vector<E*>, Hash> filed_;
};

// One entity per key; filing a second entity under a key is an EntityError.
template <class E, class Key, class Hash = std::hash<Key>>
class PrimaryEntityIndex final : public EntityIndexBase {
public:
    using KeyOf = std::function<Key(E& entity, Component& component)>;

    PrimaryEntityIndex(std::string name, std::shared_ptr<GroupBase> group, KeyOf keyOf)
        : EntityIndexBase(std::move(name), std::move(group)), keyOf_(std::move(keyOf)) {
        Activate();
    }

    E* GetEntity(const Key& key) const {
        auto found = filed_.find(key);
        return found == filed_.end() ? nullptr : found->second;
    }

private:
    void File(Entity& entity, Component& component) override {
        auto& typed = static_cast<E&>(entity);
        auto [where, added] = filed_.try_emplace(keyOf_(typed, component), &typed);
        if (!added && where->second != &typed) {
            throw EntityError("Entity for key already exists in index " + name() + "!",
                              "Only one entity for a primary key is allowed.");
        }
    }
    void Unfile(Entity& entity, Component& component) override {
        auto found = filed_.find(keyOf_(static_cast<E&>(entity), component));
        if (found != filed_.end() && found->second == &entity) filed_.erase(found);
    }

    KeyOf keyOf_;
    std::unordered_map<Key, E*, Hash> filed_;
};

}  // namespace engine::ecs
