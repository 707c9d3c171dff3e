/*
 * Describes the race reward settings to the type system, so that content can fill them by field
 * name, and checks the filled values. The rule ties the optional fields to the mode that needs
 * them, and registration adds the `Mode` enum before the class with a field of that type.
 */
#include "game/data/rewards/race_reward_generator.h"

#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/model/enumerations.h"

namespace game {

void RaceRewardGenerator::Describe(engine::TypeBuilder<RaceRewardGenerator>& type) {
    type.Name("RaceRewardGenerator")
        .Constructor<>()
        .Field("mode", &RaceRewardGenerator::mode)
        .Field("currencyType", &RaceRewardGenerator::currencyType)
        .Field("currencyQuantity", &RaceRewardGenerator::currencyQuantity)
        .Field("isDoubleRewardAvailable", &RaceRewardGenerator::isDoubleRewardAvailable)
        .Field("chestGiverPath", &RaceRewardGenerator::chestGiverPath)
        .Field("isChestAlwaysAvailable", &RaceRewardGenerator::isChestAlwaysAvailable)
        .Field("regularReward", &RaceRewardGenerator::regularReward);
    type.Rule([](const RaceRewardGenerator& reward, engine::RuleSink& sink) {
        // Currency fields count only in this mode: an amount of 0 fails here, while the same
        // defaults pass under `None`.
        if (reward.mode == Mode::Currency &&
            (reward.currencyType == CurrencyType::None || reward.currencyQuantity < 1)) {
            sink.Fail("currencyQuantity", "a currency reward needs a currency and an amount of at least 1");
        }
        // `LeagueBasedChest` may leave the path empty, since only a fixed chest needs it.
        if (reward.mode == Mode::FixedChest && reward.chestGiverPath.empty()) {
            sink.Fail("chestGiverPath", "a fixed chest reward names no chest giver");
        }
        // Checked in every mode; 0 passes and means no regular coins.
        if (reward.regularReward < 0) sink.Fail("regularReward", "must not be negative");
    });
}

// An enum cannot hold a static `Describe` as the class does, so its description is a free
// overload.
void Describe(engine::TypeBuilder<RaceRewardGenerator::Mode>& type) {
    using Mode = RaceRewardGenerator::Mode;
    type.Name("RaceRewardGenerator.Mode")
        .Value("None", Mode::None)
        .Value("Currency", Mode::Currency)
        .Value("FixedChest", Mode::FixedChest)
        .Value("LeagueBasedChest", Mode::LeagueBasedChest);
}

void RegisterRewardsDataTypes(engine::TypeRegistry& types) {
    types.Add<RaceRewardGenerator::Mode>();
    types.Add<RaceRewardGenerator>();
}

}  // namespace game
