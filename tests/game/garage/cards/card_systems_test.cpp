/*
 * Runs the card systems by hand over the shipped card and car data, in the order in which they
 * depend on each other. A car with its slot goes in, the creation system makes card entities that
 * point back to the car through their handler, and the discount systems write the decreases from
 * which the energy system works out each cost. The tests share one set of contexts per fixture and
 * find the cards again through that handler. Later tests put cards, perks, shells and popups into
 * the contexts directly, to reach hangar costs, cooldowns and feature rows without a whole race.
 * Most expected values are read from the same data tables as the systems use, so they follow
 * changes in the content.
 */
#include "game/garage/cards/card_systems.h"
#include "game/app/view_paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/ecs/group.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/view_service.h"
#include "game/core/views/view_types.h"
#include "game/data/cards/card_ability_data.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/garage/slot_abilities.h"
#include "game/data/perks/perks.h"
#include "game/garage/cards/card_cooldown_systems.h"
#include "game/garage/cards/card_energy_systems.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/game.h"
#include "game/model/perk.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/model/ui.h"
#include "game/storage/card_storage.h"
#include "game/types/ability_element_type.h"
#include "game/types/ability_vfx_type.h"
#include "game/types/mini_event_type.h"
#include "game/types/popup_type.h"
#include "game/types/slot_type.h"
#include "game/types/view_preload_paths.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

using engine::ecs::Ref;

// The race's cards over the shipped cards and cars.
class CardSystemsTest : public testsupport::ShippedContentTest {
protected:
    // Runs before any test body, so the view paths and data types are registered by the time a
    // test first asks for cards or cars.
    CardSystemsTest() {
        game::RegisterViewPaths();
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterViewTypes(engine::Types());
    }

    static const CardsData& Cards() { return *Data::Cards(); }

    // A car of the shipped model `type` whose shell has `builtIn` at `shellLevel` and whose slot holds `chosen` at
    // `chosenLevel`.
    CarEntity& MakeCar(CarType type, int shellLevel, std::vector<CardType> builtIn, std::vector<CardType> chosen,
                       int chosenLevel, bool player) {
        auto slot = std::make_shared<Slot>();
        slot->shell.carType = type;
        slot->shell.level = shellLevel;
        slot->shell.abilities = std::move(builtIn);
        slot->abilities = std::move(chosen);
        // The callback ignores its card, so all chosen cards share one level. The built-in cards
        // are not covered by it: their level follows from the shell's.
        SlotAbilities::SetAbilitiesLevel(*slot, [chosenLevel](CardType) { return chosenLevel; });
        CarEntity& car = contexts_.car->CreateEntity();
        car.isPlayer(player);
        car.AddCar(type, Data::Cars()->GetCarData(type), slot);
        return car;
    }

    // Matches on the address of the handler's car, so empty cards are included as long as they
    // have a handler. The result keeps the group's order, and tests that index into it rely on
    // built-in cards coming first, then chosen, then empty ones.
    std::vector<Ref<CardEntity>> CardsOf(const CarEntity& car) {
        std::vector<Ref<CardEntity>> cards;
        contexts_.card->GetGroup(engine::ecs::Matcher::AllOf({CardMatcher::Card(), CardMatcher::Handler()}))
            .ForEach([&](CardEntity& card) {
                if (card.handler().value.get() == &car) cards.emplace_back(card);
            });
        return cards;
    }

    // These systems exist before a test makes its first car, so none of them starts with cars or
    // cards already present.
    CreateGameCardSystem create_{contexts_};
    ClassEnergyDecreaseByCardSystem classDecrease_{contexts_};
    CardEnergyReduceSystem energy_{contexts_};

    // The order is needed: the class discount is written onto cards that creation has just made,
    // and the energy pass then reads it. With the last two swapped, the first cost would lack the
    // class discount.
    void RunCreation() {
        create_.Execute();
        classDecrease_.Execute();
        energy_.Execute();
    }
};

TEST_F(CardSystemsTest, ACarGetsItsBuiltInCardsAtTheShellsLevelsAndItsChosenCardsAtTheirOwn) {
    // A shell of level 9 opens three deck places in the shipped storage.
    CarEntity& car = MakeCar(CarType::MonsterTruck, 9, {CardType::Rocket, CardType::Shield},
                             {CardType::Rocket, CardType::Mine}, 4, true);
    ASSERT_EQ(SlotAbilities::AdditionalAbilitiesCount(car.car().slot->shell), 3);
    RunCreation();

    // The index counts the built-in cards first and then the places of the chosen list. Mine
    // stands at position 1 there, so it gets 2 + 1 = 3. The chosen Rocket at position 0 would have
    // had 2, which stays unused because that card is already built in.
    struct Expected {
        CardType type;
        int level, index;
    };
    // The chosen Rocket is the built-in one, at the built-in level; the Mine keeps its own index, leaving a gap; the
    // one open place left shows an empty card at 2 x 2 chosen + 2 built-in.
    const Expected expected[] = {
        {CardType::Rocket, 5, 0}, {CardType::Shield, 5, 1}, {CardType::Mine, 4, 3}, {CardType::None, 0, 6}};
    const auto cards = CardsOf(car);
    ASSERT_EQ(cards.size(), std::size(expected));
    const CarClassType carClass = car.car().data->classType;
    const auto& gameScreen = AssetsPathScreens::Screens().at(ScreenType::Game).elements;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const CardEntity& card = *cards[i];
        const CardType type = expected[i].type;
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_EQ(card.card().type, type);
        EXPECT_EQ(card.activeInScroll().index, expected[i].index);
        // An empty card has only its place and its look. It must leave the loop here, since the
        // checks below look up card data, a level and a cooldown by type.
        if (type == CardType::None) {
            EXPECT_EQ(card.asset().name, gameScreen.at(ScreenElementType::CardEmpty));
            EXPECT_FALSE(card.hasEnergy() || card.hasLevel() || card.hasCardCooldownMax());
            continue;
        }
        EXPECT_EQ(card.asset().name, gameScreen.at(ScreenElementType::Card));
        EXPECT_EQ(card.level().value, expected[i].level);
        // A card of the car's own class costs 1 less, any other card its full price. The cost
        // stops at 0, so a free card of the right class stays at 0 instead of reaching -1.
        const float classDecrease = Cards().GetCardClass(type) == carClass ? 1.0f : 0.0f;
        EXPECT_EQ(card.classEnergyDecrease().value, classDecrease);
        EXPECT_EQ(card.energy().value, std::max(Cards().GetCardData(type)->energy - classDecrease, 0.0f));
        const CardFeatureInfo* cooldown = Cards().GetCardAbilityData(type)->GetFeature(CardFeatureType::Cooldown);
        ASSERT_NE(cooldown, nullptr);
        EXPECT_EQ(card.cardCooldownMax().value, cooldown->ValueAtLevel(expected[i].level).value);
        EXPECT_EQ(car.carCards().value->At(type).get(), &card);
    }
    EXPECT_EQ(car.carCards().value->size(), 3u) << "empty cards are not in the car's map";
}

TEST_F(CardSystemsTest, ABotsCardsHaveNoButtonAndABotGetsNoEmptyCards) {
    // Both levels overshoot on purpose. Shell level 20 would carry the Rocket past its top level
    // and is capped, while the chosen Turbo keeps 99 and only its cooldown lookup stops at the end
    // of the table.
    CarEntity& bot = MakeCar(CarType::Hummer, 20, {CardType::Rocket}, {CardType::Turbo}, 99, false);
    RunCreation();

    const auto cards = CardsOf(bot);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->level().value, Cards().GetMaxLevel(CardType::Rocket)) << "built-in levels stop at the top";
    EXPECT_EQ(cards[1]->level().value, 99) << "a chosen card's level is taken as it is";
    const CardFeatureInfo* cooldown =
        Cards().GetCardAbilityData(CardType::Turbo)->GetFeature(CardFeatureType::Cooldown);
    EXPECT_EQ(cards[1]->cardCooldownMax().value, cooldown->values.back().value) << "past the table: its last entry";
    for (const auto& card : cards) {
        EXPECT_FALSE(card->hasAsset());
        EXPECT_FALSE(card->hasActiveInScroll());
    }
}

TEST_F(CardSystemsTest, AReplacedCarMakesNoSecondCardAndLeavingTheRaceDestroysThemAll) {
    // Its one open place holds the Mine, so that every card it gets is in its map.
    CarEntity& car = MakeCar(CarType::MonsterTruck, 1, {CardType::Rocket}, {CardType::Mine}, 1, true);
    RunCreation();
    ASSERT_EQ(CardsOf(car).size(), 2u);
    const std::size_t made = contexts_.card->entityCount();
    // The component is replaced with its own values, which presents the same car to the creation
    // system again. Counting all card entities, and not just those of this car, also catches an
    // extra card that has no handler.
    car.ReplaceCar(car.car().type, car.car().data, car.car().slot);
    RunCreation();
    EXPECT_EQ(contexts_.card->entityCount(), made);

    DestroyCardSystem destroy(contexts_);
    destroy.TearDown();
    // Destruction is checked as a mark on the entity: a card still found in this group passes if
    // it carries the mark, while the lookup by handler below must come up empty.
    contexts_.card->GetGroup(engine::ecs::Matcher::AllOf({CardMatcher::Card()})).ForEach([](CardEntity& card) {
        EXPECT_TRUE(card.isDestroyed()) << static_cast<int>(card.card().type);
    });
    EXPECT_TRUE(CardContextExtension::GetCardsWithHandler(*contexts_.card).count() == 0);
}

// The player's own cards that its car brings into a race stand in its card row: built in or chosen, none of them is
// new in the garage any more. A built-in card not yet collected stays new for when it comes, and a bot's cards are the
// bot's. The collection's marks, which its own screen clears, stay as they were. (A card raced with for an hour still
// read "New".)
TEST_F(CardSystemsTest, ThePlayersRaceCardsAreNewNoMoreAndTheRestStayAsTheyWere) {
    SeeRaceCardsSystem seen(contexts_, prefs_);
    // All four cards start out new in both places, so a cleared mark can only come from the
    // system. Level 0 makes the Flamethrower the one card not yet collected.
    for (const CardType card : {CardType::Shield, CardType::Mine, CardType::Drone, CardType::Flamethrower}) {
        CardPrefsStorage& progress = CardsProgress::GetPrefsStorage(card, prefs_);
        progress.SetLevel(card == CardType::Flamethrower ? 0 : 1);
        progress.SetIsNew(true);
        progress.SetIsNewInCollection(true);
    }
    MakeCar(CarType::MonsterTruck, 1, {CardType::Shield, CardType::Flamethrower}, {CardType::Mine}, 1, true);
    // The Drone is collected just like the Shield and the Mine, so the car it belongs to is the
    // only reason for it to stay new.
    MakeCar(CarType::Hummer, 1, {CardType::Drone}, {}, 1, false);
    RunCreation();
    // Has to follow the creation pass, as it works from the cards which that pass gave to the
    // cars.
    seen.Execute();
    for (const auto& [card, isNew] : {std::pair{CardType::Shield, false},
                                      {CardType::Mine, false},
                                      {CardType::Flamethrower, true},
                                      {CardType::Drone, true}}) {
        const CardPrefsStorage& progress = CardsProgress::GetPrefsStorage(card, prefs_);
        EXPECT_EQ(progress.IsNew(), isNew) << static_cast<int>(card);
        EXPECT_TRUE(progress.IsNewInCollection()) << static_cast<int>(card);
    }
}

// Loads nothing and keeps the paths in the order of the calls, so a test can compare both the
// selection and the order.
class RecordingPreloader final : public IViewPreloader {
public:
    void Preload(const std::string& assetPath) override { paths.push_back(assetPath); }
    void Clear() override {}
    std::vector<std::string> paths;
};

// The path that the content lacks stands between two that it has, so a preloader that stopped at
// the first gap would lose the finish gate.
class FixedPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths&) const override {
        return {"Locations/Road", "Abilities/NotMadeYet", "Locations/FinishGate"};
    }
};

TEST_F(CardSystemsTest, ACardsViewsArePreloadedWhereItsAbilityNamesThemAndItsLevelIsLoadedAlways) {
    RecordingPreloader preloader;
    // Only the Rocket has an entry in this table. The Harpoon gets its card like any other but
    // adds no path.
    PreloadCardAbilitySystem preload(contexts_, preloader, {{CardType::Rocket, std::make_shared<FixedPaths>()}});
    CarEntity& car = MakeCar(CarType::MonsterTruck, 1, {CardType::Rocket, CardType::Harpoon}, {}, 1, false);
    RunCreation();
    preload.Execute();
    EXPECT_EQ(preloader.paths, (std::vector<std::string>{"Locations/Road", "Locations/FinishGate"}))
        << "a template that the content lacks is not asked for";
    EXPECT_EQ(CardsOf(car).size(), 2u);
}

// Each card's ability gives its templates in its own order: the elements where the asset paths place them, and the
// effects of the fixed table.
TEST(CardAbilityPreloadPaths, EachCardNamesTheElementsAndEffectsOfItsAbility) {
    // This test has no fixture whose constructor would register the view paths, so it does so
    // itself before the effect table is read.
    RegisterViewPaths();
    AssetPaths assets;
    assets.abilityElements[AbilityElementType::Rocket] = "Abilities/Elements/Rocket";
    const CardPreloadPaths table = CardAbilityPreloadPaths();
    // The size is fixed here, so a card that gains or loses its entry needs this number changed
    // with it.
    EXPECT_EQ(table.size(), 30u);
    for (CardType levelOnly :
         {CardType::Slowdown, CardType::Ghost, CardType::OverchargedShield, CardType::ClusterBomb}) {
        EXPECT_FALSE(table.contains(levelOnly)) << static_cast<int>(levelOnly);
    }
    {
        // Every element but the rocket lacks its place here, and each list that names one says which.
        const testsupport::ExpectedError named("Data/Assets/AssetPaths: abilityElements: no template for the element");
        // The two kinds of gap differ: an element without a place is logged and left out, while an
        // effect missing from its table is expected to throw. That is why each provider is run
        // once with nearly all elements absent.
        for (const auto& [card, provider] : table) {
            EXPECT_NO_THROW(provider->GetPaths(assets)) << "every effect is in the table: " << static_cast<int>(card);
        }
    }

    const auto vfx = [](AbilityVfxType type) { return AssetsPathVfx::Ability().at(type); };
    using V = AbilityVfxType;
    // The lists are compared in order, with the element first and the effects after it.
    // ChainStrike below names no element, so its list holds effects alone.
    EXPECT_EQ(table.at(CardType::Rocket)->GetPaths(assets),
              (std::vector<std::string>{"Abilities/Elements/Rocket", vfx(V::DamageEmitter), vfx(V::RocketAimEnemy),
                                        vfx(V::RocketAimPlayer), vfx(V::RocketFlame), vfx(V::RocketBang)}));
    const testsupport::ExpectedError named("no template for the element SmartRocket");
    EXPECT_EQ(table.at(CardType::SmartRocket)->GetPaths(assets),
              (std::vector<std::string>{vfx(V::DamageEmitter), vfx(V::RocketAimEnemy), vfx(V::RocketAimPlayer),
                                        vfx(V::SmartRocketTrail), vfx(V::RocketBang)}))
        << "an element that the asset paths do not place is left out";
    EXPECT_EQ(table.at(CardType::ChainStrike)->GetPaths(assets),
              (std::vector<std::string>{vfx(V::ChainStrikeHit), vfx(V::ChainStrikeCore)}));
}

TEST_F(CardSystemsTest, ACardsCostLosesItsDiscountsAndNeverFallsBelowNothing) {
    // The car is not the player's, so no empty cards are made and the Rocket is the only card to
    // be found.
    CarEntity& car = MakeCar(CarType::MonsterTruck, 1, {CardType::Rocket}, {}, 1, false);
    RunCreation();
    CardEntity& rocket = *CardsOf(car)[0];
    const float base = Cards().GetCardData(CardType::Rocket)->energy;
    struct Case {
        float classDecrease, perkDecrease, cost;
    };
    // The two discounts add up before the floor applies: 1 and 1 give base - 2, while 0 and base +
    // 0.5 would give -0.5 and are held at 0. The first case needs a shipped cost of at least 2, or
    // the floor would apply there as well.
    for (const Case& c : {Case{1, 1, base - 2}, Case{0, 0, base}, Case{1, base, 0}, Case{0, base + 0.5f, 0}}) {
        rocket.ReplaceClassEnergyDecrease(c.classDecrease);
        rocket.ReplacePerkEnergyDecrease(c.perkDecrease);
        // Only the energy pass runs here. The class discount system is left out, so the values set
        // by hand stand.
        energy_.Execute();
        EXPECT_EQ(rocket.energy().value, c.cost) << c.classDecrease << " " << c.perkDecrease;
    }
    rocket.RemovePerkEnergyDecrease();
    rocket.RemoveClassEnergyDecrease();
    energy_.Execute();
    EXPECT_EQ(rocket.energy().value, base) << "removing a discount counts too";
}

// The hangar shows every card at its cost in the selected slot's car, with the energy perks that slot has unlocked.
TEST_F(CardSystemsTest, TheHangarsCardsCostWhatTheSelectedSlotsCarAndPerksMakeThem) {
    // The perk's JSON names its class in "$type", so the type has to be registered before the
    // load.
    RegisterPerkTypes(engine::Types());
    testsupport::ContentFolder folder;
    // Two entries for Rocket: only the first counts.
    folder.Write("Perk.json", R"({"$type": "EnergyDecreasePerk", "type": "EnergyDecrease", "unlockLevel": 3,
        "abilities": [{"type": "Rocket", "decreaseValue": 1}, {"type": "Rocket", "decreaseValue": 5}]})");
    const auto perkContent = folder.Open();
    const auto* perk = perkContent->Load<IPerk>("Perk");
    ASSERT_NE(perk, nullptr);

    ClassEnergyDecreaseSystem selectSlot(contexts_);
    PerkEnergyDecreaseSystem perks(contexts_);
    PerkEnergyDecreaseByCardSystem perksByCard(contexts_);
    PerkEnergyDecreaseByShellSystem perksByShell(contexts_);
    // One hangar frame. The energy pass runs twice because the perk decreases are written after
    // the first run; without the second, a cost would lag a frame behind its perks.
    auto runFrame = [&] {
        selectSlot.Execute();
        classDecrease_.Execute();
        energy_.Execute();
        perks.Execute();
        perksByCard.Execute();
        perksByShell.Execute();
        energy_.Execute();
    };

    const CarType carType = CarType::MonsterTruck;
    const CarClassType carClass = Data::Cars()->GetCarData(carType)->classType;
    // These cards have no handler, as no car owns them in the hangar. Their discounts have to come
    // from the selected slot.
    CardEntity& rocket = contexts_.card->CreateEntity();
    rocket.AddCard(CardType::Rocket);
    CardEntity& empty = contexts_.card->CreateEntity();
    empty.AddCard(CardType::None);

    auto slotRecord = std::make_shared<Slot>();
    slotRecord->shell.carType = carType;
    slotRecord->shell.level = 2;
    SlotEntity& slot = contexts_.slot->CreateEntity();
    slot.AddSlot(0, SlotType::Hangar, slotRecord);
    slot.isSelected(true);
    PerkEntity& perkEntity = contexts_.perk->CreateEntity();
    // The entity is given a bare pointer to the loaded perk, so `perkContent` is kept in scope to
    // the end of the test.
    perkEntity.AddPerk(PerkType::EnergyDecrease, perk);
    perkEntity.AddSlotHandler(slot);
    runFrame();

    const float base = Cards().GetCardData(CardType::Rocket)->energy;
    const float classDecrease = Cards().GetCardClass(CardType::Rocket) == carClass ? 1.0f : 0.0f;
    EXPECT_EQ(rocket.classEnergyDecrease().value, classDecrease);
    EXPECT_EQ(rocket.perkEnergyDecrease().value, 0) << "the perk is not unlocked at shell level 2";
    EXPECT_EQ(rocket.energy().value, base - classDecrease);
    EXPECT_FALSE(empty.hasEnergy()) << "an empty place keeps no cost";

    // Upgrading the shell to the perk's level unlocks it.
    slotRecord->shell.level = 3;
    // The level in the slot's record is a plain field, and writing it notifies nobody. The new
    // shell entity, tied to the slot by its handler, is what gives the shell's perk system a
    // change to act on.
    ShellEntity& shell = contexts_.shell->CreateEntity();
    shell.AddShell(slotRecord->shell);
    shell.AddLevel(3);
    shell.AddSlotHandler(slot);
    runFrame();
    // Shell level 3 just meets the unlock level of 3. The discount is 1, from the first Rocket
    // entry, and neither the second entry's 5 nor the sum of 6.
    EXPECT_EQ(rocket.perkEnergyDecrease().value, 1);
    EXPECT_EQ(rocket.energy().value, std::max(base - classDecrease - 1, 0.0f));

    // A card made while the slot is selected takes its perks at once.
    CardEntity& another = contexts_.card->CreateEntity();
    // Neither slot, shell nor perk changes in this frame, so the discounts must come from the
    // arrival of the card itself.
    another.AddCard(CardType::Rocket);
    runFrame();
    EXPECT_EQ(another.energy().value, rocket.energy().value);
}

// Steps the cooldown systems with a time that the test sets, on cards made directly and not by the
// creation system.
class CardCooldownTest : public CardSystemsTest {
protected:
    // Gives a card just what the countdown needs: a type, a car to take the boost from and the
    // remaining time. There is no maximum, level or energy on it.
    CardEntity& CoolingCard(CarEntity& car, float time) {
        CardEntity& card = contexts_.card->CreateEntity();
        card.AddCard(CardType::Rocket);
        card.AddHandler(car);
        card.AddCardCooldown(time);
        return card;
    }

    testsupport::StepTime time_;
    ReduceCooldownTimeSystem reduce_{contexts_, time_};

    // One step is the execute pass followed by its cleanup, so a card whose time reaches 0 can be
    // checked as free right after it.
    void Step() {
        reduce_.Execute();
        reduce_.Cleanup();
    }
};

TEST_F(CardCooldownTest, ACooldownRunsByTheBoostAndTheCardsTimeScaleAndEndsAtZero) {
    CarEntity& boosted = contexts_.car->CreateEntity();
    boosted.AddCarCardsCooldownBoost(2);
    CardEntity& card = CoolingCard(boosted, 5);
    time_.delta = 0.5f;
    // Each step takes 0.5 x 2 = 1 off the cooldown, so four steps bring 5 down to 1, and one more
    // after the pause lands exactly on 0.
    for (int step = 0; step < 4; ++step) Step();
    EXPECT_FLOAT_EQ(card.cardCooldown().time, 1);
    time_.delta = 0;
    Step();
    EXPECT_FLOAT_EQ(card.cardCooldown().time, 1) << "a paused race holds the cooldown";
    time_.delta = 0.5f;
    Step();
    EXPECT_FALSE(card.hasCardCooldown()) << "exactly 0 frees the card in that step";

    // A car without a boost counts as 1, so only the card's own time scale acts: 1 - 0.5 x 0.5 =
    // 0.75.
    CarEntity& plain = contexts_.car->CreateEntity();
    CardEntity& slowed = CoolingCard(plain, 1);
    slowed.AddTimeScale(0.5f);
    Step();
    EXPECT_FLOAT_EQ(slowed.cardCooldown().time, 0.75f);
}

TEST_F(CardCooldownTest, AHyperChargeRaceDoublesEveryCarsCooldownSpeedAsTheCountdownEnds) {
    // An empty boost means that the car must have no boost component at all, which differs from a
    // boost of 1. The bot's value is read without a check, so each case has to give one.
    struct Case {
        std::optional<MiniEventType> event;
        std::optional<float> playerBoost, botBoost;  // after the countdown; the bot starts with 1.5
    };
    // The event multiplies what a car already has, and a missing boost counts as 1: HyperCharge
    // makes 1 into 2 and 1.5 into 3. Another event multiplies by 1, which still leaves the player
    // with a component. Without an event nothing is written.
    const Case cases[] = {
        {MiniEventType::HyperCharge, 2.0f, 3.0f},
        {MiniEventType::EnergyRush, 1.0f, 1.5f},
        {std::nullopt, std::nullopt, 1.5f},
    };
    for (const Case& c : cases) {
        Contexts contexts;
        CreateMiniEventCardCooldownSystem system(contexts);
        GameEntity& race = contexts.game->CreateEntity();
        race.isActiveRace(true);
        if (c.event) race.AddMiniEventType(*c.event);
        CarEntity& player = contexts.car->CreateEntity();
        CarEntity& bot = contexts.car->CreateEntity();
        bot.AddCarCardsCooldownBoost(1.5f);
        // The player has two cards and the bot one. The boost must be applied once per car:
        // applied per card, it would take the player to 4 instead of 2.
        for (CarEntity* car : {&player, &bot, &player}) contexts.card->CreateEntity().AddHandler(*car);
        contexts.game->SetTimeToStartGame(1);
        system.Execute();
        EXPECT_FALSE(player.hasCarCardsCooldownBoost()) << "nothing before the countdown ends";
        // Removing the countdown is the signal. The same system ran while it was still set and had
        // to leave the cars alone.
        contexts.game->RemoveTimeToStartGame();
        system.Execute();
        EXPECT_EQ(player.hasCarCardsCooldownBoost(), c.playerBoost.has_value());
        if (c.playerBoost) {
            EXPECT_FLOAT_EQ(player.carCardsCooldownBoost().value, *c.playerBoost);
        }
        EXPECT_FLOAT_EQ(bot.carCardsCooldownBoost().value, *c.botBoost);
    }
}

TEST_F(CardSystemsTest, ACardPopupShowsARowPerFeatureUntilItCloses) {
    InitCardFeaturesSystem init(contexts_);
    CleanupCardFeaturesSystem cleanup(contexts_);
    CardEntity& card = contexts_.card->CreateEntity();
    card.AddCard(CardType::Rocket);
    UiEntity& popup = contexts_.ui->CreateEntity();
    popup.AddPopup(PopupType::Card);
    popup.AddCardHandler(card);
    init.Execute();

    const auto& features = Cards().GetCardAbilityData(CardType::Rocket)->featureInfos();
    ASSERT_FALSE(features.empty());
    // The references are held past the cleanup, so that each row can still be asked whether it was
    // destroyed.
    std::vector<Ref<CardEntity>> rows;
    contexts_.card->GetGroup(engine::ecs::Matcher::AllOf({CardMatcher::CardFeature()})).ForEach([&](CardEntity& row) {
        rows.emplace_back(row);
    });
    ASSERT_EQ(rows.size(), features.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The address is compared, not the content: a row points into the ability's own feature
        // list, which therefore has to outlive the rows. Its handler is the card shown, not the
        // popup.
        EXPECT_EQ(rows[i]->cardFeature().info, &features[i]);
        EXPECT_EQ(rows[i]->cardFeature().handler.get(), &card);
        EXPECT_EQ(rows[i]->activeInScroll().index, static_cast<int>(i));
        EXPECT_EQ(rows[i]->asset().name,
                  AssetsPathPopups::Popups().at(PopupType::Card).elements.at(ScreenElementType::CardFeature));
        EXPECT_TRUE(rows[i]->isPoolView());
    }

    // Only the popup is destroyed by hand. The cleanup system must notice that and take the rows
    // down, although the card they describe lives on.
    popup.Destroy();
    cleanup.Execute();
    for (const auto& row : rows) EXPECT_TRUE(row->isDestroyed());
}

}  // namespace
}  // namespace game
