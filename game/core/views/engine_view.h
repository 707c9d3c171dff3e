#pragma once

#include <memory>

#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/view.h"
#include "game/core/views/view_entity.h"

namespace game {

// The script on the root of every template that becomes an entity's view: it binds the object to its entity, lets
// the listener scripts beside it register on that entity, and when the object goes (returned to its pool, destroyed,
// or taken away with its scene) it unbinds them again so that no entity points at a dead object.
class EngineView final : public engine::Script, public IView {
public:
    EngineView();
    ~EngineView() override;

    void InitializeView(engine::ecs::ContextBase& context, ViewEntity& entity) override;
    void SetActive(bool isActive) override;
    void SetParent(engine::Node* parent, bool worldPositionStays) override;
    engine::Vec3 GetPosition() const override;
    void SetPosition(engine::Vec3 position) override;
    void SetRotation(engine::Quat rotation) override;
    void SetAsLastSibling() override;
    void SetSiblingIndex(int idx) override;
    void DestroyView() override;
    engine::Node& transform() const override;
    engine::Node& gameObject() const override;

    static void Describe(engine::TypeBuilder<EngineView>& type);

    // The entity the object is bound to, or null between bindings.
    engine::ecs::Entity* linkedEntity() const;

protected:
    void OnDestroyed() override;

private:
    void Unlink();

    // The link to the entity: holding it keeps the entity counted until the object lets go.
    std::unique_ptr<ViewEntity> entityLink_;
    bool everLinked_ = false;
};

}  // namespace game
