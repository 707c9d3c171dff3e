#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/handle.h"
#include "modules/framework/ioc/services.h"

namespace engine {
class Graphics;
}

namespace modules::devmenu {

// The copy of a content asset that the running game edits: made from the asset of the current resources and kept
// until other resources are loaded or the services are reset; and the graphics its colours are given to.
template <class Asset>
struct WorkingCopy {
    std::unique_ptr<Asset> working;
    std::uint64_t resources = 0;  // the id of the resources it was copied from
    engine::Handle<engine::Graphics> graphics;

    static WorkingCopy& Of() {
        static WorkingCopy copy;
        [[maybe_unused]] static const bool forgettable = [] {
            general::Services::ForgetOnReset([] { Of().working.reset(); });
            return true;
        }();
        return copy;
    }
};

}  // namespace modules::devmenu
