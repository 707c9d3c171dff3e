#pragma once

#include <memory>

#include "game/types/cyclic_object_provider.h"

namespace game {

class BotPreset;
class BotShell;

// Makes the supply of shells that a race's bots take in turn.
class IBotShellProviderGenerator {
public:
    virtual ~IBotShellProviderGenerator() = default;
    virtual std::shared_ptr<CyclicObjectProvider<BotShell>> GenerateShells(int providerSize) = 0;
};

// Makes the supply of behaviour presets that a race's bots take in turn.
class IBotPresetProviderGenerator {
public:
    virtual ~IBotPresetProviderGenerator() = default;
    virtual std::shared_ptr<CyclicObjectProvider<BotPreset>> GeneratePresets(int providerSize) = 0;
};

}  // namespace game
