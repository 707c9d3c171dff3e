#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class ChestsService;
class Contexts;
class ITimeService;
class PrefsService;
class RaceRewardGenerator;
class RankService;

// What a finished race gives the player. The result screens ask whether it was earned, which panel shows it and
// whether it may be doubled, then tell it to give itself; the map's side panel shows its icon beforehand.
class IRaceReward {
public:
    virtual ~IRaceReward() = default;

    virtual std::int64_t Quantity() const = 0;
    // The template of the result screen's panel.
    virtual std::string Asset() const = 0;
    // The template of the map side panel's icon.
    virtual std::string MapSidePanelAsset() const = 0;
    virtual bool IsRewardAvailable() const = 0;
    virtual bool IsDoubleRewardAvailable() const = 0;
    // What the doubling reports: the currency's name, or nothing.
    virtual std::string AnalyticInfoDoubleRewardJson() const = 0;
    virtual void Give() = 0;
};

// What the rewards read and change: the race's entities, the chests, the settings, the clock and the league.
struct RaceRewardServices {
    Contexts& contexts;
    ChestsService& chestsService;
    PrefsService& prefsService;
    ITimeService& timeService;
    RankService& rankService;
};

// Makes a race's reward from the designer's description: the race set-up puts it on the race, and the map's side
// panel shows it beforehand. The rewards feature gives it; the tuning only names it.
class IRaceRewardFactory {
public:
    virtual ~IRaceRewardFactory() = default;
    // Made anew for each race; null for a race that gives nothing.
    virtual std::shared_ptr<IRaceReward> CreateRaceReward(const RaceRewardGenerator& generator) const = 0;
};

}  // namespace game
