#pragma once

#include <string>

#include "game/core/service.h"

namespace game {

class PrefsService;

// Asks the player, now and then, to rate the game: it counts how often it asked, opens the prompt, and opens the
// game's store page when the player agrees, remembering that the game was rated so that it never asks again.
class RateService final : public Service {
public:
    static constexpr const char* RateUsCounterKey = "rate_us_counter";
    static constexpr const char* RateUsWasRatedKey = "rate_us_was_rated";
    static constexpr const char* RateUsFirstTimeShowedKey = "rate_us_first_time_showed";
    static constexpr const char* RateUsLatestShowDateKey = "rate_us_latest_show_date";

    RateService(Contexts& contexts, PrefsService& prefs);

    int PopupShowCount() const;
    void CreateRateUsPopup();
    // Remembered as rated even when the page then fails to open.
    void RateApp();
    // The game's page in the store, from the services table.
    static std::string StorePageUrl();

private:
    PrefsService& prefs_;
};

}  // namespace game
