#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ecs/ref.h"
#include "game/core/time/time_validation_service.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class Contexts;
class PrefsService;
class ShopEntity;

// The shop's items for an advertisement and its free chest wait out a cooldown whose end the settings keep; this
// re-aims their timers at the server clock.
class ShopAdsAndFreeItemsTimeHackAdjuster final : public ITimeHackAdjuster {
public:
    static constexpr std::string_view CoinsKey = "ads_coins_open_time";
    static constexpr std::string_view GemsKey = "ads_gems_open_time";
    static constexpr std::string_view ChestKey = "ads_chest_open_time";
    static constexpr std::string_view CardKey = "ads_card_open_time";

    ShopAdsAndFreeItemsTimeHackAdjuster(Contexts& contexts, PrefsService& prefsService);

    void Adjust(std::int64_t serverTimestamp) override;

private:
    engine::ecs::Group<ShopEntity>& freeItems_;
    std::vector<engine::ecs::Ref<ShopEntity>> buffer_;
    PrefsService& prefsService_;
};

}  // namespace game
