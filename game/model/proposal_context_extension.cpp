/*
 * Selects the proposals that carry a product.
 */
#include "game/model/proposal_context_extension.h"

#include "engine/ecs/group.h"
#include "game/model/proposal.h"

namespace game {

engine::ecs::Group<ProposalEntity>& ProposalContextExtension::GetButtonsWithProductId(ProposalContext& context) {
    using engine::ecs::Matcher;
    // NoneOf leaves out a proposal already marked Destroyed, even while its entity still exists.
    return context.GetGroup(Matcher::AllOf({ProposalMatcher::Proposal(), ProposalMatcher::ProductId()})
                                .NoneOf({ProposalMatcher::Destroyed()}));
}

}  // namespace game
