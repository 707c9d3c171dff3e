#pragma once

namespace game {

class BotPreset;
class BotShell;

// Hands out the items of a list in turn and starts over at its end: the presets and shells of a race's bots.
template <class T>
class CyclicObjectProvider;

}  // namespace game
