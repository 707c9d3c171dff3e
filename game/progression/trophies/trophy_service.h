#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/service.h"
#include "game/data/trophies/trophy_data.h"
#include "game/progression/trophies/trophy_entity_replacer.h"
#include "game/progression/trophies/trophy_storages.h"

namespace game {

class AnalyticsService;
class GameNotificationService;
class PrefsService;
class RankService;
class TrophyEntity;

// The trophies: one entity for each line of a group, standing at the line's first stage not yet claimed (its last
// once all are), with the progress counted toward it. A finished stage is claimed for its currency, and the line
// moves on to its next stage.
class TrophyService final : public Service {
public:
    TrophyService(Contexts& contexts, PrefsService& prefsService, AnalyticsService& analyticsService,
                  const RankService& rankService, GameNotificationService& gameNotificationService);
    ~TrophyService() override;

    TrophyStorage& trophyStorage() { return storage_; }

    // The current stage of every line of the group, in the order the index lists the lines; a line whose stages are
    // all missing has none.
    template <class T>
    std::vector<const T*> GetTrophyData(const std::string& group) {
        std::vector<const T*> stages;
        for (const TrophyData::SubGroupTrophy& line : Lines(group)) {
            if (const T* stage = CurrentStage<T>(group, line)) stages.push_back(stage);
        }
        return stages;
    }

    // Makes one trophy entity for each line of the group, at its current stage.
    template <class T>
    void InitializeNewTrophyData(const std::string& group) {
        for (const T* stage : GetTrophyData<T>(group)) replacer_.Replace(group, NewTrophy(), *stage);
    }

    // Pays the finished stage of the trophy and moves its line on; the caller knows it is finished and unclaimed.
    void ClaimTrophy(TrophyEntity& trophy);

private:
    const std::vector<TrophyData::SubGroupTrophy>& Lines(const std::string& group) const;
    TrophyEntity& NewTrophy();

    // The first stage not yet claimed that has an asset, else the last stage.
    template <class T>
    const T* CurrentStage(const std::string& group, const TrophyData::SubGroupTrophy& line) {
        for (int stage = 1; stage <= line.maxStage; ++stage) {
            if (storage_.claimStorage().IsClaimed(group, line.name, stage)) continue;
            if (const T* data = TrophyDataLoader::LoadData<T>(group, line.name, stage)) return data;
        }
        return TrophyDataLoader::LoadData<T>(group, line.name, line.maxStage);
    }
    // Refills the trophy from its line's current stage, of whichever group's kind it is.
    void ReplaceWithCurrentStage(TrophyEntity& trophy);

    AnalyticsService& analyticsService_;
    GameNotificationService& gameNotificationService_;
    const TrophyData* trophyData_;
    TrophyStorage storage_;
    TrophyEntityReplacer replacer_;
};

}  // namespace game
