#pragma once

#include <memory>

#include "game/model/contexts.h"

namespace testsupport {

// Gives a test contexts of its own for as long as it lives, so that no entity of one test is met by the next: a
// fixture holds it before any member that takes the contexts.
struct FreshContexts {
    FreshContexts() { game::Contexts::SetSharedInstance(std::make_unique<game::Contexts>()); }
    ~FreshContexts() { game::Contexts::SetSharedInstance(nullptr); }
    FreshContexts(const FreshContexts&) = delete;
    FreshContexts& operator=(const FreshContexts&) = delete;
};

}  // namespace testsupport
