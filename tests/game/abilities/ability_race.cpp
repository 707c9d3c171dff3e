/*
 * Brings a running game into an online race by text commands and lets a case play ability cards in
 * it. The constructor starts the race, strips the rivals of their cards and observes two ability
 * groups; after that, time passes only through Run. Use and PlayedByBot start a card,
 * OnEntityAdded notes preparations and results as they appear, and the queries read either those
 * notes or the entities of the shared contexts.
 */
#include "tests/game/abilities/ability_race.h"

#include <algorithm>

#include "engine/ecs/group.h"
#include "game/core/services.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/perks/perk.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/motion.h"
#include "game/model/perk.h"
#include "game/race/flow/card_service.h"

namespace game::testsupport {

namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

Contexts& Running() { return Contexts::sharedInstance(); }

std::vector<Ref<CarEntity>> RaceCars() {
    std::vector<Ref<CarEntity>> cars;
    Running().car->GetGroup(Matcher::AllOf({CarMatcher::Car()}).NoneOf({CarMatcher::Destroyed()})).GetEntities(cars);
    return cars;
}

}  // namespace

AbilityRace::AbilityRace() {
    // A returning player's garage, from whose menu the race starts as its play button would start it.
    for (const char* line : {"pref subscription_buy_popup_closed 1 int", "pref is_complete_main_chain_tutorial 1 int",
                             "until state HangarMain 3", "race Online", "until state Game 20", "run 0.5"}) {
        const auto answer = game_.Execute(line);
        if (answer["ok"] != true) ADD_FAILURE() << line << ": " << answer;
    }
    // An entity joins this group once it has all four components, so OnEntityAdded may read its
    // handler, target and card without asking for them first.
    results_ = &Running().ability->GetGroup(Matcher::AllOf({AbilityMatcher::AbilityResult(), AbilityMatcher::Handler(),
                                                            AbilityMatcher::Target(), AbilityMatcher::Card()}));
    results_->AddObserver(*this);
    preparations_ =
        &Running().ability->GetGroup(Matcher::AllOf({AbilityMatcher::AbilityPreparation(), AbilityMatcher::Handler(),
                                                     AbilityMatcher::Level(), AbilityMatcher::Emitter()}));
    preparations_->AddObserver(*this);
    // The rivals hold no cards of their own, so that every ability in the race is one a case played.
    std::vector<Ref<CardEntity>> cards;
    for (const Ref<CardEntity>& card :
         Running().card->GetGroup(Matcher::AllOf({CardMatcher::Card(), CardMatcher::Handler()})).GetEntities(cards)) {
        if (!card->handler().value->isPlayer()) card->isDestroyed(true);
    }
    // Six frames at 60 a second let the race act on the destroy marks before a case begins.
    Run(0.1f);
}

// The groups belong to the running game's contexts, so the observers leave here, while game_ still
// exists: members are destroyed after this body.
AbilityRace::~AbilityRace() {
    results_->RemoveObserver(*this);
    preparations_->RemoveObserver(*this);
}

CarEntity& AbilityRace::Player() const {
    for (const Ref<CarEntity>& car : RaceCars()) {
        if (car->isPlayer()) return *car;
    }
    throw std::logic_error("the race has no player");
}

// Distance counts along x on either side of the player: with the player at 0 and rivals at -5, 3
// and 8 the order is 3, -5, 8. It holds for the moment of the call and may change once the race
// runs on.
std::vector<Ref<CarEntity>> AbilityRace::Rivals() const {
    const float player = Player().relativePosition().value.x;
    std::vector<Ref<CarEntity>> rivals;
    for (const Ref<CarEntity>& car : RaceCars()) {
        if (!car->isPlayer()) rivals.push_back(car);
    }
    std::ranges::sort(rivals, [&](const Ref<CarEntity>& a, const Ref<CarEntity>& b) {
        return std::abs(a->relativePosition().value.x - player) < std::abs(b->relativePosition().value.x - player);
    });
    return rivals;
}

// A card of the type that the car already holds is reused at the new level; otherwise one is built
// with the energy cost from its data.
CardEntity& AbilityRace::CardOf(CarEntity& car, CardType type, int level) {
    std::vector<Ref<CardEntity>> cards;
    for (const Ref<CardEntity>& card :
         Running().card->GetGroup(Matcher::AllOf({CardMatcher::Card(), CardMatcher::Handler()})).GetEntities(cards)) {
        if (card->handler().value.get() == &car && card->card().type == type) {
            card->ReplaceLevel(level);
            return *card;
        }
    }
    CardEntity& card = Running().card->CreateEntity();
    card.AddCard(type);
    card.AddHandler(Ref<CarEntity>(car));
    card.AddLevel(level);
    card.AddEnergy(Data::Cards()->GetCardData(type)->energy);
    card.AddCardCooldownMax(1);
    return card;
}

bool AbilityRace::Use(CarEntity& car, CardType type, int level) {
    CardEntity& card = CardOf(car, type, level);
    if (card.hasCardCooldown()) card.RemoveCardCooldown();
    // The energy is raised to one above the card's cost but not lowered: at a cost of 4, a car
    // with 2 gets 5 and a car with 9 keeps 9.
    car.ReplaceCarEnergy(std::max(car.carEnergy().amount, card.energy().value + 1));
    const bool used = Services::sharedInstance().cardService()->TryUseCard(card);
    // A rival's bot would play a card it keeps again: the rivals hold only what a case plays, once.
    if (!car.isPlayer()) card.isDestroyed(true);
    return used;
}

// The match needs TimeRemaining, so a preparation that has lost its time is passed over. The
// pointer holds no Ref, so use it before the race runs on.
AbilityEntity* AbilityRace::PreparationOf(const CarEntity& car, CardType card) const {
    std::vector<Ref<AbilityEntity>> preparations;
    for (const Ref<AbilityEntity>& preparation :
         Running()
             .ability
             ->GetGroup(Matcher::AllOf(
                 {AbilityMatcher::AbilityPreparation(), AbilityMatcher::Handler(), AbilityMatcher::TimeRemaining()}))
             .GetEntities(preparations)) {
        if (preparation->handler().value.get() == &car && preparation->abilityPreparation().card == card) {
            return preparation.get();
        }
    }
    return nullptr;
}

// The entity is made directly, past the card service, so it carries no preparation or result to be
// noted; its Card tag still makes AbilitiesLeft count it.
void AbilityRace::Shield(CarEntity& car, float seconds) {
    AbilityEntity& shield = Running().ability->CreateEntity();
    shield.isShieldElement(true);
    shield.AddHandler(Ref<CarEntity>(car));
    shield.AddCard(CardType::Shield);
    shield.AddTimeRemaining(seconds);
    shield.isDestroyOnTimeRemainingRemove(true);
}

void AbilityRace::AddPerk(CarEntity& car, const std::string& perkJson) {
    // The perk entity keeps a bare pointer to what these resources loaded, so they are held in
    // perks_ and not in a local. A list keeps earlier pairs in place when another is added.
    auto& [folder, resources] = perks_.emplace_back();
    folder.Write("Perk.json", perkJson);
    resources = folder.Open();
    const auto* perk = resources->Load<IPerk>("Perk");
    if (perk == nullptr) {
        ADD_FAILURE() << "no perk in " << perkJson;
        return;
    }
    PerkEntity& entity = Running().perk->CreateEntity();
    entity.AddPerk(perk->type(), perk);
    entity.AddHandler(Ref<CarEntity>(car));
}

int AbilityRace::AbilitiesOf(const CarEntity& car, const Matcher& marker) const {
    std::vector<Ref<AbilityEntity>> abilities;
    int count = 0;
    for (const Ref<AbilityEntity>& ability : Running().ability->GetGroup(marker).GetEntities(abilities)) {
        // An entity marked destroyed may still be in its group, and a marker need not imply a
        // handler, so both are checked before the car is compared.
        if (!ability->isDestroyed() && ability->hasHandler() && ability->handler().value.get() == &car) ++count;
    }
    return count;
}

void AbilityRace::Run(float seconds) {
    const auto answer = game_.Execute("run " + std::to_string(seconds));
    if (answer["ok"] != true) ADD_FAILURE() << "run: " << answer;
}

void AbilityRace::OnEntityAdded(engine::ecs::Entity& entity, int, engine::ecs::Component*) {
    const auto& ability = static_cast<AbilityEntity&>(entity);
    if (ability.hasAbilityPreparation()) {
        // For a preparation the field named target holds the car that prepares the card, which
        // PlayedByBot relies on.
        prepared_.push_back({ability.abilityPreparation().card, ability.handler().value.get()});
    } else {
        reported_.push_back({ability.card().type, ability.target().value.get()});
    }
}

// The race runs in slices of half a second, with energy and health set again before each, so a
// limit of 2 allows four tries. Notes are kept from the race's start, so an earlier preparation of
// the card by the player also counts. Auto battle stays on afterwards.
bool AbilityRace::PlayedByBot(CardType card, float seconds) {
    CarEntity& player = Player();
    CardEntity& held = CardOf(player, card, 1);
    Running().game->isAutoBattle(true);
    for (float waited = 0; waited < seconds; waited += 0.5f) {
        // Enough energy, and a car hurt enough that a heal is worth it.
        player.ReplaceCarEnergy(std::max(player.carEnergy().amount, held.energy().value + 1));
        if (player.carHealth().amount > player.carHealth().max / 2) {
            player.ReplaceCarHealth(player.carHealth().max / 2, player.carHealth().max);
        }
        Run(0.5f);
        const auto played = [&](const Reported& use) { return use.card == card && use.target == &player; };
        if (std::ranges::any_of(prepared_, played)) return true;
    }
    return false;
}

std::map<const CarEntity*, int> AbilityRace::ResultsOf(CardType card) const {
    std::map<const CarEntity*, int> results;
    for (const Reported& report : reported_) {
        if (report.card == card) ++results[report.target];
    }
    return results;
}

int AbilityRace::AbilitiesLeft(CardType card) const {
    std::vector<Ref<AbilityEntity>> abilities;
    int left = 0;
    for (const Ref<AbilityEntity>& ability : Running().ability->GetEntities(abilities)) {
        // The card's type can sit in any of three components, and an entity that matches by two of
        // them still counts once. Results are left out, being reports of an ability.
        const bool ofCard = (ability->hasCard() && ability->card().type == card) ||
                            (ability->hasAbilityPreparation() && ability->abilityPreparation().card == card) ||
                            (ability->hasAbilityTrail() && ability->abilityTrail().type == card);
        if (ofCard && !ability->hasAbilityResult()) ++left;
    }
    return left;
}

int AbilityRace::SpeedEffectorsOf(const CarEntity& car, CardType card) const {
    std::vector<Ref<MotionEntity>> effectors;
    int count = 0;
    for (const Ref<MotionEntity>& effector :
         Running()
             .motion->GetGroup(Matcher::AllOf({MotionMatcher::SpeedEffector(), MotionMatcher::Handler()}))
             .GetEntities(effectors)) {
        // An effector without a card counts as None, so asking for CardType::None includes the
        // car's untagged effectors.
        const CardType tag = effector->hasCard() ? effector->card().type : CardType::None;
        if (effector->handler().value.get() == &car && tag == card) ++count;
    }
    return count;
}

}  // namespace game::testsupport
