#pragma once

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class ProposalContext;
class ProposalEntity;

// The group of proposals that the offers and the garage's offer button share.
class ProposalContextExtension {
public:
    // The buttons that propose a product: entities with Proposal and ProductId that are not Destroyed.
    static engine::ecs::Group<ProposalEntity>& GetButtonsWithProductId(ProposalContext& context);
};

}  // namespace game
