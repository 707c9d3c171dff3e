// The cards at their heaviest: a four-car online race of a returning player in which the benchmark, by a rule of its
// own that the game does not have, plays every one of the 34 kinds of card at once, spread over the four cars, and
// measures the frames while they are alive, with nothing drawn and with the draw list built; and a race in which it
// plays the kinds one after another, for the longest frame of each kind's first use.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "benchmarks/desktop/whole_game.h"
#include "engine/particles/particle_system.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/core/game/game_service.h"
#include "game/core/services.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/races/race_data.h"
#include "game/data/races/race_storages.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/race/flow/card_service.h"
#include "game/types/mini_event_type.h"

namespace desktop {
namespace {

constexpr int kKinds = 34;
constexpr int kFramesBetweenDraws = 30;
// How long all the kinds are measured once played, and how long each kind's first use is.
constexpr int kAliveFrames = 60 * 10;
constexpr int kFirstUseFrames = 60;
// A dealt card waits its turn under a cooldown longer than any race.
constexpr float kHeldSeconds = 3600;

game::CardType Kind(int index) { return static_cast<game::CardType>(index + 1); }

bool RaceUnderWay() { return GameStateIs(game::GameState::Start) || GameStateIs(game::GameState::Game); }

// Starts the online race from the garage and runs it to the end of its countdown; false when it does not get there.
bool StartRace(Host& host) {
    game::Services::sharedInstance().gameService()->StartGame(
        game::Data::Load<game::RaceData>(game::RaceDataStorage::OnlineRacePath), game::MiniEventType::None);
    for (int frame = 0; frame < 60 * 30 && !GameStateIs(game::GameState::Game); ++frame) host.StepFrame();
    return GameStateIs(game::GameState::Game);
}

std::vector<game::CarEntity*> RaceCars() {
    std::vector<game::CarEntity*> cars;
    game::Contexts::sharedInstance()
        .car->GetGroup(game::CarMatcher::AllOf({game::CarMatcher::Car(), game::CarMatcher::CarEnergy()}))
        .ForEach([&](game::CarEntity& car) {
            if (!car.isDestroyed()) cars.push_back(&car);
        });
    return cars;
}

// A card of the kind in the car's hand, at level 1, as the race's set-up deals one (its abilities are preloaded as
// it joins), but with no button.
game::CardEntity& DealCard(game::CarEntity& car, game::CardType kind) {
    game::CardEntity& card = game::Contexts::sharedInstance().card->CreateEntity();
    card.AddCard(kind);
    card.AddHandler(engine::ecs::Ref<game::CarEntity>(car));
    card.AddEnergy(game::Data::Cards()->GetCardData(kind)->energy);
    card.AddLevel(1);
    card.AddCardCooldownMax(0);
    return card;
}

// Plays the card through the card service, as its button would, with energy enough for it and for every card played
// before it in this step, and off the hold that kept its car's bot from playing it first: the benchmark's own rule.
bool Play(game::CardEntity& card) {
    // A card leaves with its car.
    if (!card.hasHandler() || card.handler().value->isDestroyed()) return false;
    game::CarEntity& car = *card.handler().value;
    car.ReplaceCarEnergy(1000);
    if (card.hasCardCooldown()) card.RemoveCardCooldown();
    return game::Services::sharedInstance().cardService()->TryUseCard(card);
}

// Deals the kinds from `first` on to the race's cars in turn, held back until the benchmark plays them, so that no
// bot plays one first, and lets the race run the frames given, as a race deals its cards before its countdown ends:
// their levels load then, and their templates as time allows, not in the frame that plays them.
std::vector<engine::ecs::Ref<game::CardEntity>> DealHand(Host& host, int first, int framesAhead) {
    std::vector<engine::ecs::Ref<game::CardEntity>> hand;
    const std::vector<game::CarEntity*> cars = RaceCars();
    for (int kind = first; kind < kKinds; ++kind) {
        game::CardEntity& card = DealCard(*cars[kind % cars.size()], Kind(kind));
        card.ReplaceCardCooldown(kHeldSeconds);
        hand.emplace_back(card);
    }
    for (int frame = 0; frame < framesAhead && RaceUnderWay(); ++frame) host.StepFrame();
    return hand;
}

std::size_t LiveAbilities() { return game::Contexts::sharedInstance().ability->entityCount(); }

std::size_t LiveParticles(const engine::World& world) {
    std::size_t particles = 0;
    const auto count = [&](const engine::Node& root) {
        for (const engine::ParticleSystem* system : root.GetScriptsInChildren<engine::ParticleSystem>())
            particles += system->particleCount();
    };
    count(world.persistentRoot());
    for (const std::string& name : world.sceneNames()) {
        if (const engine::Node* scene = world.scene(name)) count(*scene);
    }
    return particles;
}

double Milliseconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void AllKindsAliveFrame(benchmark::State& state) {
    const bool buildDrawList = state.range(0) == 1;
    state.SetLabel(buildDrawList ? "with its draw list" : "nothing drawn");
    DataFolder folder;
    MakeReturningPlayer(folder);
    Host host(GameIn(folder), HostMode::Driven);
    if (!OpensInTheGarage(host)) return state.SkipWithError("the game did not open in the garage");
    std::vector<double> milliseconds;
    int mostDrawCalls = 0, played = 0;
    std::size_t mostAbilities = 0, mostParticles = 0;
    for (auto _ : state) {
        if (!StartRace(host)) return state.SkipWithError("the race did not start");
        for (const engine::ecs::Ref<game::CardEntity>& card : DealHand(host, 0, 1)) played += Play(*card);
        for (int frame = 0; frame < kAliveFrames && RaceUnderWay(); ++frame) {
            const auto start = std::chrono::steady_clock::now();
            host.StepFrame();
            if (buildDrawList) host.graphics().BuildDrawList();
            milliseconds.push_back(Milliseconds(start));
            if (frame % kFramesBetweenDraws == 0) {
                mostAbilities = std::max(mostAbilities, LiveAbilities());
                mostParticles = std::max(mostParticles, LiveParticles(host.world()));
                if (buildDrawList) {
                    host.graphics().DrawFrame();
                    mostDrawCalls = std::max(mostDrawCalls, host.graphics().drawer().stats().drawCalls);
                }
            }
        }
    }
    ReportFrames(state, milliseconds);
    state.counters["kinds_played"] = played;
    state.counters["abilities_max"] = double(mostAbilities);
    state.counters["particles_max"] = double(mostParticles);
    if (buildDrawList) state.counters["draw_calls_max"] = mostDrawCalls;
}
BENCHMARK(AllKindsAliveFrame)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// Each kind played alone, one a second, by the car whose turn it is, for the longest frame of the second that
// follows its first use; a race that ends on the way is followed by another for the kinds left. A frame in which a
// car is wrecked or the race ends is the race's own work, not the card's: it is left out of the card's figure and
// counted on its own.
void FirstUseOfEachKind(benchmark::State& state) {
    DataFolder folder;
    MakeReturningPlayer(folder);
    Host host(GameIn(folder), HostMode::Driven);
    if (!OpensInTheGarage(host)) return state.SkipWithError("the game did not open in the garage");
    double longestRaceEvent = 0;
    int notPlayed = 0;
    for (auto _ : state) {
        for (int kind = 0, race = 0; kind < kKinds && race < kKinds; ++race) {
            if (!StartRace(host)) return state.SkipWithError("the race did not start");
            for (const engine::ecs::Ref<game::CardEntity>& card : DealHand(host, kind, kFirstUseFrames)) {
                const auto inPlay = [&] {
                    return RaceUnderWay() && card->hasHandler() && !card->handler().value->isDestroyed();
                };
                if (!inPlay()) break;
                const std::string name(game::ToString(Kind(kind++)));
                // An attack waits for a rival on the road to take, a second at most.
                bool played = Play(*card);
                for (int frame = 0; !played && frame < kFirstUseFrames && inPlay(); ++frame) {
                    host.StepFrame();
                    played = inPlay() && Play(*card);
                }
                if (!played) {
                    ++notPlayed;
                    continue;
                }
                double longest = 0;
                for (int frame = 0; frame < kFirstUseFrames && RaceUnderWay(); ++frame) {
                    const std::size_t carsBefore = RaceCars().size();
                    const auto start = std::chrono::steady_clock::now();
                    host.StepFrame();
                    const double milliseconds = Milliseconds(start);
                    const bool raceEvent = !RaceUnderWay() || RaceCars().size() < carsBefore;
                    double& figure = raceEvent ? longestRaceEvent : longest;
                    figure = std::max(figure, milliseconds);
                }
                state.counters["first_use_ms_max_" + name] = longest;
            }
            for (int frame = 0; frame < 60 * 300 && RaceUnderWay(); ++frame) host.StepFrame();
            game::Services::sharedInstance().gameService()->SetGameStateWithSwitchPlane(game::GameState::HangarMain);
            if (!OpensInTheGarage(host)) return state.SkipWithError("the race did not lead back to the garage");
        }
    }
    state.counters["wreck_or_race_end_ms_max"] = longestRaceEvent;
    state.counters["kinds_not_played"] = notPlayed;
}
BENCHMARK(FirstUseOfEachKind)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace desktop
