/*
 * Carries out developer actions on the running game, through its services where one exists for the
 * job and otherwise by writing components on context entities. The methods are independent of each
 * other, apart from MoveToNextChapter, which relies on NextChapterNumber. The object keeps no
 * state of its own beyond references to the contexts and services and a list of announcer types,
 * so separate instances act on the same game. Bulk gifts are first gathered in a list and then
 * handed over in one call. Random choices draw on the shared GameRandom generator.
 */
#include "game/devcontent/dev_cheats.h"

#include <algorithm>
#include <memory>

#include "engine/ecs/group.h"
#include "engine/types/type_info.h"
#include "game/chance/game_random.h"
#include "game/core/game_controller.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/data/data.h"
#include "game/data/races/race_storages.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/economy/account/account_service.h"
#include "game/economy/subscription/subscription_popups.h"
#include "game/economy/subscription/subscription_service.h"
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
#include "game/progression/rewards/reward_service.h"
#include "game/race/flow/announcer_service.h"
#include "game/race/scenario/scenario_systems.h"
#include "game/storage/card_storage.h"
#include "game/storage/player_collection.h"
#include "game/storage/race_finish_storage.h"
#include "game/storage/rank_service.h"
#include "game/storage/shells_storage.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/currency_type.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/reward_card_result.h"
#include "game/types/screen_type.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace game {

namespace {

// Every value of an enumeration, in value order.
template <class E>
std::vector<E> GetEnumValues() {
    // The values come from the engine's type information, so a new enumerator is picked up without
    // a change here. They are sorted as plain integers because the order of the entries is not
    // relied on.
    std::vector<std::int64_t> values;
    for (const auto& entry : engine::TypeOf<E>().enumEntries()) values.push_back(entry.value);
    std::ranges::sort(values);
    std::vector<E> enumerators;
    for (std::int64_t value : values) enumerators.push_back(static_cast<E>(value));
    return enumerators;
}

// Callers act on each element they get, so None has to be dropped here or it would be unlocked and
// given like a real card.
std::vector<CardType> CardTypesButNone() {
    std::vector<CardType> cards = GetEnumValues<CardType>();
    std::erase(cards, CardType::None);
    return cards;
}

// Both the reward screen and AddAllTypeShells build one shell for each element, so leaving the
// police out here keeps it out of both.
std::vector<CarType> CarTypesButPolice() {
    std::vector<CarType> cars = GetEnumValues<CarType>();
    std::erase(cars, CarType::Police);
    return cars;
}

// A shell of a car type, level 1, with the two built-in cards given, under a fresh id.
Shell MakeShell(CarType car, RarityType rarity, std::vector<CardType> cards) {
    return Shell{.id = GameRandom::Get().NewGuid().ToString(),
                 .carType = car,
                 .rarityType = rarity,
                 .level = 1,
                 .abilities = std::move(cards)};
}

}  // namespace

// None is removed once here, so ShowRandomAnnouncer can pick any index of the list without
// checking what it drew.
DevCheats::DevCheats(Contexts& contexts, Services& services)
    : contexts_(contexts), services_(services), announcers_(GetEnumValues<AnnouncerType>()) {
    std::erase(announcers_, AnnouncerType::None);
}

std::string DevCheats::SubscriptionName(SubscriptionType type) {
    switch (type) {
        case SubscriptionType::None: return "None";
        case SubscriptionType::Weekly: return "Weekly";
        case SubscriptionType::Monthly: return "Monthly";
        case SubscriptionType::Yearly: return "Yearly";
    }
    // Reached only for a value outside the four kinds, which gets an empty name.
    return {};
}

DevCheats::SubscriptionType DevCheats::NextSubscription(SubscriptionType type) {
    // The 4 is the number of kinds and relies on their values running from 0 to 3 without a gap: 3
    // gives (3 + 1) % 4 = 0, back to the start. Adding a kind means changing it, and
    // SubscriptionName too.
    return static_cast<SubscriptionType>((static_cast<int>(type) + 1) % 4);
}

void DevCheats::UnlockEveryCard() {
    PrefsService& prefs = *services_.prefsService();
    for (CardType card : CardTypesButNone()) {
        CardPrefsStorage& storage = CardsProgress::GetPrefsStorage(card, prefs);
        storage.UnlockCard();
        // Adds to what is there after the unlocking: a quantity of 3 becomes 4, so repeated use
        // keeps raising it.
        storage.SetQuantity(storage.Quantity() + 1);
    }
}

void DevCheats::GiveEveryReward() {
    engine::Random& random = GameRandom::Get();
    RewardService::Rewards rewards;
    for (CurrencyType currency : GetEnumValues<CurrencyType>()) {
        if (currency == CurrencyType::None) continue;
        auto money = std::make_shared<MoneyRewardCardResult>();
        money->currencyType = currency;
        // The upper bound of Range is excluded, as the array indexing in AddAllTypeShells also
        // relies on. The amount is thus a multiple of 100 from 100 to 2900, and the card quantity
        // below runs from 1 to 19.
        money->quantity = 100 * random.Range(1, 30);
        rewards.push_back(money);
    }
    for (CardType card : CardTypesButNone()) {
        auto ability = std::make_shared<AbilityRewardCardResult>();
        ability->abilityType = card;
        ability->quantity = random.Range(1, 20);
        rewards.push_back(ability);
    }
    for (CarType car : CarTypesButPolice()) {
        auto shell = std::make_shared<ShellRewardCardResult>();
        // An even chance between the two rarities, drawn anew for each car.
        const RarityType rarity = random.Value() < 0.5f ? RarityType::Epic : RarityType::Common;
        shell->shell = MakeShell(car, rarity, {CardType::Rocket, CardType::Drone});
        shell->quantity = 1;
        rewards.push_back(shell);
    }
    services_.rewardService()->AddRewards(std::move(rewards), RewardService::RewardInfo{});
}

void DevCheats::SkipChestTime() {
    // Without a chest whose time is running the service returns null and nothing happens.
    if (ChestEntity* chest = services_.chestsService()->GetChestWithTimeRemaining()) chest->ReplaceTimeRemaining(0);
}

void DevCheats::AddHours(int hours) {
    UaContext& ua = *contexts_.ua;
    // The flag is raised before the entity is fetched, because the next line dereferences the
    // entity that carries it.
    ua.isUaTimeOffset(true);
    UaEntity& offset = *ua.uaTimeOffsetEntity();
    // The first use finds no number yet and counts from 0. The offset is kept in seconds: 1 hour
    // and then 2 hours give 3600 + 7200 = 10800.
    const int current = offset.hasInteger() ? offset.integer().value : 0;
    offset.ReplaceInteger(current + hours * 3600);
}

void DevCheats::ResetProgress() {
    if (GameController* controller = GameController::InstanceIfExist()) controller->ResetPrefs();
}

// Chests are given with their view in the garage, where the chest row shows them.
void DevCheats::AddChest(std::string_view giver) {
    // hasScreen is asked first, so the screen component is read only when there is one.
    const bool inHangar = contexts_.ui->hasScreen() && contexts_.ui->screen().type == ScreenType::Hangar;
    services_.chestsService()->AddChestToPlayer(std::string(giver), inHangar, GameMode::None);
}

void DevCheats::AddRank(int points) {
    MetaEntity& rank = *contexts_.meta->rankEntity();
    rank.ReplaceLong(rank.longValue().value + points);
}

void DevCheats::AddGears(int count) {
    MetaEntity& gears = *contexts_.meta->gearsEntity();
    gears.ReplaceLong(gears.longValue().value + count);
}

void DevCheats::AddShells(int count) {
    PrefsService& prefs = *services_.prefsService();
    // The league is worked out once from the present rank and holds for the whole batch.
    const int league = RankService::GetLeagueForRank(contexts_.meta->rankEntity()->longValue().value);
    std::vector<Shell> shells;
    for (int i = 0; i < count; ++i) {
        // The new shells are stored only after the loop, so the collection read for each one does
        // not yet hold the others of this batch. A count of zero or less generates none.
        shells.push_back(Data::ShellsGeneration()->GenerateShell(league, PlayerCollection(prefs), GameRandom::Get()));
    }
    ShellsStorage::Player(prefs).AddShells(shells);
}

void DevCheats::AddAllTypeShells() {
    const RarityType rarities[] = {RarityType::Common, RarityType::Rare, RarityType::Epic};
    std::vector<Shell> shells;
    for (CarType car : CarTypesButPolice()) {
        // Range(0, 3) gives 0, 1 or 2, the valid indices of the three rarities; the bound must
        // change with the array.
        shells.push_back(MakeShell(car, rarities[GameRandom::Get().Range(0, 3)], {CardType::Shield, CardType::Rocket}));
    }
    ShellsStorage::Player(*services_.prefsService()).AddShells(shells);
}

void DevCheats::SkipTutorial() {
    services_.tutorialService()->SkipTutorials();
    GiveUpScenario(contexts_, services_);
}

void DevCheats::StartPursuit() {
    GameContext& game = *contexts_.game;
    // The race is flagged active first, since the game mode is written to the entity that carries
    // this flag. The delayed state is handled alike: it is set, then its remaining time is put to
    // 0 so that no wait is left.
    game.isActiveRace(true);
    game.activeRaceEntity()->ReplaceGameMode(GameMode::Pursuit);
    game.ReplaceDelayedState(GameState::Start);
    game.delayedStateEntity()->ReplaceTimeRemaining(0);
}

int DevCheats::NextChapterNumber() const {
    MapService& map = *services_.mapService();
    // std::clamp needs its upper bound to be no lower than the lower one, so the maximum is held
    // at 1 or more. With 10 chapters, chapter 3 gives 4, and chapter 10 gives 11, cut back to 10.
    const int maxChapter = std::max(1, map.DataStorage().GetMaxChapterNumber());
    return std::clamp(map.ActualChapterNumber() + 1, 1, maxChapter);
}

void DevCheats::MoveToNextChapter() {
    MapService& map = *services_.mapService();
    const int reached = map.ActualChapterNumber();
    if (reached > map.DataStorage().GetMaxChapterNumber()) return;
    // Taken before anything is changed, because NextChapterNumber asks for the actual chapter
    // again and finishing the races below can move it. From chapter 3 of 10, the races of 3 are
    // finished and the map is set to 4.
    const int next = NextChapterNumber();
    map.SetChapterNumber(reached);
    RaceFinishStorage& finished = map.FinishStorage();
    for (const RaceData* race : map.DataStorage().LoadRaceDatas(reached)) {
        // Races already finished are passed over, so their records are not written again.
        if (!finished.IsRaceFinished(*race)) finished.SetRaceFinished(*race);
    }
    contexts_.map->ReplaceChapterNumber(next);
}

void DevCheats::KillAnyEnemy(engine::ecs::Group<CarEntity>& enemies) {
    if (contexts_.game->hasTimeToStartGame()) return;
    std::vector<engine::ecs::Ref<CarEntity>> alive;
    // The members are copied out before one is changed, because losing the health component can
    // alter the group itself. An empty group leaves nothing to do.
    enemies.GetEntities(alive);
    if (!alive.empty()) alive.front()->RemoveCarHealth();
}

void DevCheats::ShowRandomAnnouncer() {
    // The index runs from 0 to size - 1, which needs at least one announcer type besides None.
    const AnnouncerType type = announcers_[std::size_t(GameRandom::Get().Range(0, int(announcers_.size())))];
    services_.announcerService()->CreateAnnouncer(type, true, false);
}

void DevCheats::PurchaseSubscription(SubscriptionType type) {
    // The callback captures only the kind, by value, and not this object, so it may run after the
    // DevCheats that started the purchase is gone.
    services_.subscriptionService()->Purchase(type, [type](const SubscriptionPurchaseResult& result) {
        modules::general::CustomDebug::LogFormat("Subscription {0} result = {1}", SubscriptionName(type),
                                                 result.isSuccess ? "success" : result.errorMessage.value_or("failed"));
    });
}

void DevCheats::ShowSubscriptionPopup() {
    SubscriptionPopups::CreateSubscriptionWeekPopup(contexts_, services_.analyticsService());
}

void DevCheats::ShowChangeName() { ShowChangeNamePopup(contexts_); }

}  // namespace game
