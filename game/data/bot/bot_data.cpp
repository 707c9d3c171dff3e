/*
 * Turns a difficulty or a league into the bot assets to load, by way of the lists in BotData. A
 * difficulty is held within the preset list, and a group's cumulative difficulty becomes one such
 * lookup per bot. A league becomes an index into the generator folders, whose assets are gathered
 * here as untyped pointers and cast back by the template in the header.
 */
#include "game/data/bot/bot_data.h"

#include <algorithm>
#include <set>

#include "engine/resources/resources.h"
#include "engine/types/type_builder.h"
#include "game/data/bot/bot_preset.h"
#include "game/data/bot/bot_shell_generator.h"
#include "game/data/data.h"

namespace game {

namespace {

Data::CacheSlot botData;

}  // namespace

const BotData* Data::Bot() { return Cached<BotData>(&Data::bot, botData); }

const BotPreset* BotData::GetPresetByDifficulty(int difficulty) const {
    if (botPresetPathsByDifficulty.empty()) return nullptr;
    const int last = static_cast<int>(botPresetPathsByDifficulty.size()) - 1;
    // With five presets listed, difficulty 7 uses index 4 and difficulty -2 uses index 0. The
    // empty check above is needed first: last would be -1, and std::clamp requires a low bound no
    // greater than the high one.
    return Data::Load<BotPreset>(botPresetPathsByDifficulty[static_cast<std::size_t>(std::clamp(difficulty, 0, last))]);
}

std::vector<const BotPreset*> BotData::GeneratePresetsHelper(int count, int cumulativeDifficulty) const {
    std::vector<const BotPreset*> presets;
    // Also keeps a count of zero away from the division and remainder below.
    if (count < 1) return presets;
    const int difficulty = std::max(cumulativeDifficulty, 0);
    for (int i = 0; i < count; ++i) {
        // A null preset is kept in its place, so the list has count entries and a caller has to
        // check each before using it.
        presets.push_back(GetPresetByDifficulty(difficulty / count + (i < difficulty % count ? 1 : 0)));
    }
    return presets;
}

std::vector<const BotShellGeneratorData*> BotData::GetShellGeneratorDatas(int league) const {
    return GetDatasByIndexRange<BotShellGeneratorData>(league - 1, league - 1, GeneratorSubPath, generatorDirectories);
}

std::vector<const void*> BotData::GetDatasByIndexRange(int loRange, int hiRange,
                                                       const std::string& indexDirectoriesSubPath,
                                                       const std::vector<std::string>& indexedDirectories,
                                                       const engine::TypeInfo& type) {
    std::vector<const void*> result;
    engine::Resources* resources = engine::Resources::Current();
    // Without current resources the result is empty and the range is not checked at all.
    if (!resources) return result;
    std::set<std::string> loaded;
    for (int i = loRange; i <= hiRange; ++i) {
        // An index outside the list throws std::out_of_range. A negative one turns into a huge
        // size_t and throws too, so league 0 ends here and does not reach another league's folder.
        const std::string& folder = indexedDirectories.at(static_cast<std::size_t>(i));
        if (!loaded.insert(folder).second) continue;
        for (const void* asset : resources->LoadFolder(ShellsPath + indexDirectoriesSubPath + folder, type)) {
            result.push_back(asset);
        }
    }
    return result;
}

void BotData::BotDifficultyLevel::Describe(engine::TypeBuilder<BotDifficultyLevel>& type) {
    type.Name("BotData.BotDifficultyLevel")
        .Constructor<>()
        .Field("difficultyName", &BotDifficultyLevel::difficultyName)
        .Field("cumulativeDifficultyDecreaseValue", &BotDifficultyLevel::cumulativeDifficultyDecreaseValue)
        .Field("dynamicDifficultyValue", &BotDifficultyLevel::dynamicDifficultyValue);
}

// botPresetTutorial is a pointer to the preset itself, while botPresetPathsByDifficulty holds
// paths that GetPresetByDifficulty loads on demand.
void BotData::Describe(engine::TypeBuilder<BotData>& type) {
    type.Name("BotData")
        .Constructor<>()
        .Field("generatorDirectories", &BotData::generatorDirectories)
        .Field("botPresetPathsByDifficulty", &BotData::botPresetPathsByDifficulty)
        .Field("difficultyByRank", &BotData::difficultyByRank)
        .Field("botPresetTutorial", &BotData::botPresetTutorial)
        .Field("finishedPlaceWeights", &BotData::finishedPlaceWeights)
        .Field("raceHistoryModifier", &BotData::raceHistoryModifier)
        .Field("botDifficultyLevels", &BotData::botDifficultyLevels);
}

}  // namespace game
