#pragma once

#include "engine/scene/node.h"
#include "game/core/views/view.h"

namespace testsupport {

// A bound view that is no more than its node: it moves and turns the node, and binds, parents and pools nothing.
class NodeView final : public game::IView {
public:
    explicit NodeView(engine::Node& node) : node_(node) {}
    void InitializeView(engine::ecs::ContextBase&, game::ViewEntity&) override {}
    void SetActive(bool) override {}
    void SetParent(engine::Node*, bool) override {}
    engine::Vec3 GetPosition() const override { return node_.position(); }
    void SetPosition(engine::Vec3 position) override { node_.SetPosition(position); }
    void SetRotation(engine::Quat rotation) override { node_.SetRotation(rotation); }
    void SetAsLastSibling() override {}
    void SetSiblingIndex(int) override {}
    void DestroyView() override {}
    engine::Node& transform() const override { return node_; }
    engine::Node& gameObject() const override { return node_; }

private:
    engine::Node& node_;
};

}  // namespace testsupport
