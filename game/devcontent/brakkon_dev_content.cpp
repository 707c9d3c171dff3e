#include "game/devcontent/brakkon_dev_content.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "engine/types/type_info.h"
#include "game/core/game_controller.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/utilities/game_random.h"
#include "game/data/data.h"
#include "game/data/races/race_storages.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/economy/account/account_service.h"
#include "game/economy/subscription/subscription_popups.h"
#include "game/economy/subscription/subscription_service.h"
#include "game/garage/card_storage.h"
#include "game/garage/player_collection.h"
#include "game/garage/shells_storage.h"
#include "game/model/car.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/model/meta.h"
#include "game/model/ua.h"
#include "game/model/ui.h"
#include "game/progression/chests/chests_service.h"
#include "game/progression/map/map_service.h"
#include "game/progression/map/race_finish_storage.h"
#include "game/progression/rank/rank_service.h"
#include "game/progression/rewards/reward_service.h"
#include "game/race/cars/car_context_extension.h"
#include "game/race/flow/announcer_service.h"
#include "game/race/tutorial/tutorial_prefs_storage.h"
#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/currency_type.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/reward_card_result.h"
#include "game/types/screen_type.h"
#include "modules/devmenu/widgets/dev_content.h"
#include "modules/devmenu/widgets/tabs_widget.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace game {

using modules::general::CustomPlayerPrefs;
using modules::general::abstraction::SubscriptionType;

namespace {

enum Tab { Progress = 0, Economy = 1, Level = 2, Purchase = 3, Test = 4, UiDisable = 5 };

// Every value of an enumeration, in value order.
template <class E>
std::vector<E> GetEnumValues() {
    std::vector<std::int64_t> values;
    for (const auto& entry : engine::TypeOf<E>().enumEntries()) values.push_back(entry.value);
    std::ranges::sort(values);
    std::vector<E> enumerators;
    for (std::int64_t value : values) enumerators.push_back(static_cast<E>(value));
    return enumerators;
}

// The next subscription kind in declaration order, round to None after the last.
SubscriptionType NextSubscription(SubscriptionType type) {
    return static_cast<SubscriptionType>((static_cast<int>(type) + 1) % 4);
}

std::string SubscriptionName(SubscriptionType type) {
    switch (type) {
        case SubscriptionType::None: return "None";
        case SubscriptionType::Weekly: return "Weekly";
        case SubscriptionType::Monthly: return "Monthly";
        case SubscriptionType::Yearly: return "Yearly";
    }
    return {};
}

// A shell of a car type, level 1, with the two built-in cards given, under a fresh id.
Shell MakeShell(CarType car, RarityType rarity, std::vector<CardType> cards) {
    return Shell{.id = GameRandom::Get().NewGuid().ToString(),
                 .carType = car,
                 .rarityType = rarity,
                 .level = 1,
                 .abilities = std::move(cards)};
}

std::vector<CarType> CarTypesButPolice() {
    std::vector<CarType> cars = GetEnumValues<CarType>();
    std::erase(cars, CarType::Police);
    return cars;
}

}  // namespace

float BrakkonDevContent::BackgroundAlpha() { return CustomPlayerPrefs::GetFloat(BackgroundAlphaKey, 0.75f); }
void BrakkonDevContent::BackgroundAlpha(float alpha) { CustomPlayerPrefs::SetFloat(BackgroundAlphaKey, alpha); }
int BrakkonDevContent::NewShellsCount() { return CustomPlayerPrefs::GetInt(NewShellsCountKey, 4); }
void BrakkonDevContent::NewShellsCount(int count) { CustomPlayerPrefs::SetInt(NewShellsCountKey, count); }
int BrakkonDevContent::NewGearsCount() { return CustomPlayerPrefs::GetInt(NewGearsCountKey, 4); }
void BrakkonDevContent::NewGearsCount(int count) { CustomPlayerPrefs::SetInt(NewGearsCountKey, count); }
int BrakkonDevContent::TimeAddHours() { return CustomPlayerPrefs::GetInt(TimeAddHoursKey, 1); }
void BrakkonDevContent::TimeAddHours(int hours) { CustomPlayerPrefs::SetInt(TimeAddHoursKey, hours); }

BrakkonDevContent::BrakkonDevContent(Contexts& contexts, Services& services)
    : contexts_(contexts), services_(services), next_(NextSubscription(subToPurchase_)) {
    announcers_ = GetEnumValues<AnnouncerType>();
    std::erase(announcers_, AnnouncerType::None);
    SetBackgroundAlpha(BackgroundAlpha());
    const int maxChapter = std::max(1, services_.mapService()->DataStorage().GetMaxChapterNumber());
    newChapterNumber_ = std::clamp(services_.mapService()->ActualChapterNumber() + 1, 1, maxChapter);
    for (const char* icon : {"Progress", "Economy", "Level", "Purchase", "TEST", "UI disable"}) {
        devContent->tabs->AddTab(std::string_view(icon));
    }
    AddProgressTab();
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
    auto field = V1Bridge::AddInputIntWidget(
        std::move(label), [](int) {}, tabIndex);
    if (field) field->Value(defaultValue);
    AddButtonWidget(
        "", "Сохранить",
        [field, defaultValue, onSave = std::move(onSave)] { onSave(field ? field->Value() : defaultValue); }, tabIndex);
}

void BrakkonDevContent::AddProgressTab() {
    AddButtonWidget(
        "", "Open chest all content", [this] { OnUnlockAll(); }, Progress);
    AddButtonWidget(
        "", "Skip chest time",
        [this] {
            if (ChestEntity* chest = services_.chestsService()->GetChestWithTimeRemaining())
                chest->ReplaceTimeRemaining(0);
        },
        Progress);
    AddInputIntWidget(
        "Add hours time", TimeAddHours(),
        [this](int hours) {
            TimeAddHours(hours);
            UaContext& ua = *contexts_.ua;
            ua.isUaTimeOffset(true);
            UaEntity& offset = *ua.uaTimeOffsetEntity();
            const int current = offset.hasInteger() ? offset.integer().value : 0;
            offset.ReplaceInteger(current + TimeAddHours() * 3600);
        },
        Progress);
    AddButtonWidget(
        "", "Сбросить прогресс",
        [] {
            // The game then starts again on the cleared progress, so that the running game writes none of its state
            // back.
            if (GameController* controller = GameController::InstanceIfExist()) controller->ResetPrefs();
        },
        Progress);
    auto alpha = std::make_shared<modules::devmenu::SliderModel>();
    alpha->Label("Прозрачность меню");
    alpha->Value(BackgroundAlpha());
    alpha = devContent->AddWidget(alpha, Progress);
    if (alpha) {
        alphaChanged_ = alpha->onChange.Connect([this](float value) {
            BackgroundAlpha(value);
            SetBackgroundAlpha(BackgroundAlpha());
        });
    }
}

void BrakkonDevContent::AddEconomyTab() {
    MetaContext* meta = contexts_.meta.get();
    AddButtonWidget("", "+1M Coins", [meta] { meta->coinsEntity()->ReplaceLong(1'000'000); });
    AddButtonWidget("", "+1000 Gems", [meta] { meta->gemsEntity()->ReplaceLong(1000); });
    AddButtonWidget("", "+1000 Gears", [meta] { meta->gearsEntity()->ReplaceLong(1000); });
    AddButtonWidget("", "Rank +20",
                    [meta] { meta->rankEntity()->ReplaceLong(meta->rankEntity()->longValue().value + 20); });
    AddButtonWidget("", "Rank -20",
                    [meta] { meta->rankEntity()->ReplaceLong(meta->rankEntity()->longValue().value - 20); });
    AddInputIntWidget(
        "Add shells", NewShellsCount(),
        [this, meta](int count) {
            NewShellsCount(count);
            PrefsService& prefs = *services_.prefsService();
            const int league = RankService::GetLeagueForRank(meta->rankEntity()->longValue().value);
            std::vector<Shell> shells;
            for (int i = 0; i < NewShellsCount(); ++i) {
                shells.push_back(
                    Data::ShellsGeneration()->GenerateShell(league, PlayerCollection(prefs), GameRandom::Get()));
            }
            ShellsStorage::Player(prefs).AddShells(shells);
        },
        Economy);
    AddInputIntWidget(
        "Add gears", NewGearsCount(),
        [meta](int count) {
            NewGearsCount(count);
            meta->gearsEntity()->ReplaceLong(meta->gearsEntity()->longValue().value + NewGearsCount());
        },
        Economy);
    AddButtonWidget("", "Add all type shells", [this] {
        const RarityType rarities[] = {RarityType::Common, RarityType::Rare, RarityType::Epic};
        std::vector<Shell> shells;
        for (CarType car : CarTypesButPolice()) {
            shells.push_back(
                MakeShell(car, rarities[GameRandom::Get().Range(0, 3)], {CardType::Shield, CardType::Rocket}));
        }
        ShellsStorage::Player(*services_.prefsService()).AddShells(shells);
    });
}

void BrakkonDevContent::AddLevelTab() {
    AddButtonWidget("", "Skip tutorial", [this] { MainTutorialChainPrefs::SetComplete(*services_.prefsService()); });
    AddButtonWidget("", "Pursuit", [this] {
        GameContext& game = *contexts_.game;
        game.isActiveRace(true);
        game.activeRaceEntity()->ReplaceGameMode(GameMode::Pursuit);
        game.ReplaceDelayedState(GameState::Start);
        game.delayedStateEntity()->ReplaceTimeRemaining(0);
    });
    AddButtonWidget("", "Switch to " + SubscriptionName(next_), [this] { subToPurchase_ = next_; });
    AddSeparator("Current chapter = " + std::to_string(services_.mapService()->ActualChapterNumber()));
    AddInputIntWidget(
        "To chapter", newChapterNumber_, [this](int) { MoveToChapter(); }, Level);
    AddButtonWidget("", "Kill any enemy", [this] {
        if (contexts_.game->hasTimeToStartGame()) return;
        std::vector<engine::ecs::Ref<CarEntity>> enemies;
        CarContextExtension::GetAliveNotFinishedEnemies(*contexts_.car).GetEntities(enemies);
        if (!enemies.empty()) enemies.front()->RemoveCarHealth();
    });
}

// The typed number is not used: the chapter after the one the player is in is the one moved to.
void BrakkonDevContent::MoveToChapter() {
    MapService& map = *services_.mapService();
    for (const RaceData* race : map.DataStorage().LoadRaceDatas(map.ChapterNumber())) {
        map.FinishStorage().SetRaceFinished(*race);
    }
    contexts_.map->ReplaceChapterNumber(newChapterNumber_);
}

void BrakkonDevContent::AddPurchaseTab() {
    const auto active = services_.subscriptionService()->GetActive();
    AddSeparator("Subscription = " + (active ? SubscriptionName(active->Type()) : std::string()));
    AddButtonWidget("", "Subs popup", [this] {
        SubscriptionPopups::CreateSubscriptionWeekPopup(contexts_, services_.analyticsService());
    });
    AddButtonWidget("", "Purchase " + SubscriptionName(subToPurchase_), [this] {
        const SubscriptionType type = subToPurchase_;
        services_.subscriptionService()->Purchase(type, [type](const SubscriptionPurchaseResult& result) {
            modules::general::CustomDebug::LogFormat(
                "Subscription {0} result = {1}", SubscriptionName(type),
                result.isSuccess ? "success" : result.errorMessage.value_or("failed"));
        });
    });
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
    for (const auto& [caption, giver] : chests) {
        AddButtonWidget("", caption, [this, giver = std::string(giver)] {
            const bool inHangar = contexts_.ui->hasScreen() && contexts_.ui->screen().type == ScreenType::Hangar;
            services_.chestsService()->AddChestToPlayer(giver, inHangar, GameMode::None);
        });
    }
}

void BrakkonDevContent::AddTestTab() {
    AddButtonWidget("", "Show announcer", [this] {
        const AnnouncerType type = announcers_[std::size_t(GameRandom::Get().Range(0, int(announcers_.size())))];
        services_.announcerService()->CreateAnnouncer(type, true, false);
    });
    AddButtonWidget("", "Change name", [this] { ShowChangeNamePopup(contexts_); });
    // The garage's colours, live, for captures and look tests.
    AddColorSchemeWidget();
}

// Every card unlocked with one more copy, then a reward screen of every currency, card and car at once.
void BrakkonDevContent::OnUnlockAll() {
    PrefsService& prefs = *services_.prefsService();
    std::vector<CardType> cards = GetEnumValues<CardType>();
    std::erase(cards, CardType::None);
    for (CardType card : cards) {
        CardPrefsStorage& storage = CardsProgress::GetPrefsStorage(card, prefs);
        storage.UnlockCard();
        storage.SetQuantity(storage.Quantity() + 1);
    }
    engine::Random& random = GameRandom::Get();
    RewardService::Rewards rewards;
    for (CurrencyType currency : GetEnumValues<CurrencyType>()) {
        if (currency == CurrencyType::None) continue;
        auto money = std::make_shared<MoneyRewardCardResult>();
        money->currencyType = currency;
        money->quantity = 100 * random.Range(1, 30);
        rewards.push_back(money);
    }
    for (CardType card : cards) {
        auto ability = std::make_shared<AbilityRewardCardResult>();
        ability->abilityType = card;
        ability->quantity = random.Range(1, 20);
        rewards.push_back(ability);
    }
    for (CarType car : CarTypesButPolice()) {
        auto shell = std::make_shared<ShellRewardCardResult>();
        const RarityType rarity = random.Value() < 0.5f ? RarityType::Epic : RarityType::Common;
        shell->shell = MakeShell(car, rarity, {CardType::Rocket, CardType::Drone});
        shell->quantity = 1;
        rewards.push_back(shell);
    }
    services_.rewardService()->AddRewards(std::move(rewards), RewardService::RewardInfo{});
}

}  // namespace game
