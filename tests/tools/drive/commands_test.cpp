// The driver's commands that look into the game and change its surroundings, played in order on one game: each line's
// answer must succeed or fail as the table says, and hold the value given at a place in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ecs/ordered_map.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/types/card_type.h"
#include "game/types/shell.h"
#include "tests/tools/drive/driven_game.h"

namespace drive {
namespace {

struct CommandCase {
    std::string line;
    bool ok = true;
    std::string at{};  // a JSON pointer into the answer; empty to check only whether it succeeded
    nlohmann::json value{};
};

void PlayCases(DrivenGame& game, const std::vector<CommandCase>& cases) {
    for (const auto& command : cases) {
        SCOPED_TRACE(command.line);
        const auto answer = game.Execute(command.line);
        EXPECT_EQ(answer["ok"], command.ok) << answer;
        if (!command.at.empty()) {
            EXPECT_EQ(answer.value(nlohmann::json::json_pointer(command.at), nlohmann::json()), command.value)
                << answer;
        }
    }
}

TEST(DriverCommands, LookIntoTheModelWaitForItAndCutTheNetwork) {
    DrivenGame game;
    const auto none = nlohmann::json::array();
    PlayCases(
        game,
        {
            {"until state SubscriptionWeek 3"},
            {"entities Game GameState", true, "/entities", {{{"GameState", {{"state", "SubscriptionWeek"}}}}}},
            {"entities Meta Coins", true, "/entities/0/Long/value", 0},
            {"entities Ui Screen", true, "/entities", none},
            {"entities Camera UiCamera", true, "/entities/0/Position/value", {{"x", 0}, {"y", 0}, {"z", 0}}},
            {"entities Camera UiCamera", true, "/entities/0/View/value", "IView"},
            {"entities Meta InternetAvailable", true, "/entities/0", {{"InternetAvailable", nlohmann::json::object()}}},
            // The game sees the network go: its mirror of the internet's reachability empties, and fills when it is
            // back.
            {"network off", true, "/network", "off"},
            {"run 0.5"},
            {"entities Meta InternetAvailable", true, "/entities", none},
            {"network on"},
            {"run 1.5"},
            {"entities Meta InternetAvailable", true, "/entities/0", {{"InternetAvailable", nlohmann::json::object()}}},
            {"until popup Message 0.2", false, "/error", "no open popup \"Message\" after 0.2 s"},
            {"until state HangarMain 0.2", false},
            {"until colour red 1", false, "/error", "usage: until state|popup|text WHAT SECONDS"},
            {"entities Nowhere", false, "/error", "no context is named Nowhere"},
            {"entities Game Nothing", false, "/error", "Game has no component Nothing"},
            {"entities", false},
            {"network maybe", false},
        });
    const auto stats = game.Execute("stats");
    EXPECT_GE(stats["entities"], 10) << "the model's live entities, in all its contexts";
}

// What no screen of the opening game holds: a map of cards, references between entities, and a list of records that
// their descriptions write out.
TEST(DriverCommands, EntitiesShowMapsListsReferencesAndDescribedRecords) {
    DrivenGame game;
    game.Execute("run 0.5");
    auto& contexts = game::Contexts::sharedInstance();
    auto& car = contexts.car->CreateEntity();
    auto& card = contexts.card->CreateEntity();
    using Cards = engine::ecs::OrderedMap<game::CardType, engine::ecs::Ref<game::CardEntity>>;
    car.AddCarCards(std::make_shared<Cards>(Cards{{game::CardType::Rocket, card}, {game::CardType::Turbo, nullptr}}));
    card.AddHandler(car);
    card.AddHistoryShells(std::make_shared<std::vector<game::Shell>>(std::vector<game::Shell>{
        {.id = "rig", .carType = game::CarType::Hummer, .level = 2, .abilities = {game::CardType::Turbo}}}));
    const std::string carName = "Car " + std::to_string(car.creationIndex());
    const std::string cardName = "Card " + std::to_string(card.creationIndex());
    PlayCases(
        game,
        {
            {"entities Car CarCards", true, "/entities/0/CarCards/value", {{"Rocket", cardName}, {"Turbo", nullptr}}},
            {"entities Card Handler", true, "/entities/0/Handler/value", carName},
            {"entities Card HistoryShells",
             true,
             "/entities/0/HistoryShells/value",
             {{{"id", "rig"},
               {"carType", "Hummer"},
               {"rarityType", "Common"},
               {"level", 2},
               {"abilities", {"Turbo"}}}}},
        });
    car.Destroy();
    EXPECT_EQ(game.Execute("entities Card Handler")["entities"][0]["Handler"]["value"], carName + " (destroyed)");
}

TEST(DriverCommands, ABoolPreferenceIsStoredAsTheGameReadsIt) {
    DrivenGame game;
    PlayCases(game, {
                        {"pref subscription_buy_popup_closed true"},
                        {"pref is_complete_main_chain_tutorial true"},
                        {"pref is_complete_main_chain_tutorial", true, "/value", 1},
                        {"pref player_name Ace", true, "/value", "Ace"},
                        {"pref player_name", true, "/value", "Ace"},
                        {"until state HangarMain 3"},
                        {"until popup Message 0.1", false},
                    });
}

}  // namespace
}  // namespace drive
