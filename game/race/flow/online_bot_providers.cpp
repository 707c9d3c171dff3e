/*
 * Prepares the supplies that an online race or a mini event draws its rivals from. Both shell
 * generators make as many shells as asked, shuffle them and wrap them in a cyclic provider, one
 * from weighted league data and the other from the event's own factory. The preset generator
 * copies what the bot service picks for the player's rank, and returns null instead of an empty
 * provider, so its callers have to allow for that.
 */
#include "game/race/flow/online_bot_providers.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/resources/resources.h"
#include "game/chance/cyclic_object_provider.h"
#include "game/data/bot/bot_data.h"
#include "game/data/bot/bot_preset.h"
#include "game/data/bot/bot_shell.h"
#include "game/data/bot/bot_shell_generator.h"
#include "game/data/data.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/progression/mini_events/mini_events_service.h"
#include "game/race/bots/bot_service.h"
#include "game/storage/rank_service.h"

namespace game {

namespace {

// The player's league points.
long long RankOf(MetaContext& meta) {
    // A player with no rank entity, or one without a value, counts as having 0 points.
    const MetaEntity* rank = meta.rankEntity();
    return rank && rank->hasLong() ? rank->longValue().value : 0;
}

// The vector is taken by value, so the shuffle reorders this function's own list; callers move
// theirs in.
std::shared_ptr<CyclicObjectProvider<BotShell>> ShuffledSupply(std::vector<BotShell> shells, engine::Random& random) {
    random.Shuffle(shells);
    return std::make_shared<CyclicObjectProvider<BotShell>>(shells);
}

}  // namespace

OnlineBotShellProviderGenerator::OnlineBotShellProviderGenerator(MetaContext& metaContext, engine::Random& random)
    : metaContext_(metaContext), random_(random) {}

std::shared_ptr<CyclicObjectProvider<BotShell>> OnlineBotShellProviderGenerator::GenerateShells(int providerSize) {
    const BotData& bots = *Data::Bot();
    // The league is held between 1 and the highest one that has bots: with a highest league of 5,
    // league 7 draws from 5 and league 0 from 1. The highest must be at least 1, or the clamp has
    // no valid range.
    const int league = RankService::GetLeagueForRank(RankOf(metaContext_));
    const std::vector<const BotShellGeneratorData*> generators =
        bots.GetShellGeneratorDatas(std::clamp(league, 1, bots.GetOnlineMaxBotLeague()));
    // One weighter serves the whole loop and a draw takes nothing out of it, so the same generator
    // can be chosen for several shells.
    const BotShellGeneratorWeighter weighter(generators);
    std::vector<BotShell> shells;
    for (int i = 0; i < providerSize; ++i) {
        const BotShellGeneratorData& generator = weighter[ValidChoiceIndex(weighter, random_)];
        shells.push_back(BotShellGeneratorFactory(generator, nullptr, nullptr, random_).Create());
        const engine::Resources* resources = engine::Resources::Current();
        const std::string address = resources ? resources->AddressOf(&generator).value_or("") : "";
        // Logs the last part of the address, "c" for "a/b/c". Without a slash the search gives
        // npos, which wraps to 0 when 1 is added, so the whole address is logged.
        engine::log::Debug("Bots", "[Bot Random Shell] " + address.substr(address.find_last_of('/') + 1));
    }
    return ShuffledSupply(std::move(shells), random_);
}

MiniEventBotShellProviderGenerator::MiniEventBotShellProviderGenerator(MiniEventsService& miniEventsService,
                                                                       MiniEventType type, engine::Random& random)
    : miniEventsService_(miniEventsService), type_(type), random_(random) {}

std::shared_ptr<CyclicObjectProvider<BotShell>> MiniEventBotShellProviderGenerator::GenerateShells(int providerSize) {
    const std::unique_ptr<IBotShellFactory> factory = miniEventsService_.GetEventBotShellFactory(type_);
    std::vector<BotShell> shells;
    for (int i = 0; i < providerSize; ++i) shells.push_back(factory->Create());
    return ShuffledSupply(std::move(shells), random_);
}

OnlineBotPresetProviderGenerator::OnlineBotPresetProviderGenerator(MetaContext& metaContext, BotService& botService)
    : metaContext_(metaContext), botService_(botService) {}

std::shared_ptr<CyclicObjectProvider<BotPreset>> OnlineBotPresetProviderGenerator::GeneratePresets(int providerSize) {
    std::vector<BotPreset> presets;
    for (const BotPreset* preset : botService_.GeneratePresets(providerSize, RankOf(metaContext_))) {
        // One preset that fails to load stops the whole supply, rather than leaving the race a
        // rival short.
        if (!preset) throw std::logic_error("Data/Bot: a preset of the bots' difficulties does not load");
        presets.push_back(*preset);
    }
    // A race without rivals has no presets to hand out.
    return presets.empty() ? nullptr : std::make_shared<CyclicObjectProvider<BotPreset>>(presets);
}

}  // namespace game
