// The driver's race commands on the real game: a race is started from a menu as the play buttons start one, a wrong
// mode or card is named, and a race is refused while one runs.
#include <gtest/gtest.h>

#include "tests/tools/drive/driven_game.h"

namespace drive {
namespace {

TEST(DriverRaceCommands, ARaceStartsFromAMenuWithTheModesFirstRace) {
    DrivenGame game;
    PlayCases(game, {
                        {"run 2"},
                        {"race", false, "/error", "usage: race Default|Online|Boss|Duel|Pursuit [CARD...]"},
                        {"race Sideways", false, "/error",
                         "no race mode \"Sideways\": Default, Online, Boss, Duel or Pursuit"},
                        {"race Duel Rocket Bogus", false, "/error", "no card \"Bogus\""},
                        {"race Duel Rocket Shield", true, "/mode", "Duel"},
                        {"entities Game PlayerShell", true, "/entities/0/PlayerShell/value", "BotShell"},
                        {"race Default", false, "/error", "a race starts from a menu, not in Start"},
                    });
}

}  // namespace
}  // namespace drive
