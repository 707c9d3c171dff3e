#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/names/bot_name_provider.h"

namespace game {

// The names of one comma-separated list: the first field of every row, rows marked as comments left out.
class CsvListNameProvider final : public IBotNameProvider {
public:
    explicit CsvListNameProvider(std::string_view csvContent);

    int Length() const override { return static_cast<int>(names_.size()); }
    std::string Item(int index) const override { return names_.at(static_cast<std::size_t>(index)); }

private:
    std::vector<std::string> names_;
};

// Every name that a simulated online opponent may carry: the content's nickname lists in their order, then the
// numbered player names that no player is given. An index past them all throws std::out_of_range for "index".
class BotNamesContainer final : public IBotNameProvider {
public:
    BotNamesContainer();

    int Length() const override;
    std::string Item(int index) const override;

private:
    std::vector<std::shared_ptr<const IBotNameProvider>> providers_;
};

}  // namespace game
