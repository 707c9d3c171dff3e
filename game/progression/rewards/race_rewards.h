#pragma once

#include <memory>
#include <string>

#include "game/data/rewards/race_reward.h"
#include "game/types/currency_type.h"

namespace game {

// Gives the rewards that races' tuning describes, over the services that they read and change.
class RaceRewards final : public IRaceRewardFactory {
public:
    explicit RaceRewards(const RaceRewardServices& services) : services_(services) {}

    std::shared_ptr<IRaceReward> CreateRaceReward(const RaceRewardGenerator& generator) const override;

private:
    RaceRewardServices services_;
};

// An amount of a currency, earned by winning the race (or outlasting every wave of a pursuit).
class RaceCurrencyReward final : public IRaceReward {
public:
    RaceCurrencyReward(const RaceRewardServices& services, CurrencyType currencyType, std::int64_t quantity,
                       bool isDoubleRewardAvailable);

    std::int64_t Quantity() const override { return quantity_; }
    CurrencyType currencyType() const { return currencyType_; }
    std::string Asset() const override;
    std::string MapSidePanelAsset() const override;
    bool IsRewardAvailable() const override;
    bool IsDoubleRewardAvailable() const override { return isDoubleRewardAvailable_; }
    std::string AnalyticInfoDoubleRewardJson() const override;
    void Give() override;

private:
    Contexts& contexts_;
    CurrencyType currencyType_;
    std::int64_t quantity_;
    bool isDoubleRewardAvailable_;
};

// A fixed chest: into a free hangar slot, for a video when the slots are full, or opened at once.
class RaceChestReward final : public IRaceReward {
public:
    RaceChestReward(const RaceRewardServices& services, std::string chestGiverId, bool isAlwaysAvailable);

    std::int64_t Quantity() const override { return 1; }
    std::string Asset() const override;
    std::string MapSidePanelAsset() const override;
    bool IsRewardAvailable() const override;
    bool IsDoubleRewardAvailable() const override { return false; }
    std::string AnalyticInfoDoubleRewardJson() const override { return {}; }
    void Give() override;

private:
    RaceRewardServices services_;
    std::string chestGiverId_;
    bool isAlwaysAvailable_;
};

// The chest of an online race, chosen by the player's place.
class RaceLeagueBasedReward final : public IRaceReward {
public:
    explicit RaceLeagueBasedReward(const RaceRewardServices& services) : services_(services) {}

    std::int64_t Quantity() const override { return 1; }
    std::string Asset() const override;
    std::string MapSidePanelAsset() const override;
    bool IsRewardAvailable() const override;
    bool IsDoubleRewardAvailable() const override { return false; }
    std::string AnalyticInfoDoubleRewardJson() const override { return {}; }
    void Give() override;

private:
    RaceRewardServices services_;
};

// A reward that wraps another, answering every question with it and adding to what it gives.
class RaceRewardDecorator : public IRaceReward {
public:
    explicit RaceRewardDecorator(std::shared_ptr<IRaceReward> mainReward) : mainReward_(std::move(mainReward)) {}

    std::int64_t Quantity() const override { return mainReward_->Quantity(); }
    std::string Asset() const override { return mainReward_->Asset(); }
    std::string MapSidePanelAsset() const override { return mainReward_->MapSidePanelAsset(); }
    bool IsRewardAvailable() const override { return mainReward_->IsRewardAvailable(); }
    bool IsDoubleRewardAvailable() const override { return mainReward_->IsDoubleRewardAvailable(); }
    std::string AnalyticInfoDoubleRewardJson() const override { return mainReward_->AnalyticInfoDoubleRewardJson(); }
    const IRaceReward& mainReward() const { return *mainReward_; }

protected:
    std::shared_ptr<IRaceReward> mainReward_;
};

// The regular coins that every finished map race gives besides its main reward.
class RaceRewardRegularCoins final : public RaceRewardDecorator {
public:
    RaceRewardRegularCoins(const RaceRewardServices& services, std::int64_t rewardCoins,
                           std::shared_ptr<IRaceReward> mainReward);

    std::int64_t RewardCoins() const { return rewardCoins_; }
    // The main reward's amount where it is coins, else none.
    std::int64_t PrizeCoins() const;
    // The coins the race pays in all: the regular coins, and the main reward's own where it is coins.
    std::int64_t CoinsInAll() const;
    void Give() override;

private:
    Contexts& contexts_;
    std::int64_t rewardCoins_;
};

// Extra coins for the first online race of a UTC day that pays them, by place and league.
class RaceRewardOnlineDailyWin final : public RaceRewardDecorator {
public:
    static constexpr const char* OnlineDailyWinClaimTimestamp = "online_daily_win_claim_timestamp";

    RaceRewardOnlineDailyWin(const RaceRewardServices& services, std::shared_ptr<IRaceReward> mainReward);

    bool WasGiven() const { return wasGiven_; }
    // No claim is stored, or the last one fell on an earlier UTC day: what the garage's online button tells too.
    static bool IsDailyWinAvailable(PrefsService& prefs, const ITimeService& time);
    bool IsDailyWinAvailable() const { return IsDailyWinAvailable(services_.prefsService, services_.timeService); }
    // The extra coins of the player's place in the league the race was run in.
    std::int64_t GetExtraCoins() const;
    void Give() override;

private:
    RaceRewardServices services_;
    int league_;
    bool wasGiven_ = false;
};

}  // namespace game
