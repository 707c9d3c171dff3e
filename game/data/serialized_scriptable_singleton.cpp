#include "game/data/serialized_scriptable_singleton.h"

#include <string>

#include "engine/base/routine.h"
#include "engine/resources/resources.h"

namespace game::detail {
namespace {

bool IsLive(const SingletonSlot& slot) {
    const engine::Resources* resources = engine::Resources::Current();
    return slot.asset && resources && slot.resources == resources->id();
}

const void* Load(SingletonSlot& slot, const engine::TypeInfo& type) {
    slot.asset = nullptr;
    engine::Resources* resources = engine::Resources::Current();
    if (!resources) return nullptr;
    const void* asset = resources->Load(std::string(type.shortName()), type);
    if (asset) {
        slot.resources = resources->id();
        slot.asset = asset;
    }
    return asset;
}

// Marks a slot as being loaded for as long as the routine lives, so that one stopped midway does not leave the slot
// marked for good.
class LoadingMark {
public:
    explicit LoadingMark(bool& mark) : mark_(mark) { mark_ = true; }
    ~LoadingMark() { mark_ = false; }
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;

private:
    bool& mark_;
};

}  // namespace

const void* SingletonInstance(SingletonSlot& slot, const engine::TypeInfo& type) {
    return IsLive(slot) ? slot.asset : Load(slot, type);
}

engine::Routine LoadSingletonAsync(SingletonSlot& slot, const engine::TypeInfo& type) {
    if (IsLive(slot) || slot.isLoadingAsync) co_return;
    const LoadingMark loading(slot.isLoadingAsync);
    // Content is read on the main thread: the load waits for the next frame instead of adding to this one.
    co_await engine::NextFrame{};
    Load(slot, type);
}

}  // namespace game::detail
