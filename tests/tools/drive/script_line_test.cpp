/*
 * Pins how one script line becomes words: blanks part them, double quotes keep blanks and # inside
 * a word, \" gives a quote mark, and a # outside quotes drops the rest.
 */
#include "tools/drive/script_line.h"

#include <gtest/gtest.h>

namespace drive {
namespace {

TEST(SplitScriptLine, WordsQuotesAndComments) {
    struct Case {
        std::string_view line;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"run 2", {"run", "2"}},
        {"  tap   Canvas/Play  ", {"tap", "Canvas/Play"}},
        {R"(until text "Play now" 5)", {"until", "text", "Play now", "5"}},
        {R"(type "say \"hi\"")", {"type", R"(say "hi")"}},
        {R"(expect-error "a # inside quotes")", {"expect-error", "a # inside quotes"}},
        {"shot a.png # the hangar", {"shot", "a.png"}},
        {R"(type "")", {"type", ""}},
        {"# only a comment", {}},
        {"", {}},
    };
    for (const auto& [line, words] : cases) EXPECT_EQ(SplitScriptLine(line), words) << line;
}

TEST(SplitScriptLine, RefusesAnUnclosedQuote) {
    // The quote before Play never closes, so the split throws instead of giving Play 5 as a word.
    EXPECT_THROW(SplitScriptLine(R"(until text "Play 5)"), std::invalid_argument);
}

}  // namespace
}  // namespace drive
