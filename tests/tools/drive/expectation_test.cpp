/*
 * Runs expectations, each a field, an operator and a value, against a parsed JSON answer. A dotted
 * field steps through object keys and list positions, so entities.1.Coins.value reads 250 from the
 * second entity. Check gives back nothing when the expectation is met and otherwise a message,
 * which the second test compares word for word.
 */
#include "tools/drive/expectation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace drive {
namespace {

TEST(Expectation, ComparesAFieldOfTheAnswerWithAWord) {
    const auto answer = nlohmann::ordered_json::parse(R"({
        "ok": true, "state": "HangarMain", "popups": ["Message", "Reward"], "frame": 120, "rate": 0.5,
        "value": "7", "empty": null,
        "entities": [{"GameState": {"state": "Race"}}, {"Coins": {"value": 250}}],
        "events": [{"name": "match_start", "params": {"match_type": "Race"}}]
    })");
    struct Case {
        const char* field;
        const char* op;
        const char* value;
        bool met;
    };
    // The value is always passed as text, so true matches "true" but not "1", and a list must be
    // written as compact JSON to equal. On a list, ~ is met by part of an element: "Mess" finds
    // "Message". On an object it can find a key, as "Coins" does in entities.1.
    const Case cases[] = {
        {"state", "==", "HangarMain", true},
        {"state", "!=", "HangarMain", false},
        {"state", "~", "Hangar", true},
        {"ok", "==", "true", true},
        {"ok", "==", "1", false},
        {"frame", "==", "120", true},
        {"frame", "<", "121", true},
        {"frame", ">", "120", false},
        {"rate", ">", "0.25", true},
        // A text field compares with the plain word, even one that reads as a number.
        {"value", "==", "7", true},
        {"empty", "==", "null", true},
        {"popups", "~", "Reward", true},
        {"popups", "~", "Mess", true},
        {"popups", "~", "Shop", false},
        {"popups", "!~", "Shop", true},
        {"popups", "!~", "Mess", false},
        {"popups", "==", R"(["Message","Reward"])", true},
        {"entities.0.GameState.state", "==", "Race", true},
        {"entities.1.Coins.value", ">", "200", true},
        {"entities.1", "~", "Coins", true},
        {"entities.1", "!~", "Coins", false},
        {"entities.0", "!~", "Coins", true},
        // A list of events holds each event's name.
        {"events", "~", "match_start", true},
        {"events", "~", "match_finish", false},
    };
    for (const auto& [field, op, value, met] : cases) {
        const auto failure = Expectation(field, op, value).Check(answer);
        // An empty failure means met, so "met" is printed when a case that should have failed
        // passed.
        EXPECT_EQ(!failure, met) << field << " " << op << " " << value << ": " << failure.value_or("met");
    }
}

TEST(Expectation, SaysWhatItFoundInstead) {
    // ordered_json keeps the keys as written; plain json would sort entities first and change the
    // answers quoted in the messages below.
    const auto answer = nlohmann::ordered_json::parse(R"({"ok": true, "state": "Race", "entities": []})");
    const struct {
        Expectation expectation;
        const char* message;
    } cases[] = {
        {{"state", "==", "Result"}, R"(expected state == Result, but state is "Race")"},
        {{"state", "<", "3"}, R"(expected state < 3, but < compares numbers and state is "Race")"},
        {{"screen", "==", "Shop"},
         R"(expected screen == Shop, but the last answer has no screen: {"ok":true,"state":"Race","entities":[]})"},
        {{"entities.0.Car", "~", "x"},
         R"(expected entities.0.Car ~ x, but the last answer has no entities.0.Car: {"ok":true,"state":"Race","entities":[]})"},
    };
    for (const auto& [expectation, message] : cases) EXPECT_EQ(expectation.Check(answer), message);
    // An unknown operator is refused on construction, before there is an answer to check.
    EXPECT_THROW(Expectation("state", "=", "Race"), std::invalid_argument);
}

}  // namespace
}  // namespace drive
