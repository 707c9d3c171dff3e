#include "game/core/services.h"

namespace game {

Services::Services() = default;

Services::~Services() = default;

Services& Services::sharedInstance() {
    static Services instance;
    return instance;
}

engine::Signal<>& Services::OnInitializationComplete() {
    static engine::Signal<> signal;
    return signal;
}

void Services::Initialize(Contexts& contexts) {
    (void)contexts;
    OnInitializationComplete().Emit();
}

}  // namespace game
