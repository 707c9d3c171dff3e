#pragma once

#include "engine/base/handle.h"
#include "game/core/views/view.h"

namespace game {

// Presents an object of a screen as an entity's view without binding it: a currency label sets its icon as the
// currency's view, so that flying rewards can find where on screen the currency is shown.
class ViewDecorator final : public IView {
public:
    explicit ViewDecorator(engine::Node& object);

    // A decorator is set as a view directly and never bound or removed through the view service: both throw.
    void InitializeView(engine::ecs::ContextBase& context, ViewEntity& entity) override;
    void DestroyView() override;

    void SetActive(bool isActive) override;
    void SetParent(engine::Node* parent, bool worldPositionStays) override;
    engine::Vec3 GetPosition() const override;
    void SetPosition(engine::Vec3 position) override;
    void SetRotation(engine::Quat rotation) override;
    void SetAsLastSibling() override;
    void SetSiblingIndex(int idx) override;
    engine::Node& transform() const override;
    void SetTransform(engine::Node& transform) { transform_ = engine::Handle<engine::Node>(&transform); }
    engine::Node& gameObject() const override;

private:
    engine::Node& Checked(const engine::Handle<engine::Node>& node) const;

    engine::Handle<engine::Node> gameObject_;
    engine::Handle<engine::Node> transform_;
};

}  // namespace game
