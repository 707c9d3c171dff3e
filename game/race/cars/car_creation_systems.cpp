/*
 * Builds the race's cars in stages that hand over through components instead of calls. Initialize
 * makes named placeholders and gives the ones after the player a wait; the countdown takes that
 * wait away when it ends, and a name without a wait is what lets a placeholder become a car. Cards
 * that reach a car bring its emitters, and the start animation is picked once car and emitters are
 * both there, because the choice depends on them. Teardown marks what is left as destroyed.
 */
#include "game/race/cars/car_creation_systems.h"

#include <algorithm>
#include <numeric>

#include "engine/base/random.h"
#include "engine/ecs/group.h"
#include "engine/ecs/ordered_map.h"
#include "game/chance/cyclic_object_provider.h"
#include "game/core/sound/sound_service.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/core/views/asset_paths.h"
#include "game/data/bot/bot_shell.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/slot_abilities.h"
#include "game/data/names/bot_name_provider.h"
#include "game/economy/account/account_service.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/emitter.h"
#include "game/model/game.h"
#include "game/model/scenario.h"
#include "game/race/motion/race_numbers.h"
#include "game/storage/card_storage.h"
#include "game/storage/shells_storage.h"
#include "game/types/car_ui_type.h"
#include "game/types/cyclic_object_provider.h"
#include "game/types/emitter_type.h"
#include "game/types/game_mode.h"
#include "game/types/slot.h"

namespace game {
namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Ref;

// The player's name until the player has chosen one of their own.
constexpr const char* kUnchosenPlayerName = "YOU";
constexpr const char* kTutorialBotName = "BOT";
constexpr const char* kBossNameFormat = "BOSS ";
constexpr const char* kIdleMainSound = "car_idle_main";
constexpr int kIdleSoundsCount = 6;
constexpr float kIdleMainSoundDelay = 3;
// The earliest moment at which an online rival joins, in seconds.
constexpr float kEarliestJoin = 0.5f;

// A race without a mode reads as None, so callers can compare modes without checking for the
// component first.
GameMode ModeOf(const GameEntity& race) { return race.hasGameMode() ? race.gameMode().value : GameMode::None; }

// The health, boosts and size that a shell gives its car where they differ from a plain car's.
void ApplyShell(CarEntity& car, const BotShell& shell) {
    // Health starts full: the shell's one number is both the current amount and the maximum.
    car.AddCarHealth(shell.health, shell.health);
    // A factor of 1 changes nothing, so its component is left off. Energy production reads a
    // missing boost as 1, and the damage reduction passes over cars without a resistance.
    if (!Approximately(shell.cooldownBoost, 1)) car.AddCarCardsCooldownBoost(shell.cooldownBoost);
    if (!Approximately(shell.energyBoost, 1)) car.AddEnergyBoost(shell.energyBoost);
    if (!Approximately(shell.damageResistance, 1)) car.AddCarDamageResistance(shell.damageResistance);
    const engine::Vec3 offset = shell.viewScale - engine::Vec3{1, 1, 1};
    // This compares the squared distance from unit scale with about 1e-10, so a difference below
    // about 1e-5 counts as none. A scale of 1.1 on each axis gives 0.03 and is kept.
    if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z >= 9.99999944e-11f)
        car.AddScale(shell.viewScale);
}

// Car and emitters arrive from different systems, so an entity comes to match when the later of
// the two is added, whichever that is.
const engine::ecs::Matcher& CarWithEmitters() {
    static const engine::ecs::Matcher matcher = CarMatcher::AllOf({CarMatcher::CarEmitters(), CarMatcher::Car()});
    return matcher;
}

}  // namespace

CarStartInitializeSystem::CarStartInitializeSystem(Contexts& contexts, SoundService& sound,
                                                   const IAccountService& account,
                                                   std::unique_ptr<const IBotNameProvider> onlineNames,
                                                   engine::Random& random)
    : contexts_(contexts), sound_(sound), account_(account), onlineNames_(std::move(onlineNames)), random_(random) {}

// Defined here because the header only declares IBotNameProvider, and destroying the unique_ptr
// needs the complete type.
CarStartInitializeSystem::~CarStartInitializeSystem() = default;

void CarStartInitializeSystem::Initialize() {
    // A provider that reports a negative length counts as having no names, and BotName then leaves
    // online rivals unnamed too. The list holds indices rather than names, each once, so shuffling
    // it gives a random order without repeats.
    shuffledNames_.resize(static_cast<std::size_t>(std::max(onlineNames_->Length(), 0)));
    std::iota(shuffledNames_.begin(), shuffledNames_.end(), 0);
    random_.Shuffle(shuffledNames_);
    nameCursor_ = 0;

    // A race that its content could not set up has no cars to make; the game leaves it for the garage.
    const GameEntity* active = contexts_.game->activeRaceEntity();
    if (active == nullptr || !active->hasCarsCount()) return;
    const GameEntity& race = *active;
    const int carsCount = race.carsCount().value;
    // The index settles more than the player's place: cars made before it get no wait and turn
    // into cars along with the player, and those after it may have to wait. With five cars and the
    // player at index 2, cars 0 and 1 are there from the start while 3 and 4 join later.
    const int playerIndex = random_.Range(0, carsCount);
    for (int i = 0; i < carsCount; ++i) {
        CarEntity& car = contexts_.car->CreateEntity();
        const bool isPlayer = i == playerIndex;
        if (isPlayer) car.isPlayer(true);
        car.AddAsset(AssetsPathCars::GetUiElement(CarUiType::LoadingView));
        car.AddParent({}, /*worldPositionStays=*/false);
        car.AddCameraTarget(CameraTargetComponent::Mode::Relative);
        if (isPlayer) {
            car.AddName(PlayerName());
            car.AddGroup(GroupComponent::Type::Allies);
            sound_.PlaySound("car_idle_" + std::to_string(random_.Range(1, kIdleSoundsCount + 1)));
            sound_.PlaySoundCar(kIdleMainSound, car, /*isStopHandlerPrevSounds=*/false, kIdleMainSoundDelay);
        } else {
            car.AddName(BotName(race));
        }
        if (race.hasLoadingTimePerCar() && i > playerIndex) {
            car.AddTimeRemaining(JoinDelay(race, i, playerIndex, carsCount));
        }
    }
    // JoinDelay takes an empty list as its sign to draw new moments. Moments left over here would
    // be reused by the next race, where the player may have another index and the list the wrong
    // length.
    joinDelays_.clear();
}

// An unverified name is not shown even if the account holds one, and a verified account without a
// name falls back to the same default.
std::string CarStartInitializeSystem::PlayerName() const {
    if (!account_.IsNameVerified()) return kUnchosenPlayerName;
    return account_.Name().value_or(kUnchosenPlayerName);
}

std::string CarStartInitializeSystem::BotName(const GameEntity& race) {
    // Only the tutorial's own scripted race has stand-in rivals: a tutorial of the garage or the map that runs on
    // while the player races leaves the rivals their names.
    if (contexts_.game->hasTutorial() && contexts_.scenario->hasScenarioDef()) return kTutorialBotName;
    const GameMode mode = ModeOf(race);
    // A boss is named by the race's level, so level 7 gives "BOSS 7"; a boss race therefore needs
    // its level set before its cars are made.
    if (mode == GameMode::Boss) return kBossNameFormat + std::to_string(race.level().value);
    if (mode == GameMode::Online && !shuffledNames_.empty()) {
        const int index = shuffledNames_[nameCursor_];
        // The cursor wraps around, so with three names a fourth rival gets the first one again
        // instead of reading past the end.
        nameCursor_ = (nameCursor_ + 1) % shuffledNames_.size();
        return onlineNames_->Item(index);
    }
    // The model's driver name takes its place once the car is made.
    return {};
}

// Draws all the moments at the first call and sorts them, so that a car made later does not join
// before one made earlier. It holds for indices above playerIndex, which the caller checks. With
// five cars, the player at 1 and a loading time of 2, three moments are drawn between 0.5 and 2 *
// (5 - 1) = 8; car 2 takes the earliest and car 4 the latest.
float CarStartInitializeSystem::JoinDelay(const GameEntity& race, int index, int playerIndex, int carsCount) {
    if (joinDelays_.empty()) {
        const float latest = race.loadingTimePerCar().value * static_cast<float>(carsCount - playerIndex);
        for (int i = 0; i < carsCount - playerIndex - 1; ++i) {
            joinDelays_.push_back(random_.RangeInclusive(kEarliestJoin, latest));
        }
        std::ranges::sort(joinDelays_);
    }
    return joinDelays_[static_cast<std::size_t>(index - playerIndex - 1)];
}

ReduceCarTimeSystem::ReduceCarTimeSystem(Contexts& contexts, const ITimeService& time)
    : time_(time), waiting_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::TimeRemaining()}))) {}

void ReduceCarTimeSystem::Execute() {
    const float dt = time_.DeltaTime();
    // The walk goes through a buffer, since removing the component takes the entity out of the
    // very group being read.
    for (const auto& entity : waiting_.GetEntities(buffer_)) {
        if (const auto left = CountDown(entity->timeRemaining().value, dt, TimeScaleOf(*entity))) {
            entity->ReplaceTimeRemaining(*left);
        } else {
            // The end of a wait is told by the component's removal, not by a zero: car creation
            // and both number displays listen for exactly that.
            entity->RemoveTimeRemaining();
        }
    }
}

// Two triggers are needed: a placeholder without a wait is picked up when its name is added, one
// with a wait when the wait is removed.
CreateCarReactiveSystem::CreateCarReactiveSystem(Contexts& contexts, PrefsService& prefs)
    : ReactiveSystem(contexts.car->CreateCollector(
          {{&CarMatcher::Name(), GroupEvent::Added}, {&CarMatcher::TimeRemaining(), GroupEvent::Removed}})),
      contexts_(contexts),
      prefs_(prefs),
      cars_(contexts.car->GetGroup(CarMatcher::Car())) {}

// Damage and healing numbers lose a TimeRemaining as well, but they carry no name and drop out
// here. The check for a car keeps a finished car from being built again when its name is replaced.
bool CreateCarReactiveSystem::Filter(CarEntity& entity) {
    return entity.hasName() && !entity.hasTimeRemaining() && !entity.hasCar();
}

void CreateCarReactiveSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    GameEntity& race = *contexts_.game->activeRaceEntity();
    for (const auto& car : entities) {
        std::shared_ptr<Slot> slot;
        int level = 0;
        if (!car->isPlayer() || race.hasPlayerShell()) {
            // Yield hands out the provider's next shell, so the order in which bots arrive decides
            // which shell each gets. A player shell set by the race takes this same path, and the
            // garage and its card levels are then not consulted.
            const BotShell& shell =
                car->isPlayer() ? *race.playerShell().value : race.botShellProvider().value->Yield();
            slot = std::make_shared<Slot>(shell.CreateSlot());
            level = shell.level;
            ApplyShell(*car, shell);
        } else {
            ShellsStorage& shells = ShellsStorage::Player(prefs_);
            // The car gets a Slot object of its own, made from the saved one, and the card levels
            // are set through that object.
            slot = std::make_shared<Slot>(*shells.SavedSlots().at(static_cast<std::size_t>(shells.ActiveSlotIndex())));
            SlotAbilities::SetAbilitiesLevel(
                *slot, [this](CardType card) { return CardsProgress::GetPrefsStorage(card, prefs_).Level(); });
            level = slot->shell.level;
            // The player's health comes from the model's table by rarity and level, where a bot's
            // is written in its shell.
            const float health = Data::Cars()
                                     ->GetCarData(slot->shell.carType)
                                     ->Health.GetHealth(slot->shell.rarityType, slot->shell.level);
            car->AddCarHealth(health, health);
        }
        const CarType carType = slot->shell.carType;
        const CarData& data = *Data::Cars()->GetCarData(carType);
        car->AddCar(carType, &data, slot);
        car->ReplaceAsset(AssetsPathCars::GetGame(carType));
        car->ReplaceParent({}, /*worldPositionStays=*/false);
        // The asset has just been swapped, so a flag left over from the loading view would speak
        // for the wrong one.
        car->isAssetLoaded(false);
        car->AddCarEnergy(data.Energy.initial);
        // A bot's order is the negated number of cars so far, which is zero or less, so the
        // player's 1 stays above it. Bots made later get lower numbers as the field grows.
        car->AddCarSortingOrder(car->isPlayer() ? 1 : -static_cast<int>(cars_.count()));
        car->AddLevel(level);
        if (car->name().value.empty()) car->ReplaceName(data.driverName);
        // Cars stand still on the grid until the race start takes their time scale away; a pursuit's police cars
        // join a race already under way.
        if (!car->hasTimeScale() && (car->isPlayer() || ModeOf(race) != GameMode::Pursuit)) car->AddTimeScale(0);
    }
}

SetTypeEmitterSystem::SetTypeEmitterSystem(Contexts& contexts)
    : ReactiveSystem(contexts.card->CreateCollector({{&CardMatcher::Handler(), GroupEvent::Added}})),
      contexts_(contexts) {}

bool SetTypeEmitterSystem::Filter(CardEntity& entity) {
    return entity.hasHandler() && entity.handler().value && !entity.handler().value->isDestroyed();
}

void SetTypeEmitterSystem::Execute(std::span<const Ref<CardEntity>> entities) {
    for (const auto& card : entities) {
        // The type is checked here and not in Filter, so a card without one is skipped while the
        // rest of the batch goes on.
        if (!card->hasCard() || card->card().type == CardType::None) continue;
        CarEntity& car = *card->handler().value;
        // A car that has emitters already keeps its map and gets additions to it; a new map
        // reaches the car only if some emitter is really made.
        auto emitters = car.hasCarEmitters()
                            ? car.carEmitters().value
                            : std::make_shared<engine::ecs::OrderedMap<EmitterType, Ref<EmitterEntity>>>();
        for (const EmitterType type : CardsDataExtension::GetCardEmitters(*Data::Cards(), card->card().type)) {
            // A car has one emitter of a type, however many of its cards need it.
            if (emitters->Contains(type)) continue;
            EmitterEntity& emitter = contexts_.emitter->CreateEntity();
            emitter.AddEmitter(type);
            emitter.AddHandler(Ref<CarEntity>(car));
            (*emitters)[type] = Ref<EmitterEntity>(emitter);
            // The map is changed behind its shared pointer, which by itself tells nobody.
            // Replacing the component attaches a new map to the car and announces an addition to
            // an old one.
            car.ReplaceCarEmitters(emitters);
        }
    }
}

RandomCarStartTypeSystem::RandomCarStartTypeSystem(Contexts& contexts, engine::Random& random)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarWithEmitters(), GroupEvent::Added}})),
      contexts_(contexts),
      random_(random) {
    Refill();
}

// The whole pool is replaced, so a kind still left in it does not appear twice afterwards.
void RandomCarStartTypeSystem::Refill() {
    pool_ = {StartType::SlipWheels, StartType::ExhaustPipeShot};
    random_.Shuffle(pool_);
}

// Emitters can be replaced several times as cards arrive, so a car that has its start type is
// passed over. In a pursuit the cars other than the player get none, as they join a race already
// under way.
bool RandomCarStartTypeSystem::Filter(CarEntity& entity) {
    if (!entity.hasCar() || entity.hasCarStartType()) return false;
    const GameEntity* race = contexts_.game->activeRaceEntity();
    return entity.isPlayer() || race == nullptr || ModeOf(*race) != GameMode::Pursuit;
}

void RandomCarStartTypeSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) {
        // The exhaust shot fires from a turbine, so a car without one takes another start.
        const bool hasTurbine = car->hasCarEmitters() && car->carEmitters().value->Contains(EmitterType::Turbine);
        const auto allowed = [&](StartType type) { return type != StartType::ExhaustPipeShot || hasTurbine; };
        if (pool_.empty()) Refill();
        auto chosen = std::ranges::find_if(pool_, allowed);
        // The pool can be down to the exhaust shot when a car without a turbine comes. After a
        // refill the wheel slip is there again, so the second search finds something. Two such
        // cars in a row show it: the first takes the slip, the second finds only the shot, refills
        // and takes the slip again.
        if (chosen == pool_.end()) {
            Refill();
            chosen = std::ranges::find_if(pool_, allowed);
        }
        car->AddCarStartType(*chosen);
        // Erasing invalidates the iterator, so the type has to be given to the car first.
        pool_.erase(chosen);
    }
}

TearDownGameCarSystem::TearDownGameCarSystem(Contexts& contexts)
    : cars_(
          contexts.car->GetGroup(CarMatcher::AnyOf({CarMatcher::Car(), CarMatcher::Name(), CarMatcher::CarKilled()}))) {
}

// Placeholders are found by their name and wrecks by CarKilled, since neither needs to have a Car
// component.
void TearDownGameCarSystem::TearDown() {
    for (const auto& car : cars_.GetEntities(buffer_)) car->isDestroyed(true);
}

}  // namespace game
