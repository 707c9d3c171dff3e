#pragma once

#include <cstdint>
#include <memory>

#include "game/core/time/time_validation_service.h"

namespace game {

class Contexts;
class PrefsService;
class ShopEntity;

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

}  // namespace game
