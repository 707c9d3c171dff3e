#pragma once

#include <memory>

#include "game/data/bot/bot_providers.h"
#include "game/types/mini_event_type.h"

namespace engine {
class Random;
}

namespace game {

class BotService;
class MetaContext;
class MiniEventsService;

// The rivals of an online race: shells drawn from the generators of the player's league (held within the leagues
// that have generators), each generator chosen by the weight its name carries, in shuffled order.
class OnlineBotShellProviderGenerator final : public IBotShellProviderGenerator {
public:
    OnlineBotShellProviderGenerator(MetaContext& metaContext, engine::Random& random);

    std::shared_ptr<CyclicObjectProvider<BotShell>> GenerateShells(int providerSize) override;

private:
    MetaContext& metaContext_;
    engine::Random& random_;
};

// The cars of a mini event whose rivals the event makes itself, in shuffled order.
class MiniEventBotShellProviderGenerator final : public IBotShellProviderGenerator {
public:
    MiniEventBotShellProviderGenerator(MiniEventsService& miniEventsService, MiniEventType type,
                                       engine::Random& random);

    std::shared_ptr<CyclicObjectProvider<BotShell>> GenerateShells(int providerSize) override;

private:
    MiniEventsService& miniEventsService_;
    MiniEventType type_;
    engine::Random& random_;
};

// The behaviours of an online race's rivals: presets as strong as the player's rank and recent places call for.
class OnlineBotPresetProviderGenerator final : public IBotPresetProviderGenerator {
public:
    OnlineBotPresetProviderGenerator(MetaContext& metaContext, BotService& botService);

    std::shared_ptr<CyclicObjectProvider<BotPreset>> GeneratePresets(int providerSize) override;

private:
    MetaContext& metaContext_;
    BotService& botService_;
};

}  // namespace game
