/*
 * Lends pooled copies of one interface effect's template to the nodes of a view. Load must come
 * first, since Take and Play give nothing while the pool is unset. Play builds on Take and leaves
 * the return to the scheduler, whereas a copy got from Take stays out until its caller passes it
 * to Return.
 */
#include "game/ui/ui_effect_pool.h"

#include <functional>
#include <string>

#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "game/core/views/asset_paths.h"
#include "game/types/template_folder.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/utilities/object_pool.h"

namespace game {

using modules::general::obsolete::ObjectPool;
using modules::general::obsolete::ObjectPoolHelper;
using modules::general::obsolete::PoolManager;

void UiEffectPool::Load(UiVfxType type, engine::World& world) {
    const std::string path = std::string(kTemplatesFolder) + AssetsPathVfx::Ui().at(type);
    engine::Resources* resources = engine::Resources::Current();
    if (const auto* effect = resources ? resources->Load<engine::Template>(path) : nullptr) {
        // Without the template the handle stays as it was: after a failed first load every play
        // quietly does nothing.
        pool_ = engine::Handle<ObjectPool>(&PoolManager::Instance(world).PoolForObject(*effect));
    }
}

engine::Node* UiEffectPool::Take(engine::Node& parent) const {
    ObjectPool* pool = pool_.get();
    engine::Node* copy = pool ? pool->Pop() : nullptr;
    if (copy == nullptr) return nullptr;
    // A pooled copy may still carry the transform of an earlier play, so all of its local values
    // are set anew.
    copy->SetParent(&parent, /*worldPositionStays=*/false);
    copy->SetLocalPosition({0, 0, 0});
    copy->SetLocalScale({1, 1, 1});
    copy->SetLocalRotation(engine::Quat{1, 0, 0, 0});
    return copy;
}

engine::Handle<engine::Node> UiEffectPool::Play(engine::Node& parent, float seconds,
                                                modules::general::SchedulerTarget owner) const {
    engine::Node* copy = Take(parent);
    if (copy == nullptr) return {};
    // The delayed call keeps a handle, not the pointer: a copy destroyed before the time is up
    // reads as null and is skipped.
    const engine::Handle<engine::Node> lent = copy->handle();
    if (auto scheduler = modules::general::Scheduler::Instance()) {
        scheduler->CallMethodWithDelay(owner, modules::general::SchedulerAction(std::function<void()>([lent] {
                                           if (engine::Node* shown = lent.get()) Return(*shown);
                                       })),
                                       seconds, false);
    }
    return lent;
}

void UiEffectPool::Return(engine::Node& copy) { ObjectPoolHelper::ReturnToPool(copy); }

}  // namespace game
