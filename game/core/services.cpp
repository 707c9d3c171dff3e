/*
 * Keeps one shared set of services, made on first use, and leaves the making of its members to the
 * composition.
 */
#include "game/core/services.h"

#include <memory>

#include "game/core/game_composition.h"

namespace game {

Services::Services() = default;

Services::~Services() = default;

namespace {

std::unique_ptr<Services>& Shared() {
    static std::unique_ptr<Services> instance;
    return instance;
}

}  // namespace

Services& Services::sharedInstance() {
    std::unique_ptr<Services>& shared = Shared();
    if (!shared) shared = std::make_unique<Services>();
    return *shared;
}

void Services::ResetSharedInstance() { Shared().reset(); }

// Belongs to the process, not to an instance, so its listeners stay connected through
// ResetSharedInstance.
engine::Signal<>& Services::OnInitializationComplete() {
    static engine::Signal<> signal;
    return signal;
}

void Services::Initialize(Contexts& contexts, const GameComposition& composition) {
    composition.CreateServices(contexts, properties_);
    // Raised last, so that handlers find the properties filled.
    OnInitializationComplete().Emit();
}

}  // namespace game
