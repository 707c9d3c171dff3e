/*
 * Joins several sources of bot names into one indexed list. BotNamesContainer gathers its
 * providers once, in its constructor; after that Length sums them and Item walks them in the same
 * order, so the order of gathering decides which name an index means.
 */
#include "game/race/bots/bot_names.h"

#include <stdexcept>

#include "engine/resources/resources.h"
#include "engine/resources/text_file.h"
#include "game/core/views/asset_paths_data.h"
#include "game/data/data.h"
#include "game/data/names/number_postfix_names_data.h"
#include "modules/framework/utilities/csv_reader.h"

namespace game {

namespace {

// The result is a view into the argument, so the caller's text must outlive it. Text of nothing
// but blanks gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The player-account names live as long as the game's data, so the container only points at them.
struct UnownedNames final : IBotNameProvider {
    explicit UnownedNames(const IBotNameProvider& names) : names(names) {}
    int Length() const override { return names.Length(); }
    std::string Item(int index) const override { return names.Item(index); }
    const IBotNameProvider& names;
};

}  // namespace

CsvListNameProvider::CsvListNameProvider(std::string_view csvContent) {
    using modules::general::CSVReader;
    for (const std::string& row : CSVReader::SplitCsvGridByRows(Trimmed(csvContent))) {
        const std::vector<std::string> fields = CSVReader::SplitCsvLine(row);
        names_.push_back(fields.empty() ? std::string() : fields.front());
    }
}

BotNamesContainer::BotNamesContainer() {
    // Without asset paths or current resources the nickname lists are left out, and a path that
    // does not load is skipped.
    if (const AssetPaths* assets = Data::Assets(); assets && engine::Resources::Current()) {
        for (const std::string& path : assets->carNicknames) {
            if (const auto* list = engine::Resources::Current()->Load<engine::TextFile>(path)) {
                providers_.push_back(std::make_shared<CsvListNameProvider>(list->text));
            }
        }
    }
    if (const NumberPostfixNamesData* players = Data::PlayerAccountNameData()) {
        providers_.push_back(std::make_shared<UnownedNames>(*players));
    }
}

int BotNamesContainer::Length() const {
    int length = 0;
    for (const auto& provider : providers_) length += provider->Length();
    return length;
}

std::string BotNamesContainer::Item(int index) const {
    int remaining = index;
    for (const auto& provider : providers_) {
        // With providers of 3 and 5 names, index 4 becomes 1 after the first and gives the second
        // one's item 1. A negative index fails this test for each provider and ends in the throw.
        if (remaining >= 0 && remaining < provider->Length()) return provider->Item(remaining);
        remaining -= provider->Length();
    }
    throw std::out_of_range("index: no bot name at " + std::to_string(index));
}

}  // namespace game
