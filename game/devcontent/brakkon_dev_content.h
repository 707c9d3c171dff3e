#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "game/devcontent/dev_cheats.h"
#include "modules/devmenu/widgets/v1_bridge.h"

namespace game {

class Contexts;
class Services;

// The game's own tools in the developer menu: cheats for progress and the currencies, shortcuts to races and
// chapters, subscription and chest tests, and a few display tests, on six tabs. Made once, as the game starts; it
// acts on the running game's services and entities when a widget is used, and remembers a few of the numbers typed
// in its fields in the settings store.
class BrakkonDevContent final : public modules::devmenu::V1Bridge {
public:
    static constexpr const char* BackgroundAlphaKey = "ua_menu_alpha";
    static constexpr const char* NewShellsCountKey = "ua_menu_shells_count";
    static constexpr const char* NewGearsCountKey = "ua_menu_gears_count";
    static constexpr const char* TimeAddHoursKey = "ua_menu_time_add_hour";

    BrakkonDevContent(Contexts& contexts, Services& services);

    static float BackgroundAlpha();
    static void BackgroundAlpha(float alpha);
    static int NewShellsCount();
    static void NewShellsCount(int count);
    static int NewGearsCount();
    static void NewGearsCount(int count);
    static int TimeAddHours();
    static void TimeAddHours(int hours);

private:
    void AddProgressTab();
    void AddEconomyTab();
    void AddLevelTab();
    void AddPurchaseTab();
    void AddTestTab();
    // A number field and the button that hands its last typed number (or the default) to the handler.
    void AddInputIntWidget(std::string label, int defaultValue, std::function<void(int)> onSave, int tabIndex);
    void SetBackgroundAlpha(float alpha);

    Contexts& contexts_;
    Services& services_;
    DevCheats cheats_;
    DevCheats::SubscriptionType subToPurchase_ = DevCheats::SubscriptionType::Weekly;
    DevCheats::SubscriptionType next_;
    int newChapterNumber_ = 1;
    engine::Connection alphaChanged_;
};

}  // namespace game
