#pragma once

#include <cstdint>
#include <memory>

#include "game/core/time/time_validation_service.h"

namespace game {

class Contexts;
class MiniEventsService;
class MissionsService;
class OffersService;
class PrefsService;

// Re-aims a timer at a reference time from its stored end: it runs for the whole seconds left, or, when less than a
// second is left, its countdown is taken away, since it has run out.
template <class E>
void CheckTimeRemaining(E& entity, std::int64_t endTimestamp, std::int64_t now) {
    const std::int64_t left = endTimestamp - now;
    if (left >= 1) {
        entity.ReplaceTimeRemaining(static_cast<float>(left));
    } else if (entity.hasTimeRemaining()) {
        entity.RemoveTimeRemaining();
    }
}

// The shop's items for an advertisement and its free chest wait out a cooldown whose end the settings keep; this
// re-aims their timers at the server clock.
class ShopAdsAndFreeItemsTimeHackAdjuster final : public ITimeHackAdjuster {
public:
    static constexpr std::string_view CoinsKey = "ads_coins_open_time";
    static constexpr std::string_view GemsKey = "ads_gems_open_time";
    static constexpr std::string_view ChestKey = "ads_chest_open_time";
    static constexpr std::string_view CardKey = "ads_card_open_time";

    ShopAdsAndFreeItemsTimeHackAdjuster(Contexts& contexts, PrefsService& prefsService);
    ~ShopAdsAndFreeItemsTimeHackAdjuster() override;

    void Adjust(std::int64_t serverTimestamp) override;

private:
    struct Group;

    std::unique_ptr<Group> freeItems_;
    PrefsService& prefsService_;
};

// The offer proposal runs until the end that the offers service keeps for its product.
class ProposalTimeHackAdjuster final : public ITimeHackAdjuster {
public:
    ProposalTimeHackAdjuster(Contexts& contexts, OffersService& offersService);
    ~ProposalTimeHackAdjuster() override;

    void Adjust(std::int64_t serverTimestamp) override;

private:
    struct Group;

    std::unique_ptr<Group> offerButtons_;
    OffersService& offersService_;
};

// A daily-mission slot cooling down after its mission waits until the reload time saved for it; once that has passed
// the slot is marked to receive a new mission. Slots in any other state are left alone.
class MissionCooldownTimeHackAdjuster final : public ITimeHackAdjuster {
public:
    MissionCooldownTimeHackAdjuster(Contexts& contexts, MissionsService& missionsService);
    ~MissionCooldownTimeHackAdjuster() override;

    void Adjust(std::int64_t serverTimestamp) override;

private:
    struct Group;

    std::unique_ptr<Group> timedMissions_;
    MissionsService& missionsService_;
};

// The bank's offers run until the end that the offers service keeps for each; an offer without one is left alone.
class ShopOfferItemsTimeHackAdjuster final : public ITimeHackAdjuster {
public:
    ShopOfferItemsTimeHackAdjuster(Contexts& contexts, OffersService& offersService);
    ~ShopOfferItemsTimeHackAdjuster() override;

    void Adjust(std::int64_t serverTimestamp) override;

private:
    struct Group;

    std::unique_ptr<Group> offerItems_;
    OffersService& offersService_;
};

// The mini event on show is the one the rotation has at the server time: an event that changed meanwhile is
// claimed and shown, and an event that is over keeps a timer of zero rather than losing it.
class MiniEventsTimeHackAdjuster final : public ITimeHackAdjuster {
public:
    MiniEventsTimeHackAdjuster(Contexts& contexts, MiniEventsService& miniEventsService);
    ~MiniEventsTimeHackAdjuster() override;

    void Adjust(std::int64_t serverTimestamp) override;

private:
    struct Group;

    std::unique_ptr<Group> openingMiniEvents_;
    MiniEventsService& miniEventsService_;
};

}  // namespace game
