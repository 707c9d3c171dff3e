/*
 * Builds the tabs of a developer menu and ties their widgets to handlers that run when a widget is
 * used. The constructor does this once: it adds the tab captions, then calls the methods that fill
 * the tabs in turn. The game is changed through the DevCheats member or, for three currency
 * buttons, straight through the meta context. Handlers capture this object or the meta context by
 * plain pointer, so both must outlive the widgets. The menu's alpha and the shell, gear and hour
 * counts live in CustomPlayerPrefs and come back as the starting values of their widgets.
 */
#include "game/devcontent/brakkon_dev_content.h"

#include <memory>

#include "game/core/services.h"
#include "game/economy/subscription/subscription_service.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/progression/map/map_service.h"
#include "game/race/cars/car_context_extension.h"
#include "modules/devmenu/widgets/dev_content.h"
#include "modules/devmenu/widgets/tabs_widget.h"
#include "modules/framework/runtime/custom_player_prefs.h"

namespace game {

using modules::general::CustomPlayerPrefs;
using modules::general::abstraction::SubscriptionType;

namespace {

// The values are tab positions and must follow the order in which the constructor adds the
// captions: "Level" is the third caption, so Level is 2. A new tab needs both an entry here and a
// caption at the same place.
enum Tab { Progress = 0, Economy = 1, Level = 2, Purchase = 3, Test = 4, UiDisable = 5 };

}  // namespace

float BrakkonDevContent::BackgroundAlpha() { return CustomPlayerPrefs::GetFloat(BackgroundAlphaKey, 0.75f); }
void BrakkonDevContent::BackgroundAlpha(float alpha) { CustomPlayerPrefs::SetFloat(BackgroundAlphaKey, alpha); }
int BrakkonDevContent::NewShellsCount() { return CustomPlayerPrefs::GetInt(NewShellsCountKey, 4); }
void BrakkonDevContent::NewShellsCount(int count) { CustomPlayerPrefs::SetInt(NewShellsCountKey, count); }
int BrakkonDevContent::NewGearsCount() { return CustomPlayerPrefs::GetInt(NewGearsCountKey, 4); }
void BrakkonDevContent::NewGearsCount(int count) { CustomPlayerPrefs::SetInt(NewGearsCountKey, count); }
int BrakkonDevContent::TimeAddHours() { return CustomPlayerPrefs::GetInt(TimeAddHoursKey, 1); }
void BrakkonDevContent::TimeAddHours(int hours) { CustomPlayerPrefs::SetInt(TimeAddHoursKey, hours); }

// Members are initialised in the order the class declares them, not the order written here. next_
// reads subToPurchase_ and newChapterNumber_ calls cheats_, so both of these must stay declared
// ahead of their readers.
BrakkonDevContent::BrakkonDevContent(Contexts& contexts, Services& services)
    : contexts_(contexts),
      services_(services),
      cheats_(contexts, services),
      next_(DevCheats::NextSubscription(subToPurchase_)),
      newChapterNumber_(cheats_.NextChapterNumber()) {
    SetBackgroundAlpha(BackgroundAlpha());
    for (const char* icon : {"Progress", "Economy", "Level", "Purchase", "TEST", "UI disable"}) {
        devContent->tabs->AddTab(std::string_view(icon));
    }
    AddProgressTab();
    // The default tab is set before each of the remaining tabs is filled because many of their
    // widgets name no tab. AddProgressTab runs before any default is set, so its widgets must all
    // pass Progress themselves.
    devContent->SetDefaultTabIndex(Economy);
    AddEconomyTab();
    devContent->SetDefaultTabIndex(Level);
    AddLevelTab();
    devContent->SetDefaultTabIndex(Purchase);
    AddPurchaseTab();
    devContent->SetDefaultTabIndex(Test);
    AddTestTab();
}

void BrakkonDevContent::SetBackgroundAlpha(float alpha) { devContent->SetBackgroundAlpha(alpha); }

void BrakkonDevContent::AddInputIntWidget(std::string label, int defaultValue, std::function<void(int)> onSave,
                                          int tabIndex) {
    // The field's own change handler does nothing: a number has no effect while it is typed and
    // counts only when the button below is pressed.
    auto field = V1Bridge::AddInputIntWidget(
        std::move(label), [](int) {}, tabIndex);
    // The field can come back null. The button is still added then, and it hands over defaultValue
    // instead of a typed number.
    if (field) field->Value(defaultValue);
    AddButtonWidget(
        "", "Сохранить",
        [field, defaultValue, onSave = std::move(onSave)] { onSave(field ? field->Value() : defaultValue); }, tabIndex);
}

void BrakkonDevContent::AddProgressTab() {
    AddButtonWidget(
        "", "Open chest all content",
        [this] {
            // UnlockEveryCard writes to the card storage directly, while GiveEveryReward goes
            // through the reward service.
            cheats_.UnlockEveryCard();
            cheats_.GiveEveryReward();
        },
        Progress);
    AddButtonWidget(
        "", "Skip chest time", [this] { cheats_.SkipChestTime(); }, Progress);
    AddInputIntWidget(
        "Add hours time", TimeAddHours(),
        [this](int hours) {
            // The number is stored first and then read back for use, so the next time the menu is
            // built the field starts with it. The hours add up: typing 3 and pressing twice moves
            // the clock by 6 hours.
            TimeAddHours(hours);
            cheats_.AddHours(TimeAddHours());
        },
        Progress);
    AddButtonWidget(
        "", "Сбросить прогресс", [this] { cheats_.ResetProgress(); }, Progress);
    auto alpha = std::make_shared<modules::devmenu::SliderModel>();
    alpha->Label("Прозрачность меню");
    alpha->Value(BackgroundAlpha());
    // AddWidget returns the model to work with from here on, or null, in which case there is
    // nothing to connect to. The value is set before the handler is connected, so showing the
    // stored alpha does not write it again.
    alpha = devContent->AddWidget(alpha, Progress);
    if (alpha) {
        alphaChanged_ = alpha->onChange.Connect([this](float value) {
            BackgroundAlpha(value);
            SetBackgroundAlpha(BackgroundAlpha());
        });
    }
}

void BrakkonDevContent::AddEconomyTab() {
    // The handlers keep the context and ask it for the currency entity at each press, rather than
    // holding on to an entity found while the menu was built.
    MetaContext* meta = contexts_.meta.get();
    AddButtonWidget("", "+1M Coins", [meta] { meta->coinsEntity()->ReplaceLong(1'000'000); });
    AddButtonWidget("", "+1000 Gems", [meta] { meta->gemsEntity()->ReplaceLong(1000); });
    AddButtonWidget("", "+1000 Gears", [meta] { meta->gearsEntity()->ReplaceLong(1000); });
    AddButtonWidget("", "Rank +20", [this] { cheats_.AddRank(20); });
    AddButtonWidget("", "Rank -20", [this] { cheats_.AddRank(-20); });
    AddInputIntWidget(
        "Add shells", NewShellsCount(),
        [this](int count) {
            NewShellsCount(count);
            cheats_.AddShells(NewShellsCount());
        },
        Economy);
    AddInputIntWidget(
        "Add gears", NewGearsCount(),
        [this](int count) {
            NewGearsCount(count);
            cheats_.AddGears(NewGearsCount());
        },
        Economy);
    AddButtonWidget("", "Add all type shells", [this] { cheats_.AddAllTypeShells(); });
}

void BrakkonDevContent::AddLevelTab() {
    AddButtonWidget("", "Skip tutorial", [this] { cheats_.SkipTutorial(); });
    AddButtonWidget("", "Pursuit", [this] { cheats_.StartPursuit(); });
    AddButtonWidget("", "Switch to " + DevCheats::SubscriptionName(next_), [this] { subToPurchase_ = next_; });
    AddSeparator("Current chapter = " + std::to_string(services_.mapService()->ActualChapterNumber()));
    AddInputIntWidget(
        "To chapter", newChapterNumber_, [this](int) { cheats_.MoveToNextChapter(); }, Level);
    // The group of living rivals is fetched at the press, from the car context as it stands then.
    AddButtonWidget("", "Kill any enemy",
                    [this] { cheats_.KillAnyEnemy(CarContextExtension::GetAliveNotFinishedEnemies(*contexts_.car)); });
}

void BrakkonDevContent::AddPurchaseTab() {
    // Read once, while the tab is built; without an active subscription the name after the equals
    // sign is left blank.
    const auto active = services_.subscriptionService()->GetActive();
    AddSeparator("Subscription = " + (active ? DevCheats::SubscriptionName(active->Type()) : std::string()));
    AddButtonWidget("", "Subs popup", [this] { cheats_.ShowSubscriptionPopup(); });
    AddButtonWidget("", "Purchase " + DevCheats::SubscriptionName(subToPurchase_),
                    [this] { cheats_.PurchaseSubscription(subToPurchase_); });
    // The givers by their content addresses, as the rest of the game names them.
    const std::pair<const char*, const char*> chests[] = {
        {"Add Advertisement Chest", "Data/Chests/Givers/Advertisement"},
        {"Add Common Chest", "Data/Chests/Givers/Common"},
        {"Add Uncommon Chest", "Data/Chests/Givers/Uncommon"},
        {"Add Rare Chest", "Data/Chests/Givers/Rare"},
        {"Add Epic Chest", "Data/Chests/Givers/Epic"},
        {"Add Legendary Chest", "Data/Chests/Givers/Legendary"},
        {"Add Cars Chest", "Data/Chests/Givers/Cars"},
        {"Add Carsbig Chest", "Data/Chests/Givers/CarsBig"}};
    // The handler holds its own string of the address. The bindings refer to the local array,
    // which ends with this method, so they must not be captured by reference.
    for (const auto& [caption, giver] : chests) {
        AddButtonWidget("", caption, [this, giver = std::string(giver)] { cheats_.AddChest(giver); });
    }
}

void BrakkonDevContent::AddTestTab() {
    AddButtonWidget("", "Show announcer", [this] { cheats_.ShowRandomAnnouncer(); });
    AddButtonWidget("", "Change name", [this] { cheats_.ShowChangeName(); });
    // The camera of the garage and the race, moved, resized or set to a stored preset for captures. It stands above
    // the colours so that its lists have room to unfold.
    devContent->AddWidget(std::make_shared<modules::devmenu::CameraPresetsModel>());
    // The garage's colours, live, for captures and look tests.
    AddColorSchemeWidget();
}

}  // namespace game
