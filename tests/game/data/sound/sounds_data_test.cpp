#include "game/data/sound/sounds_data.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types/type_info.h"
#include "engine/types/type_registry.h"
#include "game/data/sound/audio_keys.h"

namespace game {
namespace {

struct MessagesSink : engine::RuleSink {
    std::vector<std::string> messages;
    void Fail(std::string_view, std::string_view message) override { messages.emplace_back(message); }
};

// Every key of the families that the player tells apart by ear, each on a clip of its own.
SoundsData TableOfOwnClips() {
    SoundsData data;
    for (const auto family : {std::span<const std::string_view>(AudioKeys::Ability::STARTS),
                              std::span<const std::string_view>(AudioKeys::Ui::Screens::Chest::APPEARANCES),
                              std::span<const std::string_view>(AudioKeys::Ui::Screens::Chest::SETTLES),
                              std::span<const std::string_view>(AudioKeys::Ui::Screens::Hangar::COUNTER_RISES)}) {
        for (const std::string_view key : family) data.soundsKeys[std::string(key)].path = "Own/" + std::string(key);
    }
    return data;
}

// A card leaving the chest, a rarity, a currency or a counter that sounds like another of its family is refused,
// naming the key that took the other's clip.
TEST(SoundsDataTest, KeysThePlayerTellsApartByEarNeedClipsOfTheirOwn) {
    RegisterSoundDataTypes(engine::Types());
    using Chest = AudioKeys::Ui::Screens::Chest;
    using Hangar = AudioKeys::Ui::Screens::Hangar;
    const struct {
        std::string_view first;
        std::string_view second;
    } doubled[] = {
        {Chest::OPEN, Chest::CARD_RARE},
        {Chest::GOLD, Chest::GEM},
        {Chest::CARD_COMMON, Chest::CARD_EPIC},
        {Chest::CAR_RARE, Chest::CAR_EPIC},
        {Chest::CARD_RARE_SHOW, Chest::CAR_RARE_SHOW},
        {Hangar::COINS_ADDING, Hangar::CUPS_ADDING},
        {AudioKeys::Ability::STARTS[0], AudioKeys::Ability::STARTS[1]},
    };
    for (const auto& [first, second] : doubled) {
        SoundsData data = TableOfOwnClips();
        data.soundsKeys[std::string(second)].path = data.soundsKeys[std::string(first)].path;
        MessagesSink sink;
        engine::TypeOf<SoundsData>().CheckRules(&data, sink);
        ASSERT_EQ(sink.messages.size(), 1u) << second;
        EXPECT_TRUE(sink.messages[0].starts_with(std::string(second) + ":")) << sink.messages[0];
    }
    const SoundsData sound = TableOfOwnClips();
    MessagesSink sink;
    engine::TypeOf<SoundsData>().CheckRules(&sound, sink);
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace game
