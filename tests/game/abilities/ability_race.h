#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/ref.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/types/card_type.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/tools/drive/driven_game.h"

namespace game::testsupport {

// A real race to play ability cards in: the game on its content, driven to a four-car online race and past its
// countdown, whose cars are reached through the running game's entities. Cards are played as the race plays them,
// through the card service; what they did is read back from the cars and from the results they reported.
class AbilityRace : private engine::ecs::GroupObserver {
public:
    AbilityRace();

    CarEntity& Player() const;
    // The computer cars, the nearest behind the player first.
    std::vector<engine::ecs::Ref<CarEntity>> Rivals() const;
    // Plays the card from the car at the level, with the energy for it; whether the card service let it. A rival
    // plays it once: its bot keeps no card that it could play again.
    bool Use(CarEntity& car, CardType card, int level = 1);
    // The car's preparation of the card that is still counting down, or none.
    AbilityEntity* PreparationOf(const CarEntity& car, CardType card) const;
    // A shield on the car, as a shield card makes one, for its time.
    void Shield(CarEntity& car, float seconds);
    // Gives the car a perk as its shell would have earned it, written as a car's data writes it.
    void AddPerk(CarEntity& car, const std::string& perkJson);
    // Hands the player's car to the bots' logic holding the card, and runs the race until the bot plays it, for at
    // most the seconds given; whether it did.
    bool PlayedByBot(CardType card, float seconds);
    // Runs the race on for a while, at 60 frames a second.
    void Run(float seconds);

    // The results reported of a card, by the car they name as target.
    std::map<const CarEntity*, int> ResultsOf(CardType card) const;
    // Every ability entity still in the race whose card is this one, or whose car is the given one.
    int AbilitiesLeft(CardType card) const;
    // Live ability entities of the car with a marker; the marker is a matcher of the Ability context.
    int AbilitiesOf(const CarEntity& car, const engine::ecs::Matcher& marker) const;
    // Entities of the Motion context that push a car by this card.
    int SpeedEffectorsOf(const CarEntity& car, CardType card) const;
    ~AbilityRace();

private:
    struct Reported {
        CardType card;
        const CarEntity* target;
    };

    // Each result and preparation as it is made: a result lives one frame, and is gone before the frame's events
    // are told.
    void OnEntityAdded(engine::ecs::Entity& entity, int index, engine::ecs::Component* component) override;
    void OnEntityRemoved(engine::ecs::Entity&, int, engine::ecs::Component*) override {}
    CardEntity& CardOf(CarEntity& car, CardType card, int level);

    drive::DrivenGame game_;
    engine::ecs::Group<AbilityEntity>* results_ = nullptr;
    engine::ecs::Group<AbilityEntity>* preparations_ = nullptr;
    std::vector<Reported> prepared_;
    std::vector<Reported> reported_;
    std::list<std::pair<::testsupport::ContentFolder, std::unique_ptr<engine::Resources>>> perks_;
};

// One row of the table of kinds: a card played in a situation, and what must hold once it has acted.
struct AbilityCase {
    std::string name;
    CardType card = CardType::None;
    // Sets the race up and plays the card; the cars it names are checked afterwards.
    std::function<void(AbilityRace& race)> play;
    // Checks what the card did while it acts, right after the given seconds.
    float actSeconds = 0.5f;
    std::function<void(AbilityRace& race)> whileActing;
    // How long until the ability is over and nothing of it may be left.
    float endSeconds = 6;
    // Hits that each may report on one car: one, or a volley's many.
    int resultsPerCar = 1;
};

inline void PrintTo(const AbilityCase& kind, std::ostream* out) { *out << kind.name; }

}  // namespace game::testsupport
