// Every ability kind on a real race: one row per kind and per case that matters, each card played through the card
// service as the player's button, a bot or a scenario plays it, checking what it does to the cars while it acts,
// the results it reports (once per car) and that nothing of it is left once it is over.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/rigid_body.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/ability_result_service.h"
#include "game/abilities/cars_ability_service.h"
#include "game/abilities/create_ability_system.h"
#include "game/abilities/strikes/shock_views.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/view.h"
#include "game/data/data.h"
#include "game/data/perks/perks.h"
#include "game/data/sound/audio_keys.h"
#include "game/data/sound/sounds_data.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/sound.h"
#include "game/race/cars/ability_silence.h"
#include "game/types/harpoon_hook_state.h"
#include "game/types/position_provider.h"
#include "tests/game/abilities/ability_race.h"

namespace game::testsupport {
namespace {

float Health(const CarEntity& car) { return car.carHealth().amount; }
// A car without the component takes damage in full, which reads as 1, so a value below 1 means
// that something protects the car.
float Resistance(const CarEntity& car) { return car.hasCarDamageResistance() ? car.carDamageResistance().value : 1.0f; }

// Takes half of the car's health away, so that a heal shows.
void Wound(CarEntity& car) { car.ReplaceCarHealth(car.carHealth().max / 2, car.carHealth().max); }

// Adds up the reports over all cars, unlike the map's size, which counts cars: two cars reported
// twice each give 4 here and a size of 2.
int Total(const std::map<const CarEntity*, int>& results) {
    int total = 0;
    for (const auto& [car, count] : results) total += count;
    return total;
}

// How far below full health the race's cars are, together; negative once any is hurt.
float DamagedCars(AbilityRace& race) {
    // Full health everywhere gives 0, and losses cannot cancel out: one car short by 30 and
    // another short by 10 give -40.
    float lost = 0;
    for (const auto& rival : race.Rivals()) lost += Health(*rival) - rival->carHealth().max;
    lost += Health(race.Player()) - race.Player().carHealth().max;
    return lost;
}

// The card hit exactly one car, once, and that car is hurt.
void ExpectOneCarHit(AbilityRace& race, CardType card) {
    const auto results = race.ResultsOf(card);
    // The map has one entry per car, so size 1 proves a single car and also guards the read of its
    // first entry below. How often that car was reported is bounded later by the row's
    // resultsPerCar.
    ASSERT_EQ(results.size(), 1u) << ToString(card);
    const CarEntity& hit = *results.begin()->first;
    EXPECT_LT(Health(hit), hit.carHealth().max) << ToString(card);
}

// A rival's rocket at the player: the other rivals are gone, so the player is the one car it may take.
void RocketAtPlayer(AbilityRace& race) {
    const auto rivals = race.Rivals();
    // Starts at 1 to keep the first rival, the shooter. The short run that follows lets the
    // destroyed cars leave the race before the rocket looks for a target.
    for (std::size_t i = 1; i < rivals.size(); ++i) rivals[i]->isDestroyed(true);
    race.Run(0.1f);
    EXPECT_TRUE(race.Use(*rivals.front(), CardType::Rocket));
}

// A hit of the given damage on the car, as a weapon's hit makes one.
void Hit(CarEntity& car, float damage) {
    // The hit is an entity of its own that points at the car. Health does not change here but in
    // the race's next steps, so a caller has to run the race before it reads the damage.
    CarEntity& hit = Contexts::sharedInstance().car->CreateEntity();
    hit.AddDamageInstance(damage);
    hit.AddTarget(engine::ecs::Ref<CarEntity>(car));
    hit.AddCard(CardType::Rocket);
}

// Counts by the Target component: a rocket that has lost its aim drops out of the group and is not
// counted, even if it still flies.
int RocketsAimedAt(const CarEntity& car) {
    int aimed = 0;
    Contexts::sharedInstance()
        .ability->GetGroup(engine::ecs::Matcher::AllOf({AbilityMatcher::RocketInfo(), AbilityMatcher::Target()}))
        .ForEach([&](const AbilityEntity& rocket) { aimed += rocket.target().value.get() == &car ? 1 : 0; });
    return aimed;
}

// A rival's rocket is on its way to the player.
void RocketFlyingAtPlayer(AbilityRace& race) {
    RocketAtPlayer(race);
    // The rocket is first prepared and then launched, so the aim does not exist right after the
    // card is played. The loop waits for it in steps of 1/30 s, for two seconds at most, and stops
    // at the first aim so that the rocket is still early in its flight.
    for (int step = 0; step < 60 && RocketsAimedAt(race.Player()) == 0; ++step) race.Run(1.0f / 30);
    ASSERT_EQ(RocketsAimedAt(race.Player()), 1);
}

// A flash played while a rocket flies at its car, with or without the perk that turns aims away.
void FlashUnderRocket(AbilityRace& race, bool aimPerk) {
    // The perk is added before the rocket is called, so the race has already run with it for some
    // time when the flash is played.
    if (aimPerk) {
        race.AddPerk(race.Player(), R"({"$type": "NegativeEffectsPerk", "type": "NegativeEffects",
                                        "negativeEffectsDictionary": {"Flash": ["Aim"]}})");
    }
    RocketFlyingAtPlayer(race);
    EXPECT_TRUE(race.Use(race.Player(), CardType::Flash));
}

// The blasts of beacons that show on the race's root, as those of a shooter that is gone do.
int BeaconBlastsOnTheRaceRoot() {
    // A blast is known by the asset it shows. The parent is compared as well, because a blast
    // hanging on a car shows the same asset and must not count here.
    const std::string& blast = AssetsPathVfx::Ability().at(AbilityVfxType::BeaconExplosion);
    int count = 0;
    Contexts::sharedInstance()
        .ability->GetGroup(engine::ecs::Matcher::AllOf({AbilityMatcher::Asset()}))
        .ForEach([&](const AbilityEntity& effect) {
            if (effect.asset().name == blast && effect.hasParent() &&
                effect.parent().value.get() == AbilityPlaces::RaceRoot())
                ++count;
        });
    return count;
}

// The car furthest ahead: what it drops on the road, the others drive over.
CarEntity& Leader(AbilityRace& race) {
    // Reads the positions at the moment of the call, so two calls with a run between them may name
    // different cars. On a tie the player, or else the earlier rival, stays the leader.
    CarEntity* leader = &race.Player();
    for (const auto& rival : race.Rivals()) {
        if (rival->position().value.x > leader->position().value.x) leader = rival.get();
    }
    return *leader;
}

// Effects of the kind still in the race.
int EffectsOf(AbilityVfxType vfx) {
    // Effects already flagged as destroyed can still be in the group until they are cleaned up, so
    // they are left out of the count.
    const std::string& path = AssetsPathVfx::Ability().at(vfx);
    int count = 0;
    Contexts::sharedInstance()
        .ability->GetGroup(engine::ecs::Matcher::AllOf({AbilityMatcher::Asset()}))
        .ForEach([&](const AbilityEntity& effect) { count += effect.asset().name == path && !effect.isDestroyed(); });
    return count;
}

// The sounds still going that ring from the ability.
int SoundsOf(const AbilityEntity& ability) {
    // A sound told to stop counts as silent at once, even while its entity is still there.
    int going = 0;
    Contexts::sharedInstance()
        .sound->GetGroup(engine::ecs::Matcher::AllOf({SoundMatcher::AbilityHandler()}))
        .ForEach([&](const SoundEntity& sound) {
            going += sound.abilityHandler().value.get() == &ability && !sound.isSoundStop() && !sound.isDestroyed();
        });
    return going;
}

// The sounds of the key still going, wherever they ring from.
int SoundsGoing(std::string_view key) {
    // Compares clips and not owners, so it also finds an end sound whose ability is gone. Two keys
    // that share one clip would be counted together. The key must exist in the sounds data, since
    // the entry is read without a check.
    const std::string& clip = Data::SoundsData()->GetSoundPathByKey(key)->path;
    int going = 0;
    Contexts::sharedInstance()
        .sound->GetGroup(engine::ecs::Matcher::AllOf({SoundMatcher::Asset()}))
        .ForEach([&](const SoundEntity& sound) {
            going += sound.asset().name == clip && !sound.isSoundStop() && !sound.isDestroyed();
        });
    return going;
}

// Runs the race until the check holds, a step at a time, for ten seconds at most.
void RunUntil(AbilityRace& race, const std::function<bool()>& holds) {
    // Gives up silently after 600 steps, so a caller has to check the condition again, or
    // something that follows from it.
    for (int step = 0; step < 600 && !holds(); ++step) race.Run(1.0f / 60);
}

int StuckBeacons() {
    int stuck = 0;
    Contexts::sharedInstance()
        .ability->GetGroup(engine::ecs::Matcher::AllOf({AbilityMatcher::BeaconElement(), AbilityMatcher::Hit()}))
        .ForEach([&](const AbilityEntity& beacon) { stuck += beacon.isDestroyed() ? 0 : 1; });
    return stuck;
}

// The swarm rockets in the air, by the car each flies at.
std::map<const CarEntity*, int> SwarmRocketsByTarget() {
    // A car that no rocket flies at has no entry, so the size of the map is the number of targets.
    std::map<const CarEntity*, int> rockets;
    Contexts::sharedInstance()
        .ability
        ->GetGroup(engine::ecs::Matcher::AllOf({AbilityMatcher::RocketSwarmElement(), AbilityMatcher::Target()}))
        .ForEach([&](const AbilityEntity& rocket) {
            if (!rocket.isDestroyed()) ++rockets[rocket.target().value.get()];
        });
    return rockets;
}

// The car right behind the given one, the nearest whose x is below its own.
CarEntity& CarBehind(AbilityRace& race, const CarEntity& ahead) {
    CarEntity* behind = nullptr;
    const auto consider = [&](CarEntity& car) {
        const float x = car.position().value.x;
        // Strictly below, so the given car never picks itself. With cars at 10, 6 and 2 and the
        // one at 10 given, 6 is taken first or replaces 2, whatever the order of the calls.
        if (x < ahead.position().value.x && (behind == nullptr || x > behind->position().value.x)) behind = &car;
    };
    consider(race.Player());
    for (const auto& rival : race.Rivals()) consider(*rival);
    // The result is a reference, so there is no way to answer none; the throw ends the test where
    // a last car was passed in.
    if (behind == nullptr) throw std::logic_error("no car behind the leader");
    return *behind;
}

// The harpoon's hook that holds a car, or none.
AbilityEntity* HookHolding() {
    AbilityEntity* found = nullptr;
    Contexts::sharedInstance()
        .ability->GetGroup(engine::ecs::Matcher::AllOf({AbilityMatcher::HarpoonHook(), AbilityMatcher::Target()}))
        .ForEach([&](AbilityEntity& hook) {
            // Having the component is not enough: the reference in it must also still point at a
            // car.
            if (!hook.isDestroyed() && hook.target().value) found = &hook;
        });
    return found;
}

// The hook of a live harpoon, held or loose; none once the harpoon is over.
AbilityEntity* Hook() {
    AbilityEntity* found = nullptr;
    Contexts::sharedInstance()
        .ability->GetGroup(engine::ecs::Matcher::AllOf({AbilityMatcher::HarpoonHook()}))
        .ForEach([&](AbilityEntity& hook) {
            if (!hook.isDestroyed()) found = &hook;
        });
    return found;
}

// The car behind the leader throws its harpoon, and the race runs until the hook holds the leader.
void HarpoonOnTheLeader(AbilityRace& race) {
    // The thrower is the car right behind the leader, so the leader is the nearest car ahead of it
    // and the one the hook should take.
    EXPECT_TRUE(race.Use(CarBehind(race, Leader(race)), CardType::Harpoon));
    for (int step = 0; step < 60 && HookHolding() == nullptr; ++step) race.Run(1.0f / 30);
    ASSERT_NE(HookHolding(), nullptr);
    // The leader is looked up again after the wait, so this also requires that no other car has
    // taken the lead in the meantime.
    ASSERT_EQ(HookHolding()->target().value.get(), &Leader(race));
}

// A loose hook on its way back to its car: it holds nothing and is reeled in.
void ExpectHookLoose() {
    // Looks through Hook and not HookHolding, since a loose hook has no target and the latter
    // would not find it.
    AbilityEntity* hook = Hook();
    ASSERT_NE(hook, nullptr);
    EXPECT_FALSE(hook->hasTarget());
    EXPECT_EQ(hook->harpoonHookState().value, HarpoonHookState::EmptyReel);
}

int DroneBullets() {
    int bullets = 0;
    Contexts::sharedInstance()
        .ability->GetGroup(engine::ecs::Matcher::AllOf({AbilityMatcher::DroneBullet()}))
        .ForEach([&](const AbilityEntity& bullet) { bullets += bullet.isDestroyed() ? 0 : 1; });
    return bullets;
}

const std::vector<AbilityCase>& Cases() {
    // A row gives the name, the card, how it is played, the seconds it then acts, the check made
    // at that moment, the seconds until it must be over, and the reports allowed per car. The last
    // two may be left out. The table is built once, and the lambdas capture nothing, so both table
    // tests can use a row, each on a fresh race.
    static const std::vector<AbilityCase> cases = {
        {"a turbo pushes its car under a flame and a trail", CardType::Turbo,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::Turbo)); }, 1.2f,
         [](AbilityRace& race) {
             EXPECT_EQ(race.SpeedEffectorsOf(race.Player(), CardType::Turbo), 1);
             EXPECT_EQ(race.AbilitiesLeft(CardType::Turbo), 2);  // the flame and the trail
         }},
        {"an energy speed-up fills its car's energy", CardType::EnergySpeedUp,
         [](AbilityRace& race) {
             EXPECT_TRUE(race.Use(race.Player(), CardType::EnergySpeedUp));
             // Emptied after the card is played, so that the value read 1.5 s later was filled up
             // from 0 and is not left over from the start.
             race.Player().ReplaceCarEnergy(0);
         },
         1.5f,
         [](AbilityRace& race) {
             EXPECT_GT(race.Player().carEnergy().amount, 0.5f);
             EXPECT_EQ(race.AbilitiesLeft(CardType::EnergySpeedUp), 1);
         }},
        {"an overdrive pushes its car and lowers its damage while it lasts", CardType::Overdrive,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::Overdrive)); }, 1.2f,
         [](AbilityRace& race) {
             EXPECT_LT(Resistance(race.Player()), 1.0f);
             // The overdrive's push is filed under None and not under its own card, so a count by
             // Overdrive would miss it.
             EXPECT_EQ(race.SpeedEffectorsOf(race.Player(), CardType::None), 1);
         }},
        {"a regeneration heals its car and slows it", CardType::Regeneration,
         [](AbilityRace& race) {
             // A car at full health could not show a heal, so it is wounded first; more than half
             // of the maximum afterwards is the heal at work.
             Wound(race.Player());
             EXPECT_TRUE(race.Use(race.Player(), CardType::Regeneration));
         },
         1.5f,
         [](AbilityRace& race) {
             EXPECT_GT(Health(race.Player()), race.Player().carHealth().max / 2);
             EXPECT_EQ(race.SpeedEffectorsOf(race.Player(), CardType::Regeneration), 1);
         }},
        {"a quick repair heals its car at once", CardType::QuickRepair,
         [](AbilityRace& race) {
             Wound(race.Player());
             EXPECT_TRUE(race.Use(race.Player(), CardType::QuickRepair));
         },
         1.2f, [](AbilityRace& race) { EXPECT_GT(Health(race.Player()), race.Player().carHealth().max / 2); }},
        {"an absorbing turbo turns a damaging hit into a burst and reports it blocked", CardType::AbsorbingTurbo,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::AbsorbingTurbo)); }, 1.2f,
         [](AbilityRace& race) {
             CarEntity& rival = *race.Rivals().front();
             // Reports a rocket's hit straight to the result service, with no rocket flying, so
             // the turbo's answer is tested without waiting for a missile.
             Services::sharedInstance().abilityResultService()->CreateAbilityResult(
                 AbilityResultType::Success, rival, race.Player(), CardType::Rocket, true);
             race.Run(0.1f);
             EXPECT_EQ(race.SpeedEffectorsOf(race.Player(), CardType::AbsorbingTurbo), 1);
             // Indexing by a car that has no report gives 0, so a missing result fails the
             // comparison instead of breaking the test.
             EXPECT_EQ(race.ResultsOf(CardType::Rocket)[&race.Player()], 2);  // the hit, and the turbo's block
         }},
        {"a car destroyed while its card is prepared takes the preparation with it, and the card never acts",
         CardType::QuickRepair,
         [](AbilityRace& race) {
             CarEntity& rival = *race.Rivals().front();
             ASSERT_TRUE(race.Use(rival, CardType::QuickRepair));
             AbilityEntity* preparation = race.PreparationOf(rival, CardType::QuickRepair);
             ASSERT_NE(preparation, nullptr);
             // Stretched to 5 s so that the card is certainly still being prepared when its car is
             // destroyed; otherwise the repair might already have acted.
             preparation->ReplaceTimeRemaining(5);
             race.Run(0.1f);
             rival.isDestroyed(true);
         },
         0.2f, [](AbilityRace& race) { EXPECT_EQ(race.AbilitiesLeft(CardType::QuickRepair), 0); }},
        {"a turbo's flame and trail go with their destroyed car", CardType::Turbo,
         [](AbilityRace& race) {
             CarEntity& rival = *race.Rivals().front();
             ASSERT_TRUE(race.Use(rival, CardType::Turbo));
             race.Run(1);
             // Makes sure that both effects exist before the car goes, since a count of 0
             // afterwards would prove nothing if they had never appeared.
             ASSERT_EQ(race.AbilitiesLeft(CardType::Turbo), 2);
             rival.isDestroyed(true);
         },
         0.1f, [](AbilityRace& race) { EXPECT_EQ(race.AbilitiesLeft(CardType::Turbo), 0); }},
        {"a temporary shield perk shields its car while the ability of its card lasts", CardType::Turbo,
         [](AbilityRace& race) {
             race.AddPerk(
                 race.Player(),
                 R"({"$type": "TemporaryShieldPerk", "type": "TemporaryShield", "abilityForActivation": "Turbo"})");
             EXPECT_TRUE(race.Use(race.Player(), CardType::Turbo));
         },
         1.2f,
         [](AbilityRace& race) { EXPECT_EQ(race.AbilitiesOf(race.Player(), AbilityMatcher::ShieldElement()), 1); }},
        {"a temporary shield perk that names the shield makes one shield, not shields without end", CardType::Shield,
         [](AbilityRace& race) {
             race.AddPerk(
                 race.Player(),
                 R"({"$type": "TemporaryShieldPerk", "type": "TemporaryShield", "abilityForActivation": "Shield"})");
             // Lets the race take in the perk before the shield appears.
             race.Run(0.1f);
             race.Shield(race.Player(), 1.5f);
         },
         0.5f,
         [](AbilityRace& race) { EXPECT_EQ(race.AbilitiesOf(race.Player(), AbilityMatcher::ShieldElement()), 2); }},
        {"an autoregen perk regenerates a car once its health falls below the share, once a race",
         CardType::Regeneration,
         [](AbilityRace& race) {
             race.AddPerk(race.Player(), R"({"$type": "AutoregenPerk", "type": "Autoregen",
                                             "activationPercentage": 0.6, "regenerationLevel": 1})");
             race.Run(0.1f);
             // Half of the health is below the perk's share of 0.6, so this one wound is enough to
             // start the regeneration.
             Wound(race.Player());
         },
         1.5f,
         [](AbilityRace& race) {
             EXPECT_EQ(race.AbilitiesOf(race.Player(), AbilityMatcher::Regeneration()), 1);
             // The second wound brings the health below the share again and must not add a second
             // regeneration.
             Wound(race.Player());
             race.Run(1.5f);
             EXPECT_EQ(race.AbilitiesOf(race.Player(), AbilityMatcher::Regeneration()), 1);
         },
         8},
        {"a quick repair heals more with its car's perk", CardType::QuickRepair,
         [](AbilityRace& race) {
             race.AddPerk(
                 race.Player(),
                 R"({"$type": "QuickRepairHealMultiplyPerk", "type": "QuickRepairHealMultiply", "multiplier": 1.5})");
             // Starting at 1 leaves room below the maximum, so that the larger repair is not cut
             // off. A repair of 100 would have to end at 1 + 100 * 1.5 = 151.
             race.Player().ReplaceCarHealth(1, race.Player().carHealth().max);
             EXPECT_TRUE(race.Use(race.Player(), CardType::QuickRepair));
         },
         1.2f,
         [](AbilityRace& race) {
             const auto* info = LoadAbilityInfo<QuickRepairAbilityInfo>(CardType::QuickRepair, 1);
             EXPECT_NEAR(Health(race.Player()), 1 + info->repair * 1.5f, 0.01f);
         }},
        // --- missiles
        {"a rocket hits one car, damages it and reports it once", CardType::Rocket,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::Rocket)); }, 3,
         [](AbilityRace& race) { ExpectOneCarHit(race, CardType::Rocket); }},
        {"a rocket with the extra-rocket perk fires a second rocket at another car", CardType::Rocket,
         [](AbilityRace& race) {
             race.AddPerk(race.Player(),
                          R"({"$type": "ExtraRocketPerk", "type": "ExtraRocket", "abilities": ["Rocket"]})");
             race.Run(0.1f);
             EXPECT_TRUE(race.Use(race.Player(), CardType::Rocket));
         },
         4, [](AbilityRace& race) { EXPECT_EQ(race.ResultsOf(CardType::Rocket).size(), 2u); }},
        {"a rocket at shielded cars damages none of them and pushes none", CardType::Rocket,
         [](AbilityRace& race) {
             for (const auto& rival : race.Rivals()) EXPECT_TRUE(race.Use(*rival, CardType::Shield));
             race.Run(0.2f);
             EXPECT_TRUE(race.Use(race.Player(), CardType::Rocket));
         },
         3,
         [](AbilityRace& race) {
             // A blocked hit is still reported, so the total is 1, while the health of every rival
             // shows that nothing got through.
             EXPECT_EQ(Total(race.ResultsOf(CardType::Rocket)), 1);
             for (const auto& rival : race.Rivals()) EXPECT_EQ(Health(*rival), rival->carHealth().max);
         }},
        {"a rocket whose target is destroyed in flight goes off where it is and reports nothing", CardType::Rocket,
         [](AbilityRace& race) {
             EXPECT_TRUE(race.Use(race.Player(), CardType::Rocket));
             race.Run(0.3f);
             // Which rival the rocket flies at is not known here, so all of them are destroyed and
             // its target is among them.
             for (const auto& rival : race.Rivals()) rival->isDestroyed(true);
         },
         0.5f, [](AbilityRace& race) { EXPECT_TRUE(race.ResultsOf(CardType::Rocket).empty()); }},
        {"a rocket whose shooter is destroyed flies on and hits without reporting", CardType::Rocket,
         [](AbilityRace& race) {
             CarEntity& shooter = *race.Rivals().front();
             EXPECT_TRUE(race.Use(shooter, CardType::Rocket));
             race.Run(0.3f);
             // With its shooter gone the rocket has nobody to report for, so the results stay
             // empty and the lost health of the cars is the only trace of the hit.
             shooter.isDestroyed(true);
         },
         3,
         [](AbilityRace& race) {
             EXPECT_TRUE(race.ResultsOf(CardType::Rocket).empty());
             EXPECT_LT(DamagedCars(race), 0) << "someone took the rocket";
         }},
        {"a frozen rocket silences the car it hits", CardType::FrozenRocket,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::FrozenRocket)); }, 3,
         [](AbilityRace& race) {
             ExpectOneCarHit(race, CardType::FrozenRocket);
             const CarEntity& hit = *race.ResultsOf(CardType::FrozenRocket).begin()->first;
             // Silence is asked of the ability entities and not of the car, so a fresh reader over
             // the shared context sees the same state as the race does.
             EXPECT_TRUE(AbilitySilence(*Contexts::sharedInstance().ability).IsSilenced(hit));
         },
         10},
        {"a rocket swarm hits every car it may attack, each with its volley", CardType::RocketSwarm,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::RocketSwarm)); }, 4,
         [](AbilityRace& race) { EXPECT_GE(race.ResultsOf(CardType::RocketSwarm).size(), 2u); }, 6, 6},
        {"a rocket swarm with four extra-missile perks spreads four more rockets over its targets as evenly as it goes",
         CardType::RocketSwarm,
         [](AbilityRace& race) {
             // Each perk adds one rocket to the whole volley, not one to each target.
             for (int perk = 0; perk < 4; ++perk)
                 race.AddPerk(race.Player(), R"({"$type": "Perk", "type": "ExtraSwarmMissiles"})");
             race.Run(0.1f);
             EXPECT_TRUE(race.Use(race.Player(), CardType::RocketSwarm));
         },
         0.05f,
         [](AbilityRace& race) {
             // Level 1 fires four rockets at each target before they launch.
             const auto rockets = SwarmRocketsByTarget();
             ASSERT_FALSE(rockets.empty());
             const int targets = static_cast<int>(rockets.size());
             int total = 0;
             for (const auto& [car, count] : rockets) {
                 total += count;
                 // The two bounds are the four extra rockets divided by the targets, rounded down
                 // and up. With three targets they split into 2, 1 and 1, so each car gets 5 or 6
                 // and the total is 4 * 3 + 4 = 16.
                 EXPECT_GE(count, 4 + 4 / targets);
                 EXPECT_LE(count, 4 + (4 + targets - 1) / targets);
             }
             EXPECT_EQ(total, 4 * targets + 4);
         },
         6, 8},
        {"a smart rocket climbs, hovers and drops onto the leader", CardType::SmartRocket,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::SmartRocket)); }, 6,
         [](AbilityRace& race) { ExpectOneCarHit(race, CardType::SmartRocket); }},
        {"an atomic rocket marks the ground under the leader and blasts the cars there", CardType::AtomicRocket,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::AtomicRocket)); }, 8,
         [](AbilityRace& race) { EXPECT_FALSE(race.ResultsOf(CardType::AtomicRocket).empty()); }},
        {"an air strike rains rockets on the road ahead of its car", CardType::AirStrike,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::AirStrike)); }, 0.2f,
         [](AbilityRace& race) { EXPECT_EQ(race.AbilitiesLeft(CardType::AirStrike), 3); }, 6, 3},
        {"an air strike with the extra-rocket perk calls a fourth rocket", CardType::AirStrike,
         [](AbilityRace& race) {
             race.AddPerk(race.Player(),
                          R"({"$type": "ExtraRocketPerk", "type": "ExtraRocket", "abilities": ["AirStrike"]})");
             // The row is checked 0.2 s after this, while all the rockets called are still there
             // to be counted; once they start to land the number falls.
             race.Run(0.1f);
             EXPECT_TRUE(race.Use(race.Player(), CardType::AirStrike));
         },
         0.2f, [](AbilityRace& race) { EXPECT_EQ(race.AbilitiesLeft(CardType::AirStrike), 4); }, 6, 4},
        {"a grenade volley lobs its grenades at the nearest car ahead", CardType::Grenade,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::Grenade)); }, 4,
         [](AbilityRace& race) { EXPECT_FALSE(race.ResultsOf(CardType::Grenade).empty()); }, 6, 6},
        {"a cluster bomb throws its rows around its own car and spares it", CardType::ClusterBomb,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::ClusterBomb)); }, 3,
         [](AbilityRace& race) { EXPECT_EQ(Health(race.Player()), race.Player().carHealth().max); }, 6, 8},
        {"a cluster bomb with the extra-rocket perk throws rows one larger, and no row once too few are left",
         CardType::ClusterBomb,
         [](AbilityRace& race) {
             race.AddPerk(race.Player(),
                          R"({"$type": "ExtraRocketPerk", "type": "ExtraRocket", "abilities": ["ClusterBomb"]})");
             race.Run(0.1f);
             EXPECT_TRUE(race.Use(race.Player(), CardType::ClusterBomb));
         },
         0.3f,
         [](AbilityRace& race) {
             // Level 1 throws two rows of three: with the perk a row of four leaves two, and a second row of four
             // spends them.
             EXPECT_EQ(race.AbilitiesOf(race.Player(), AbilityMatcher::ClusterBombElement()), 8);
         },
         6, 8},
        {"a beacon sticks to a car and narrows the others' missiles onto it", CardType::Beacon,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::Beacon)); }, 3,
         [](AbilityRace& race) { EXPECT_EQ(StuckBeacons(), 1); }, 12},
        {"a beacon whose shooter is gone blows up on the race's root when its time is over", CardType::Beacon,
         [](AbilityRace& race) {
             CarEntity& shooter = *race.Rivals().front();
             EXPECT_TRUE(race.Use(shooter, CardType::Beacon));
             // The beacon has to be stuck to its car before the shooter goes, or the row would
             // test a beacon that is still flying.
             race.Run(1.5f);
             EXPECT_EQ(StuckBeacons(), 1);
             shooter.isDestroyed(true);
         },
         0.1f,
         [](AbilityRace& race) {
             int seen = 0;
             // The blast is a passing effect, so the race is looked at every 0.1 s, for five
             // seconds at most, and the loop stops the moment a blast shows.
             for (int step = 0; step < 50 && seen == 0; ++step) {
                 race.Run(0.1f);
                 seen = BeaconBlastsOnTheRaceRoot();
             }
             EXPECT_EQ(seen, 1);
         }},
        {"a beacon whose marked car is destroyed blows up at once and falls silent", CardType::Beacon,
         [](AbilityRace& race) {
             EXPECT_TRUE(race.Use(race.Player(), CardType::Beacon));
             // A beacon hums from the step after the one it sticks in.
             engine::ecs::Ref<AbilityEntity> beacon;
             // Waits for both the sticking and the hum, since the silence checked at the end means
             // something only if the beacon has sounded before. The reference is kept because the
             // beacon is still asked about after it has blown up.
             for (int step = 0; step < 40 && !(beacon && SoundsOf(*beacon) > 0); ++step) {
                 race.Run(0.1f);
                 Contexts::sharedInstance()
                     .ability
                     ->GetGroup(engine::ecs::Matcher::AllOf({AbilityMatcher::BeaconElement(), AbilityMatcher::Hit()}))
                     .ForEach([&](AbilityEntity& stuck) { beacon = engine::ecs::Ref<AbilityEntity>(stuck); });
             }
             ASSERT_EQ(StuckBeacons(), 1);
             ASSERT_GT(SoundsOf(*beacon), 0);
             // Destroys the marked car and not the shooter, so the blast comes from losing the
             // target and not from the beacon's time running out.
             beacon->target().value->isDestroyed(true);
             race.Run(0.2f);
             EXPECT_EQ(EffectsOf(AbilityVfxType::BeaconExplosion), 1);
             EXPECT_EQ(SoundsOf(*beacon), 0);
         },
         0.1f, nullptr},
        // --- shields
        {"a shield takes a whole hit and reports the hit blocked", CardType::Shield,
         [](AbilityRace& race) {
             EXPECT_TRUE(race.Use(race.Player(), CardType::Shield));
             RocketAtPlayer(race);
         },
         3,
         [](AbilityRace& race) {
             // One report shows that the rocket did arrive; full health alone could also mean that
             // it missed.
             EXPECT_EQ(race.ResultsOf(CardType::Rocket)[&race.Player()], 1);
             EXPECT_EQ(Health(race.Player()), race.Player().carHealth().max);
         },
         8},
        {"an absorbing shield takes a hit out of its pool", CardType::AbsorbingShield,
         [](AbilityRace& race) {
             EXPECT_TRUE(race.Use(race.Player(), CardType::AbsorbingShield));
             RocketAtPlayer(race);
         },
         3,
         [](AbilityRace& race) {
             EXPECT_EQ(race.ResultsOf(CardType::Rocket)[&race.Player()], 1);
             EXPECT_EQ(Health(race.Player()), race.Player().carHealth().max);
         },
         10},
        {"a healing shield mends its car by a share of the hit it takes", CardType::HealingShield,
         [](AbilityRace& race) {
             // The wound comes before the shield and the rocket, so health above half can only
             // mean that the hit mended the car on balance.
             Wound(race.Player());
             EXPECT_TRUE(race.Use(race.Player(), CardType::HealingShield));
             RocketAtPlayer(race);
         },
         3,
         [](AbilityRace& race) {
             EXPECT_EQ(race.ResultsOf(CardType::Rocket)[&race.Player()], 1);
             EXPECT_GT(Health(race.Player()), race.Player().carHealth().max / 2);
         },
         10},
        {"an overcharged shield bursts at its end and throws the cars around", CardType::OverchargedShield,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::OverchargedShield)); }, 0.5f,
         [](AbilityRace& race) { EXPECT_EQ(race.AbilitiesLeft(CardType::OverchargedShield), 1); }, 12, 1},
        // --- sprays
        {"a slowdown brakes its own car and no other", CardType::Slowdown,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::Slowdown)); }, 0.6f,
         [](AbilityRace& race) {
             EXPECT_EQ(race.SpeedEffectorsOf(race.Player(), CardType::Slowdown), 1);
             // The rivals are checked one by one, because a brake that also reached other cars
             // would still leave the player's count at 1.
             for (const auto& rival : race.Rivals()) EXPECT_EQ(race.SpeedEffectorsOf(*rival, CardType::Slowdown), 0);
         }},
        {"a flamethrower burns for its time at its car's gun and then goes out", CardType::Flamethrower,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::Flamethrower)); }, 1.5f,
         [](AbilityRace& race) { EXPECT_EQ(race.AbilitiesOf(race.Player(), AbilityMatcher::Flamethrower()), 1); }, 4,
         1000},
        {"a self-destruction warns, then blasts the cars about it, its own car too, once each",
         CardType::SelfDestruction,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::SelfDestruction)); }, 3,
         [](AbilityRace& race) {
             // The blast counts its own car among those hit, so the player is expected in the
             // results like any other car.
             EXPECT_EQ(race.ResultsOf(CardType::SelfDestruction)[&race.Player()], 1);
             EXPECT_LT(Health(race.Player()), race.Player().carHealth().max);
         }},
        // --- traps
        {"a mine dropped behind its car blows up under the next car that drives into it", CardType::Mine,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(Leader(race), CardType::Mine)); }, 3,
         [](AbilityRace& race) { ExpectOneCarHit(race, CardType::Mine); }, 2},
        {"spikes dropped behind their car throw up the next car that drives over them and vanish", CardType::Spikes,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(Leader(race), CardType::Spikes)); }, 3,
         [](AbilityRace& race) {
             const auto results = race.ResultsOf(CardType::Spikes);
             ASSERT_EQ(results.size(), 1u);
             // The car that dropped the spikes must not be the one they throw up.
             EXPECT_NE(results.begin()->first, &Leader(race));
         },
         2},
        // --- moves
        {"a turbo slam drives its car into the car ahead and rams it once", CardType::TurboSlam,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::TurboSlam)); }, 0.5f,
         [](AbilityRace& race) {
             EXPECT_EQ(race.SpeedEffectorsOf(race.Player(), CardType::TurboSlam), 1);
             // The first check sees the push before the ram; this further run gives the car time
             // to reach the one ahead.
             race.Run(1.5f);
             ExpectOneCarHit(race, CardType::TurboSlam);
         }},
        {"a boom jump throws its car up at the price of a tenth of its health", CardType::BoomJump,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::BoomJump)); }, 0.6f,
         [](AbilityRace& race) {
             const auto* info = LoadAbilityInfo<BoomJumpAbilityInfo>(CardType::BoomJump, 1);
             CarEntity& player = race.Player();
             // The price is taken from the ability's own data, so the check follows a change of
             // balance. With a maximum of 100 and a ratio of 0.1 the car must stand at 90.
             EXPECT_NEAR(Health(player), player.carHealth().max * (1 - info->selfDamageRatio), 0.01f);
             EXPECT_EQ(race.SpeedEffectorsOf(player, CardType::BoomJump), 1);
             EXPECT_EQ(race.AbilitiesOf(player, AbilityMatcher::BoomJumpTrail()), 1);
         }},
        {"a roll drops the rocket aimed at its car and kicks up dust where it lands", CardType::Roll,
         [](AbilityRace& race) {
             RocketFlyingAtPlayer(race);
             EXPECT_TRUE(race.Use(race.Player(), CardType::Roll));
         },
         0.3f,
         [](AbilityRace& race) {
             EXPECT_TRUE(race.Player().isRoll());
             // The aim is gone while the car is still rolling, so it is dropped by the roll itself
             // and not by the landing.
             EXPECT_EQ(RocketsAimedAt(race.Player()), 0);
             // Long enough for the car to come down; the dust is counted once the roll is over.
             race.Run(1.5f);
             EXPECT_FALSE(race.Player().isRoll());
             EXPECT_EQ(EffectsOf(AbilityVfxType::RollGroundHit), 1);
         }},
        // --- strikes
        {"a shock marks the leader while it charges, then its bolt slows that car and reports it once", CardType::Shock,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::Shock)); }, 2.5f,
         [](AbilityRace& race) {
             const auto results = race.ResultsOf(CardType::Shock);
             ASSERT_EQ(results.size(), 1u);
             EXPECT_EQ(results.begin()->first, &Leader(race));
             // The slow-down outlasts the strike, so it can still be counted on the leader at the
             // end of the row's 2.5 s.
             EXPECT_EQ(race.SpeedEffectorsOf(Leader(race), CardType::Shock), 1);
         }},
        {"a shock at a shielded car is blocked and slows nothing", CardType::Shock,
         [](AbilityRace& race) {
             // The shield lasts 5 s and the check comes after 2.5 s, so it is still up when the
             // bolt falls.
             race.Shield(Leader(race), 5);
             EXPECT_TRUE(race.Use(race.Player(), CardType::Shock));
         },
         2.5f,
         [](AbilityRace& race) {
             // The blocked bolt is reported once all the same; the missing speed effector is what
             // shows the block.
             EXPECT_EQ(race.ResultsOf(CardType::Shock)[&Leader(race)], 1);
             EXPECT_EQ(race.SpeedEffectorsOf(Leader(race), CardType::Shock), 0);
         },
         6},
        {"an EMP switches off the shields about its car and cancels the listed cards still charging", CardType::Emp,
         [](AbilityRace& race) {
             race.Shield(race.Player(), 5);
             CarEntity& far = Leader(race);
             ASSERT_TRUE(race.Use(far, CardType::Shield));
             // Left alone, this preparation and the player's shield would both last 5 s. The check
             // comes 2 s later, so whatever is missing by then was removed by the EMP and did not
             // run out.
             race.PreparationOf(far, CardType::Shield)->ReplaceTimeRemaining(5);
             EXPECT_TRUE(race.Use(race.Player(), CardType::Emp));
         },
         2,
         [](AbilityRace& race) {
             EXPECT_EQ(race.AbilitiesOf(race.Player(), AbilityMatcher::ShieldElement()), 0);
             EXPECT_EQ(race.PreparationOf(Leader(race), CardType::Shield), nullptr);
         }},
        {"a chain strike jumps from car to car, hitting each once", CardType::ChainStrike,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::ChainStrike)); }, 3,
         [](AbilityRace& race) {
             const auto results = race.ResultsOf(CardType::ChainStrike);
             EXPECT_GE(results.size(), 2u);
             // The strike starts from the player and must not jump back to it.
             EXPECT_EQ(results.count(&race.Player()), 0u);
         }},
        // --- gadgets
        {"a harpoon hooks the car ahead, holds it back and pulls its own car up, then is reeled in", CardType::Harpoon,
         [](AbilityRace& race) { HarpoonOnTheLeader(race); }, 0.1f,
         [](AbilityRace& race) {
             const auto results = race.ResultsOf(CardType::Harpoon);
             ASSERT_EQ(results.size(), 1u);
             EXPECT_EQ(results.begin()->first, &Leader(race));
             // Both cars carry one speed effector filed under the harpoon: the hooked car is held
             // back by its own, and the hook's handler is pulled up by the other.
             EXPECT_EQ(race.SpeedEffectorsOf(Leader(race), CardType::Harpoon), 1);
             EXPECT_EQ(race.SpeedEffectorsOf(*HookHolding()->handler().value, CardType::Harpoon), 1);
         },
         8},
        {"a hook on a car that is destroyed comes loose and is reeled back, its car keeping its pull",
         CardType::Harpoon,
         [](AbilityRace& race) {
             HarpoonOnTheLeader(race);
             // The owner is remembered before the hook comes loose, since HookHolding finds
             // nothing once the target is gone.
             const engine::ecs::Ref<CarEntity> owner = HookHolding()->handler().value;
             Leader(race).isDestroyed(true);
             race.Run(0.1f);
             ExpectHookLoose();
             // Losing the target by its destruction leaves the owner's pull in place, unlike a
             // shield, which takes the pull from both cars in the next row.
             EXPECT_EQ(race.SpeedEffectorsOf(*owner, CardType::Harpoon), 1);
         },
         0.1f, nullptr, 8},
        {"a hooked car's shield shakes the hook off and both cars lose the harpoon's pull", CardType::Harpoon,
         [](AbilityRace& race) {
             HarpoonOnTheLeader(race);
             const engine::ecs::Ref<CarEntity> owner = HookHolding()->handler().value;
             // The shield goes up on the car already hooked, so it has to shake off a hook that
             // holds and not turn one away.
             race.Shield(Leader(race), 2);
             race.Run(0.1f);
             ExpectHookLoose();
             EXPECT_EQ(race.SpeedEffectorsOf(Leader(race), CardType::Harpoon), 0);
             EXPECT_EQ(race.SpeedEffectorsOf(*owner, CardType::Harpoon), 0);
         },
         0.1f, nullptr, 8},
        {"a hooked car's turbo tows the harpoon's car on the turbo's curve instead of the harpoon's", CardType::Harpoon,
         [](AbilityRace& race) {
             HarpoonOnTheLeader(race);
             const engine::ecs::Ref<CarEntity> owner = HookHolding()->handler().value;
             EXPECT_TRUE(race.Use(Leader(race), CardType::Turbo));
             // Covers the turbo's preparation as well, so the turbo is already pushing when the
             // effectors are counted.
             race.Run(0.6f);
             // The tow swaps the owner's effector and does not add to it: one under Turbo and none
             // under Harpoon. Two at once would push the car twice.
             EXPECT_EQ(race.SpeedEffectorsOf(*owner, CardType::Turbo), 1);
             EXPECT_EQ(race.SpeedEffectorsOf(*owner, CardType::Harpoon), 0);
         },
         0.1f, nullptr, 8},
        {"a drone rises over its car, fires its round at a car in range and sinks", CardType::Drone,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::Drone)); }, 3,
         [](AbilityRace& race) {
             EXPECT_EQ(race.AbilitiesOf(race.Player(), AbilityMatcher::DroneElement()), 1);
             const auto results = race.ResultsOf(CardType::Drone);
             ASSERT_EQ(results.size(), 1u);
             EXPECT_NE(results.begin()->first, &race.Player());
             // A drone fires a round of bullets, and each hit is reported on its own. At least
             // three must land on the one car, and the row allows 12 reports per car instead of
             // one.
             EXPECT_GE(results.begin()->second, 3);
             EXPECT_LT(Health(*results.begin()->first), results.begin()->first->carHealth().max);
             // Its end sounds on after the drone is gone.
             RunUntil(race, [&] { return race.AbilitiesOf(race.Player(), AbilityMatcher::DroneElement()) == 0; });
             race.Run(0.1f);
             EXPECT_EQ(SoundsGoing(AudioKeys::Ability::Drone::DEACTIVATED), 1);
         },
         8, 12},
        {"a drone's bullets at shielded cars hurt nothing", CardType::Drone,
         [](AbilityRace& race) {
             // Shields of 6 s outlast the 3 s until the check, so a bullet that lands before it
             // meets a shield.
             for (const auto& rival : race.Rivals()) race.Shield(*rival, 6);
             EXPECT_TRUE(race.Use(race.Player(), CardType::Drone));
         },
         3,
         [](AbilityRace& race) {
             EXPECT_FALSE(race.ResultsOf(CardType::Drone).empty());
             for (const auto& rival : race.Rivals()) EXPECT_EQ(Health(*rival), rival->carHealth().max);
         },
         8, 12},
        {"a drone and its bullets go with their destroyed car", CardType::Drone,
         [](AbilityRace& race) {
             CarEntity& rival = *race.Rivals().front();
             EXPECT_TRUE(race.Use(rival, CardType::Drone));
             race.Run(2);
             ASSERT_EQ(race.AbilitiesLeft(CardType::Drone), 1);
             // The car goes while the drone is still in the race, as the line above has made sure,
             // so the drone cannot have ended by itself.
             rival.isDestroyed(true);
         },
         0.1f,
         [](AbilityRace& race) {
             EXPECT_EQ(race.AbilitiesLeft(CardType::Drone), 0);
             // The bullets are counted separately by their own component, so one left flying
             // without its drone would show up here.
             EXPECT_EQ(DroneBullets(), 0);
         },
         6, 12},
        // --- ghost and flash
        {"a flash bursts its car forward and takes every hit whole while it lasts, and only then", CardType::Flash,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::Flash)); }, 0.2f,
         [](AbilityRace& race) {
             CarEntity& player = race.Player();
             EXPECT_EQ(race.SpeedEffectorsOf(player, CardType::Flash), 1);
             EXPECT_EQ(race.AbilitiesOf(player, AbilityMatcher::Flash()), 1);
             EXPECT_EQ(race.AbilitiesOf(player, AbilityMatcher::AbilityTrail()), 1);
             // The same hit of 30 is made twice: during the flash, where the health stays full,
             // and a second later, when the flash is over and it must hurt. The second one proves
             // that the first was a hit that could do damage.
             Hit(player, 30);
             race.Run(0.05f);
             EXPECT_EQ(Health(player), player.carHealth().max);
             race.Run(1);
             Hit(player, 30);
             race.Run(0.05f);
             EXPECT_LT(Health(player), player.carHealth().max);
         },
         3},
        {"a flash whose perk names aims turns the rockets aimed at its car away", CardType::Flash,
         [](AbilityRace& race) { FlashUnderRocket(race, true); }, 0.2f,
         [](AbilityRace& race) { EXPECT_EQ(RocketsAimedAt(race.Player()), 0); }, 6},
        {"a flash without the perk leaves the rockets aimed at its car", CardType::Flash,
         [](AbilityRace& race) { FlashUnderRocket(race, false); }, 0.1f,
         [](AbilityRace& race) { EXPECT_EQ(RocketsAimedAt(race.Player()), 1); }, 6},
        {"a flash whose perk names slowdowns takes every other push off its car too", CardType::Flash,
         [](AbilityRace& race) {
             EXPECT_TRUE(race.Use(race.Player(), CardType::Turbo));
             race.Run(0.5f);
             // The turbo must already push before the flash is played, or its absence later would
             // prove nothing.
             ASSERT_EQ(race.SpeedEffectorsOf(race.Player(), CardType::Turbo), 1);
             // The perk names slowdowns, yet the push it clears here is the turbo's: what the
             // flash takes away is every speed effector but its own.
             race.AddPerk(race.Player(), R"({"$type": "NegativeEffectsPerk", "type": "NegativeEffects",
                                             "negativeEffectsDictionary": {"Flash": ["Slowdown"]}})");
             EXPECT_TRUE(race.Use(race.Player(), CardType::Flash));
         },
         0.2f,
         [](AbilityRace& race) {
             EXPECT_EQ(race.SpeedEffectorsOf(race.Player(), CardType::Turbo), 0);
             EXPECT_EQ(race.SpeedEffectorsOf(race.Player(), CardType::Flash), 1);
         },
         6},
        {"a ghost drops the rocket aimed at its car, and is a ghost only while it lasts", CardType::Ghost,
         [](AbilityRace& race) {
             RocketFlyingAtPlayer(race);
             EXPECT_TRUE(race.Use(race.Player(), CardType::Ghost));
         },
         0.2f,
         [](AbilityRace& race) {
             CarEntity& player = race.Player();
             EXPECT_TRUE(player.hasGhost());
             EXPECT_EQ(RocketsAimedAt(player), 0);
             // Gives a rocket that still meant to hit the car the time to do so; full health shows
             // that none did.
             race.Run(2);
             EXPECT_EQ(Health(player), player.carHealth().max);
             // The moment the ghost ends is found by watching, because the end sound has to be
             // looked for right after it.
             RunUntil(race, [&] { return !player.hasGhost(); });
             EXPECT_FALSE(player.hasGhost());
             // Its end sounds on after the ghost is gone.
             race.Run(0.1f);
             EXPECT_EQ(SoundsGoing(AudioKeys::Ability::Ghost::DEACTIVATED), 1);
         },
         3},
        {"a second ghost keeps its car a ghost until the later of the two ends", CardType::Ghost,
         [](AbilityRace& race) {
             EXPECT_TRUE(race.Use(race.Player(), CardType::Ghost));
             race.Run(1.5f);
             // The second ghost starts 1.5 s after the first, so their ends lie as far apart.
             EXPECT_TRUE(race.Use(race.Player(), CardType::Ghost));
         },
         2,
         [](AbilityRace& race) {
             // At 3.5 s after the first card one ghost ability is left, the second, and the car
             // must still be a ghost: the end of the first may not take the state away. Another
             // 1.5 s later both are over.
             EXPECT_EQ(race.AbilitiesOf(race.Player(), AbilityMatcher::Ghost()), 1);
             EXPECT_TRUE(race.Player().hasGhost());
             race.Run(1.5f);
             EXPECT_FALSE(race.Player().hasGhost());
         },
         3},
    };
    return cases;
}

class AbilityKinds : public testing::TestWithParam<AbilityCase> {};

TEST_P(AbilityKinds, ActOnTheCarsReportOnceAndLeaveNothing) {
    const AbilityCase& kind = GetParam();
    // Each row gets a race of its own, so nothing a card leaves behind can reach another row.
    AbilityRace race;
    kind.play(race);
    race.Run(kind.actSeconds);
    // Rows that make their checks while the card is being played have none here.
    if (kind.whileActing) kind.whileActing(race);
    race.Run(kind.endSeconds);
    // The sum of the row's times has to cover the whole life of the card, effects and trails
    // included; a longer ability needs a larger endSeconds.
    EXPECT_EQ(race.AbilitiesLeft(kind.card), 0) << ToString(kind.card);
    // Looks at the row's own card and no other, so a rocket fired only to test a shield is not
    // bounded here. Cards with several missiles or a steady burn raise the limit in their row.
    for (const auto& [car, count] : race.ResultsOf(kind.card))
        EXPECT_LE(count, kind.resultsPerCar) << ToString(kind.card);
}

// The bots see the same card as a card of their own, and play it.
TEST_P(AbilityKinds, TheSameCardHeldByABotIsPlayed) {
    const AbilityCase& kind = GetParam();
    AbilityRace race;
    // Nothing but the card is taken from the row, so a card with several rows is tried once for
    // each of them.
    EXPECT_TRUE(race.PlayedByBot(kind.card, 15)) << ToString(kind.card);
}

// A perk that maps the shield to slowdowns makes its car shrug slowdowns off while one of its own shields lives, and
// nothing else.
TEST(AbilityPerks, ANegativeEffectIsIgnoredWhileTheNamedAbilityOfTheCarLives) {
    AbilityRace race;
    CarEntity& player = race.Player();
    race.AddPerk(player, R"({"$type": "NegativeEffectsPerk", "type": "NegativeEffects",
                             "negativeEffectsDictionary": {"Shield": ["Slowdown", "Freeze"]}})");
    race.Run(0.1f);
    CarsAbilityService& service = *Services::sharedInstance().carsAbilityService();
    EXPECT_FALSE(service.IsAbilityIgnoredByPerk(player, NegativeEffect::Slowdown)) << "no shield lives yet";
    race.Shield(player, 1);
    EXPECT_TRUE(service.IsAbilityIgnoredByPerk(player, NegativeEffect::Slowdown));
    // All is answered with yes as soon as the car ignores some effect, though the perk lists just
    // two; Shock, which it does not list, is still felt.
    EXPECT_TRUE(service.IsAbilityIgnoredByPerk(player, NegativeEffect::All));
    EXPECT_FALSE(service.IsAbilityIgnoredByPerk(player, NegativeEffect::Shock));
    // Neither the perk nor the shield belongs to this car, so the player's may not protect it.
    EXPECT_FALSE(service.IsAbilityIgnoredByPerk(*race.Rivals().front(), NegativeEffect::Slowdown));
}

// A mine being laid follows its car's body, which the player sees and the cars behind run into, 2.5 m behind its
// middle: a bump that has rolled the body 2 m back from the car's place in the row takes the mine back with it, where
// one laid behind the place would lie under the car's tail.
TEST(AbilityTraps, AMineBeingLaidLiesBehindItsCarsBodyWhereverTheBodyHasRolled) {
    AbilityRace race;
    CarEntity& player = race.Player();
    ASSERT_TRUE(race.Use(player, CardType::Mine));
    // The group is live: mines that appear later are counted in it, so the loop below can watch
    // this one reference without asking for the group again.
    const auto& mines = Contexts::sharedInstance().ability->GetGroup(
        engine::ecs::Matcher::AllOf({AbilityMatcher::MineElement(), AbilityMatcher::Position()}));
    for (int step = 0; step < 300 && mines.count() == 0; ++step) race.Run(1.0f / 60);
    ASSERT_EQ(mines.count(), 1u) << "the mine is being laid";
    engine::Node& body = player.bodyPosition().value->GetRoot();
    const float place = player.position().value.x;
    // Moves the body alone, 2 m back at its own height, and leaves the car's place in the row as
    // it is; the two must differ, or the test could not tell which of them the mine follows.
    body.GetScript<engine::RigidBody>()->SetPosition({place - 2, body.position().y});
    race.Run(1.0f / 60);
    const float mine = mines.GetSingleEntity()->position().value.x;
    EXPECT_NEAR(mine, body.position().x - 2.5f, 0.5f) << "within the frame's drive";
    // With the place at 0 and the body at -2, a mine behind the body lies at -4.5 and one behind
    // the place at -2.5. The limit of -3.5 is midway between them.
    EXPECT_LT(mine, player.position().value.x - 3.5f) << "behind the body, not behind the car's place";
}

// A rival's shock charging at the player shows the player its sight closing in from afar, with the lock-on sound; a
// shock at a rival shows the sight at its own size and makes no sound of it.
TEST(AbilityViews, AShockSightClosesInOnThePlayerWithItsLockOnSound) {
    AbilityRace race;
    const auto rivals = race.Rivals();
    // With a single rival left, a shock played by it has no other car to take than the player, and
    // one played by the player has no other than this rival.
    for (std::size_t i = 1; i < rivals.size(); ++i) rivals[i]->isDestroyed(true);
    race.Run(0.1f);
    const auto sightScale = [] {
        std::vector<float> scales;
        Contexts::sharedInstance()
            .ability->GetGroup(engine::ecs::Matcher::AllOf({AbilityMatcher::Asset(), AbilityMatcher::View()}))
            .ForEach([&](const AbilityEntity& indicator) {
                if (indicator.asset().name != AssetsPathVfx::Ability().at(AbilityVfxType::ShockTarget)) return;
                const auto* sight = indicator.view().value->transform().GetScriptInChildren<ShockTargetBehaviour>();
                // Indicators without a sight or without its scale root add nothing, so the size of
                // the list is the number of sights that show a scale.
                if (sight != nullptr && sight->playerScaleRoot)
                    scales.push_back(sight->playerScaleRoot->localScale().x);
            });
        return scales;
    };

    EXPECT_TRUE(race.Use(*rivals.front(), CardType::Shock));
    race.Run(0.25f);
    // Stops the test when there is no sight, since the first element of an empty list is read
    // next.
    ASSERT_EQ(sightScale().size(), 1u);
    const float afar = sightScale().front();
    EXPECT_GT(afar, 1.5f);
    EXPECT_EQ(SoundsGoing(AudioKeys::Ability::Shock::SET_TARGET), 1);
    race.Run(0.25f);
    ASSERT_EQ(sightScale().size(), 1u);
    EXPECT_LT(sightScale().front(), afar) << "the sight closes in";
    // Scale 1 is the sight's own size: it comes down from above 1.5 towards it and may not shrink
    // past it.
    EXPECT_GE(sightScale().front(), 1);

    // Lets the rival's shock run out, so that the one sight and the sounds found afterwards belong
    // to the player's own shock.
    race.Run(3);
    EXPECT_TRUE(race.Use(race.Player(), CardType::Shock));
    race.Run(0.25f);
    ASSERT_EQ(sightScale().size(), 1u);
    EXPECT_FLOAT_EQ(sightScale().front(), 1);
    EXPECT_EQ(SoundsGoing(AudioKeys::Ability::Shock::SET_TARGET), 0);
}

// A rival's rocket marks the player with its aim while it flies; once the player's race is over the aim goes, and the
// rocket flies on.
TEST(AbilityViews, TheAimOnThePlayerGoesWhenThePlayersRaceIsOver) {
    AbilityRace race;
    RocketFlyingAtPlayer(race);
    race.Run(0.1f);
    // The aim must show before the race is finished for the player, or its absence afterwards
    // would prove nothing.
    ASSERT_EQ(EffectsOf(AbilityVfxType::RocketAimEnemy), 1);
    race.Player().isFinished(true);
    race.Run(0.1f);
    EXPECT_EQ(EffectsOf(AbilityVfxType::RocketAimEnemy), 0);
    // The effect that shows the aim is gone, but the rocket keeps its target: the end of the
    // player's race changes what is seen and not where the rocket flies.
    EXPECT_EQ(RocketsAimedAt(race.Player()), 1);
}

// Where the turbos' jets are drawn this frame, in the world: the picture of a jet, wherever an effect of a turbo
// shows it.
std::vector<engine::Vec3> JetsDrawn() {
    std::vector<engine::Vec3> jets;
    Contexts::sharedInstance()
        .ability->GetGroup(engine::ecs::Matcher::AllOf({AbilityMatcher::TurboElement(), AbilityMatcher::View()}))
        .ForEach([&](const AbilityEntity& flame) {
            // A flame can be in the group with a view that no longer points at anything, so the
            // reference is checked before it is followed.
            if (flame.isDestroyed() || !flame.view().value) return;
            for (engine::WorldRenderer* renderer :
                 flame.view().value->transform().GetScriptsInChildren<engine::WorldRenderer>()) {
                // The texture is looked up through the renderer's own graphics, so that it can be
                // compared with the textures in the items this renderer submits.
                const engine::TextureRef jet =
                    engine::TextureRef::Image(renderer->graphics().rasters().Intern("Art/Vfx/Abilities/TurboFlame"));
                engine::DrawList drawn;
                // Submits into a list made just for this renderer, so the items are exactly what
                // it would draw now; a renderer that is there but draws nothing adds no jet.
                renderer->Submit(drawn, -1);
                for (const auto& item : drawn.items()) {
                    if (item.texture == jet) jets.push_back(item.origin);
                }
            }
        });
    return jets;
}

// A turbo's jet burns at its car's exhaust while the turbo pushes, and goes out there when the turbo ends: the spent
// flame is left in the world for its last puffs to fade, but its jet is never drawn farther behind the exhaust than
// its own length and the few metres the car drives while its last flicker dies.
TEST(AbilityViews, TheTurbosJetIsDrawnOnlyAtItsCarsExhaust) {
    AbilityRace race;
    CarEntity& player = race.Player();
    ASSERT_TRUE(race.Use(player, CardType::Turbo));
    race.Run(0.1f);
    // The exhaust is a node of the car's view and moves with it, so its position is read anew in
    // every frame of the loop.
    const engine::Node& exhaust = *AbilityPlaces::AppearRoot(*Services::sharedInstance().carsAbilityService(), player,
                                                             EmitterType::Turbine, CardType::Turbo);
    float burning = 0;
    float farthestBehind = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        race.Run(1.0f / 60);
        const auto jets = JetsDrawn();
        // Counts a frame once, however many jets are drawn in it, so the sum is time with a jet
        // showing: more than 60 of the 240 frames must have one to pass 1 s.
        if (!jets.empty()) burning += 1.0f / 60;
        for (const engine::Vec3& jet : jets) {
            // Keeps the largest distance over all frames. With the exhaust at 50 and a jet at 48.5
            // it is 1.5; a jet ahead of the exhaust gives a negative value and changes nothing.
            farthestBehind = std::max(farthestBehind, exhaust.position().x - jet.x);
            EXPECT_NEAR(jet.y, exhaust.position().y, 1);
        }
    }
    EXPECT_GT(burning, 1) << "the jet burned while the turbo pushed";
    EXPECT_LT(farthestBehind, 3) << "metres behind the exhaust";
}

INSTANTIATE_TEST_SUITE_P(Table, AbilityKinds, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<AbilityCase>& info) {
                             // Many rows share a card, so the index is needed to keep the test
                             // names unique. It follows the order of the table, so a row put in
                             // the middle renames the tests after it.
                             return std::string(ToString(info.param.card)) + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace game::testsupport
