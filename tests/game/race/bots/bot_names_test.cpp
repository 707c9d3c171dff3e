/*
 * Checks two sources of bot names: a provider that reads them out of comma-separated text, and a
 * container that puts nickname lists before numbered names. Both are read by an index from 0 to
 * Length() - 1.
 */
#include "game/race/bots/bot_names.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/views/view_types.h"
#include "game/data/names/number_postfix_names_data.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

std::vector<std::string> Names(const IBotNameProvider& provider) {
    std::vector<std::string> names;
    for (int i = 0; i < provider.Length(); ++i) names.push_back(provider.Item(i));
    return names;
}

TEST(CsvListNameProvider, TakesTheFirstFieldOfEachRowThatIsNoComment) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    // In the second case the blank rows and the comment row yield no entry at all, so they do not
    // shift the index.
    const Case cases[] = {
        {"Ada\nBram\nCato", {"Ada", "Bram", "Cato"}},
        {"  \n Ada,left,out\n[@comment] not a name\nBram,x\n\n", {"Ada", "Bram"}},  // trimmed around, not inside
        {"[@comment] only a comment", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(CsvListNameProvider(c.text)), c.names) << c.text;
}

class BotNamesContainerTest : public testsupport::ShippedContentTest {
protected:
    // Runs before the test body builds the container, so the types are registered by then.
    BotNamesContainerTest() {
        RegisterViewTypes(engine::Types());
        RegisterNamesDataTypes(engine::Types());
    }
};

TEST_F(BotNamesContainerTest, TheNicknameListsComeFirstThenTheNumberedNamesNoPlayerIsGiven) {
    const BotNamesContainer names;
    // Asserted, not just expected, because the last index below would be -1 for an empty
    // container.
    ASSERT_GT(names.Length(), 100000 - 1000 - 20000);
    EXPECT_EQ(names.Item(0), "BoltBuster") << "the first row of the first list";
    EXPECT_EQ(names.Item(names.Length() - 1), "Player_99999");
    EXPECT_THROW(names.Item(names.Length()), std::out_of_range);
    EXPECT_THROW(names.Item(-1), std::out_of_range);
}

}  // namespace
}  // namespace game
