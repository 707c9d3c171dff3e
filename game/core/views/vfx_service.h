#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/ecs/ref.h"
#include "game/core/service.h"

namespace engine {
class ParticleSystem;
}
namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class CardEntity;
class ChestEntity;
class UiEntity;
enum class ChestType : int;
enum class RarityType : int;
enum class RewardEntityType : int;
enum class VfxCardType : int;
enum class VfxChestType : int;

// Makes the interface's effects as entities: the view service loads each one's template, at once or after a delay;
// the chests' shines in the garage and on the opening screen, and the shines of the cards a reward brings.
class VfxService final : public Service {
public:
    explicit VfxService(Contexts& contexts);
    ~VfxService() override;

    // An effect entity whose view is the template at the path, made now or once `delay` seconds have passed.
    UiEntity& CreateVfxEffect(const std::string& vfxPath, float delay);
    // A shine of that kind over a chest; the chest's earlier shine of the kind goes first when asked.
    void CreateVfxChest(ChestType chestType, VfxChestType vfxChestType, ChestEntity& chestEntity,
                        bool isDestroyExistVfx, float delay);
    void DestroyVfxChest(VfxChestType vfxChestType, ChestEntity& chestEntity);
    // The chest shine's template: the opening screen's on the reward screen, the garage's elsewhere.
    std::optional<std::string> GetVfxChestPath(ChestType chestType, VfxChestType vfxChestType) const;
    UiEntity& CreateVfxChestCard(VfxCardType vfxCardType, CardEntity& cardEntity, float delay);
    static RewardEntityType GetChestEntityType(const CardEntity& cardEntity);
    static RarityType GetCardRarityType(const CardEntity& cardEntity);

    // Stops the systems making new particles; those alive live out their lives.
    static void SetZeroEmission(std::span<engine::ParticleSystem* const> systems);

private:
    engine::ecs::Group<UiEntity>& chestEffects_;
    std::vector<engine::ecs::Ref<UiEntity>> buffer_;
};

}  // namespace game
