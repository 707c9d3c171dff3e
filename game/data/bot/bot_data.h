#pragma once

#include <string>
#include <vector>

#include "engine/tween/animation_curve.h"
#include "engine/types/type_builder.h"

namespace game {

class BotPreset;
class BotShellGeneratorData;

// The root of the bots' tuning: where their presets and shell generators live, and the tables by which the game
// fits the bots' strength to how the player has been doing.
class BotData {
public:
    static constexpr const char* ShellsPath = "Data/Bot/Shells/";
    static constexpr const char* GeneratorSubPath = "Generator/";

    // One step of the dynamic difficulty.
    struct BotDifficultyLevel {
        std::string difficultyName;
        int cumulativeDifficultyDecreaseValue = 0;
        float dynamicDifficultyValue = 0;

        static void Describe(engine::TypeBuilder<BotDifficultyLevel>& type);
    };

    // The preset of a difficulty, held within the listed ones; null when the list or the asset is missing.
    const BotPreset* GetPresetByDifficulty(int difficulty) const;
    // The presets of `count` bots that share a cumulative difficulty: each gets count's share of it, the first ones
    // one more while a remainder lasts (7 over 3 bots is 3, 2, 2). A negative difficulty counts as 0.
    std::vector<const BotPreset*> GeneratePresetsHelper(int count, int cumulativeDifficulty) const;
    // The shell generators of a league, 1 to GetOnlineMaxBotLeague(); callers clamp the player's league first.
    std::vector<const BotShellGeneratorData*> GetShellGeneratorDatas(int league) const;
    // The highest league that has generators of its own.
    int GetOnlineMaxBotLeague() const { return static_cast<int>(generatorDirectories.size()); }

    // The assets of every folder named by the entries loRange..hiRange, a folder named twice loaded once.
    template <class T>
    static std::vector<const T*> GetDatasByIndexRange(int loRange, int hiRange,
                                                      const std::string& indexDirectoriesSubPath,
                                                      const std::vector<std::string>& indexedDirectories) {
        std::vector<const T*> result;
        for (const void* asset :
             GetDatasByIndexRange(loRange, hiRange, indexDirectoriesSubPath, indexedDirectories, engine::TypeOf<T>())) {
            result.push_back(static_cast<const T*>(asset));
        }
        return result;
    }
    static std::vector<const void*> GetDatasByIndexRange(int loRange, int hiRange,
                                                         const std::string& indexDirectoriesSubPath,
                                                         const std::vector<std::string>& indexedDirectories,
                                                         const engine::TypeInfo& type);

    static void Describe(engine::TypeBuilder<BotData>& type);

    // Entry i is the folder of league i + 1's generators, under ShellsPath + GeneratorSubPath.
    std::vector<std::string> generatorDirectories;
    // Entry d is the preset of difficulty d.
    std::vector<std::string> botPresetPathsByDifficulty;
    // The cumulative difficulty of the bots for the player's rank.
    engine::AnimationCurve difficultyByRank;
    // Drives every bot of a tutorial race.
    const BotPreset* botPresetTutorial = nullptr;
    // Entry p - 1 weighs finishing in place p.
    std::vector<int> finishedPlaceWeights;
    // Entry i weighs the i-th latest race; its length is also how many places the game remembers.
    std::vector<int> raceHistoryModifier;
    std::vector<BotDifficultyLevel> botDifficultyLevels;
};

}  // namespace game
