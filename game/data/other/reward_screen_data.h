#pragma once

#include <map>
#include <string>

#include "engine/math/math.h"
#include "engine/tween/animation_curve.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/types/rarity_type.h"
#include "game/types/reward_entity_type.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The look of the reward screen that a chest opens onto: the backs and fronts of the reward cards by rarity, their
// templates, and how each kind of card flies out of the chest, turns and lands.
class RewardScreenData {
public:
    // The two faces of a reward card, as image addresses.
    struct RewardShirts {
        std::string frontShirt;
        std::string backShirt;

        static void Describe(engine::TypeBuilder<RewardShirts>& type);
    };

    // The templates of a money, card and car reward at one size.
    struct ChestSizeCardPath {
        std::string money;
        std::string ability;
        std::string shell;

        static void Describe(engine::TypeBuilder<ChestSizeCardPath>& type);
    };

    struct RewardScale {
        // How far along its flight the card starts to grow.
        float flightPercentPath = 0;
        engine::AnimationCurve scaleCurve;

        static void Describe(engine::TypeBuilder<RewardScale>& type);
    };

    struct RewardRotation {
        bool isOpenedCard = false;
        float flightPercentPath = 0;
        bool isCustomDuration = false;
        float duration = 0;
        bool isRotateBySpeed = false;
        int countTurns = 0;
        engine::AnimationCurve curveSpeed;
        float maxSpeedDegreesRotate = 0;

        static void Describe(engine::TypeBuilder<RewardRotation>& type);
    };

    struct RewardBounce {
        engine::Vec2 indentation{0, 0};
        ScaleData scaleData;

        static void Describe(engine::TypeBuilder<RewardBounce>& type);
    };

    // How a card flies out of the chest.
    struct RewardAppearSettings {
        bool isBlockUserInput = false;
        float heightFlightCard = 0;
        float durationFlightCard = 0;
        RewardScale rewardScale;
        bool isRotation = false;
        RewardRotation rewardRotation;
        bool isUseBounce = false;
        RewardBounce rewardBounce;

        static void Describe(engine::TypeBuilder<RewardAppearSettings>& type);
    };

    // The shine effects of a card, idle and for a rare find, by rarity.
    struct VfxChestCardPath {
        std::map<RarityType, std::string> shinesIdle;
        std::map<RarityType, std::string> shinesRare;

        static void Describe(engine::TypeBuilder<VfxChestCardPath>& type);
    };

    // The faces of a card reward of a rarity; throws std::out_of_range for a rarity without them.
    const RewardShirts& GetShirts(RarityType rarity, bool isAbility) const;

    static void Describe(engine::TypeBuilder<RewardScreenData>& type);

    std::map<RarityType, RewardShirts> abilityShirts;
    std::map<RarityType, RewardShirts> shellShirts;
    RewardShirts moneyRewardShirts;
    ChestSizeCardPath rewardBigCard;
    ChestSizeCardPath rewardSmallCard;
    std::string chestShadow;
    std::map<RarityType, RewardRotation> cardShellRotations;
    RewardAppearSettings moneyCardSettings;
    RewardAppearSettings abilityCardSettings;
    RewardAppearSettings shellCardSettings;
    std::map<RewardEntityType, VfxChestCardPath> chestCardsVfx;
};

}  // namespace game
