/*
 * Fills the League context for the ladder and empties it again. Initialize creates the link, medal
 * and reward entities from the rank data; the new links wake the reactive system, which adds the
 * one marker of the player's rank; TearDown marks all four kinds destroyed. Medals and rewards
 * carry a reference to their link, by which the views later find the right place for them. A
 * separate feature forgets the last claimed step.
 */
#include "game/progression/rank/league_systems.h"

#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/asset_paths_data.h"
#include "game/data/data.h"
#include "game/data/league/league_data.h"
#include "game/data/league/league_link.h"
#include "game/data/league/leagues_data.h"
#include "game/data/league/rank_data.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/model/contexts.h"
#include "game/model/league.h"
#include "game/model/meta.h"
#include "game/storage/rank_service.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"

namespace game {
namespace {

using engine::ecs::Ref;

// The screen and the element must both be listed in the asset paths, since at supplies no default.
const std::string& LeagueElement(ScreenElementType element) {
    return AssetsPathScreens::Screens().at(ScreenType::League).elements.at(element);
}

std::int64_t CurrentRank(Contexts& contexts) { return Balance(contexts.meta->rankEntity()); }

// Lays out the ladder: each step of each numbered league, in order, with its medal and its reward.
class InitLeagueLinksSystem final : public engine::ecs::System {
public:
    explicit InitLeagueLinksSystem(Contexts& contexts) : contexts_(contexts) {}

    // The rank is read once for the whole ladder, so the medals show the standing at the moment
    // the screen opens.
    void Initialize() override {
        const LeaguesData& leagues = *Data::Rank()->Leagues();
        const std::int64_t rank = CurrentRank(contexts_);
        for (int league = 1; league <= leagues.NonMasterLeaguesCount(); ++league) {
            const LeagueData* data = leagues.GetNonMasterLeague(league);
            if (data == nullptr) continue;
            for (int index = 0; index < static_cast<int>(data->links.size()); ++index) {
                const LeagueLink& step = data->links[index];
                LeagueEntity& link = contexts_.league->CreateEntity();
                link.isLeagueLink(true);
                // The range is the length of the stretch that ends at this step: a step at 300
                // with range 100 covers the ranks from 200 up to 299. The link's slider and the
                // marker's place are both worked out from this pair.
                link.AddLeagueValue(step.actualValue, step.GetRange(leagues, league, index));
                // Only the first step of league 1 gets the initial look; the first step of a later
                // league looks like the rest.
                link.AddAsset(LeagueElement(league == 1 && index == 0 ? ScreenElementType::LeagueLinkInitial
                                                                      : ScreenElementType::LeagueLink));
                link.isPoolView(true);

                LeagueEntity& medal = contexts_.league->CreateEntity();
                medal.AddLeagueBorderMedal(Ref<LeagueEntity>(&link));
                const bool border = step.IsBorder(leagues, league, index);
                // A step inside a league has the empty medal whatever the rank. For a border at
                // 500, rank 499 gives the plain medal and rank 500 the active one.
                medal.AddAsset(LeagueElement(!border                   ? ScreenElementType::LeagueMedalEmpty
                                             : rank < step.actualValue ? ScreenElementType::LeagueMedal
                                                                       : ScreenElementType::LeagueMedalActive));
                // The border leads into the next league, so the medals of league 1 carry level 2.
                medal.AddBorderLevel(league + 1);
                medal.isPoolView(true);

                // The link and its medal are already made by now, so a step without a reward, or
                // with one that has no asset, still stands on the ladder.
                if (step.reward == LeagueRewardType::None) continue;
                const auto asset = Data::Assets()->leagueRewards.find(step.reward);
                if (asset == Data::Assets()->leagueRewards.end()) continue;
                LeagueEntity& reward = contexts_.league->CreateEntity();
                // The reward keeps the step's address, so the rank data must outlive the entity.
                // The scroll view also compares this address to find the chest claimed last.
                reward.AddLeagueReward(&step, Ref<LeagueEntity>(&link));
                reward.AddAsset(asset->second);
                reward.isPoolView(true);
            }
        }
    }

private:
    Contexts& contexts_;
};

// The marker of the player's rank, once the links are there; none in the master league, above the ladder.
class InitLeagueLinkRankSystem final : public engine::ecs::ReactiveSystem<LeagueEntity> {
public:
    explicit InitLeagueLinkRankSystem(Contexts& contexts)
        : ReactiveSystem(contexts.league->CreateCollector({LeagueMatcher::LeagueLink().Added()})),
          contexts_(contexts) {}

protected:
    bool Filter(LeagueEntity& entity) override { return entity.isLeagueLink(); }
    void Execute(std::span<const Ref<LeagueEntity>>) override {
        // The marker is unique, and further links may wake this system again; the first run that
        // makes the marker settles it.
        if (contexts_.league->isLeagueLinkRank()) return;
        if (RankService::GetLeagueForRank(CurrentRank(contexts_)) > Data::Rank()->Leagues()->NonMasterLeaguesCount()) {
            return;
        }
        // Setting the flag is what creates the unique entity, so it has to come before the entity
        // is fetched.
        contexts_.league->isLeagueLinkRank(true);
        contexts_.league->leagueLinkRankEntity()->AddAsset(LeagueElement(ScreenElementType::LeagueRank));
    }

private:
    Contexts& contexts_;
};

// Clears the ladder when the screen's systems are torn down. The entities are marked destroyed,
// not removed on the spot.
class LeagueLinksTearDownSystem final : public engine::ecs::System {
public:
    explicit LeagueLinksTearDownSystem(Contexts& contexts) : contexts_(contexts) {}

    void TearDown() override {
        for (const engine::ecs::Matcher* kind : {&LeagueMatcher::LeagueBorderMedal(), &LeagueMatcher::LeagueLink(),
                                                 &LeagueMatcher::LeagueLinkRank(), &LeagueMatcher::LeagueReward()}) {
            // The group is copied into the buffer before the loop, so marking an entity cannot
            // disturb the walk.
            for (const Ref<LeagueEntity>& entity : contexts_.league->GetGroup(*kind).GetEntities(buffer_)) {
                entity->isDestroyed(true);
            }
            // The buffer serves all four kinds in turn; emptying it also keeps no references to
            // dead entities until the next use.
            buffer_.clear();
        }
        // Left in place, the way the screen was entered this time would also steer where the
        // ladder scrolls at the next opening.
        if (contexts_.league->hasLeagueScreenEnterContext()) contexts_.league->RemoveLeagueScreenEnterContext();
    }

private:
    Contexts& contexts_;
    std::vector<Ref<LeagueEntity>> buffer_;
};

// Drops the last claimed step as soon as its feature initializes; the check is there because often
// nothing has been claimed.
class LeagueEntitiesDestroyHangarSystem final : public engine::ecs::System {
public:
    explicit LeagueEntitiesDestroyHangarSystem(Contexts& contexts) : contexts_(contexts) {}

    void Initialize() override {
        if (contexts_.league->hasLatestClaimedLeagueLink()) contexts_.league->RemoveLatestClaimedLeagueLink();
    }

private:
    Contexts& contexts_;
};

}  // namespace

// The marker's system sets up its collector when it is added, before any Initialize runs, so it
// catches the links that the first system creates.
LeagueSystems::LeagueSystems(Contexts& contexts) : Feature("LeagueSystems") {
    Add<InitLeagueLinksSystem>(contexts);
    Add<InitLeagueLinkRankSystem>(contexts);
    Add<LeagueLinksTearDownSystem>(contexts);
}

LeagueEntitiesDestroyHangarSystems::LeagueEntitiesDestroyHangarSystems(Contexts& contexts)
    : Feature("LeagueEntitiesDestroyHangarSystems") {
    Add<LeagueEntitiesDestroyHangarSystem>(contexts);
}

}  // namespace game
