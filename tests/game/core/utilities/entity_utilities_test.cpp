/*
 * Covers three small helpers against fresh contexts made in the tests. The muter has to remember
 * which sound groups it silenced itself, so that undoing its work leaves a group muted by somebody
 * else alone. The context lookup goes by name and must answer from the root it is given. The group
 * queries filter with a predicate and keep the order in which the cars were created.
 */
#include <gtest/gtest.h>

#include "game/core/utilities/context_extensions.h"
#include "game/core/utilities/group_extension.h"
#include "game/core/utilities/sound_muter.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/sound.h"
#include "game/model/ui.h"

namespace game {
namespace {

TEST(SoundMuterTest, UnmutesOnlyWhatItMuted) {
    Contexts contexts;
    SoundMuter muter(contexts);
    muter.UnMute();  // nothing muted yet: nothing happens

    auto& music = contexts.sound->CreateEntity();
    music.isSoundGroup(true);
    auto& effects = contexts.sound->CreateEntity();
    effects.isSoundGroup(true);
    effects.isSoundMuted(true);  // the player's choice

    muter.Mute();
    // The repeat must not make the muter forget music: it is muted already by now, yet the UnMute
    // below still has to release it.
    muter.Mute();
    EXPECT_TRUE(music.isSoundMuted());
    muter.UnMute();
    EXPECT_FALSE(music.isSoundMuted());
    EXPECT_TRUE(effects.isSoundMuted());
}

TEST(ContextExtentionsTest, ContextsAreFoundByNameForEachRoot) {
    for (int round = 0; round < 2; ++round) {  // a second root must not be served the first one's contexts
        Contexts contexts;
        EXPECT_EQ(&ContextExtentions::GetContextByName(contexts, "Car"), contexts.car.get());
        EXPECT_EQ(&ContextExtentions::GetContextByName(contexts, "Ui"), contexts.ui.get());
        EXPECT_THROW(ContextExtentions::GetContextByName(contexts, "Garage"), std::out_of_range);
    }
}

TEST(GroupExtensionTest, QueriesKeepTheGroupsOrder) {
    Contexts contexts;
    for (const char* name : {"Ann", "Bob", "Ada"}) contexts.car->CreateEntity().AddName(name);
    auto& group = contexts.car->GetGroup(CarMatcher::Name());
    const auto startsWithA = [](const CarEntity& car) { return car.name().value.front() == 'A'; };
    EXPECT_EQ(IGroupExtension::Count(group, startsWithA), 2);
    EXPECT_EQ(IGroupExtension::Find(group, startsWithA)->name().value, "Ann");
    EXPECT_FALSE(IGroupExtension::Find(group, [](const CarEntity&) { return false; }));
    // The buffer starts with a leftover entry, a car without a name. The size of 2 below shows
    // that FindAll drops old contents before it fills the buffer with Ann and Ada.
    std::vector<Ref<CarEntity>> buffer{contexts.car->CreateEntity()};
    const auto& found = IGroupExtension::FindAll(group, startsWithA, buffer);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1]->name().value, "Ada");
    std::string seen;
    IGroupExtension::PerformActionForAll(group, startsWithA, [&](CarEntity& car) { seen += car.name().value; });
    EXPECT_EQ(seen, "AnnAda");
}

}  // namespace
}  // namespace game
