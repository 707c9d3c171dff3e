/*
 * Checks how a list of names is built, either from a registered type or from values handed over
 * directly. An enum type supplies its value names, and another type supplies what a named
 * operation returns. Where no list can be had, the result is empty and nothing is thrown.
 */
#include "modules/framework/utilities/inspector_attributes.h"

#include <gtest/gtest.h>

#include "engine/types/type_registry.h"

namespace modules::general {
namespace {

enum class Surface { Asphalt, Sand, Ice };
void Describe(engine::TypeBuilder<Surface>& type) {
    type.Name("Tests.Surface")
        .Value("Asphalt", Surface::Asphalt)
        .Value("Sand", Surface::Sand)
        .Value("Ice", Surface::Ice);
}

struct Tracks {
    static void Describe(engine::TypeBuilder<Tracks>& type) {
        type.Name("Tests.Tracks").Operation("Names", [] {
            // The unset entry in the middle must come through in its place, so the list can't be
            // treated as plain strings.
            return std::vector<EnumAttribute::Entry>{"Canyon", std::nullopt, "Harbour"};
        });
        // This operation returns a number instead of a list of entries, which makes it the wrong
        // shape for a source.
        type.Operation("Count", [] { return 2; });
    }
};

using Entries = std::vector<EnumAttribute::Entry>;

TEST(EnumAttribute, ListsNamesFromASourceTypeOrAsGiven) {
    // Both types must be registered before they are looked up below.
    engine::Types().Add<Surface>();
    engine::Types().Add<Tracks>();
    const auto& surface = engine::TypeOf<Surface>();
    const auto& tracks = engine::TypeOf<Tracks>();

    EXPECT_EQ(EnumAttribute(&surface).ListForEnum(), (Entries{"Asphalt", "Sand", "Ice"}));
    EXPECT_EQ(EnumAttribute(&tracks, "Names").ListForEnum(), (Entries{"Canyon", std::nullopt, "Harbour"}));
    // A method of another shape, or none of that name, leaves the list as it was; an empty name builds nothing.
    EXPECT_TRUE(EnumAttribute(&tracks, "Count").ListForEnum().empty());
    EXPECT_TRUE(EnumAttribute(&tracks, "Missing").ListForEnum().empty());
    EXPECT_TRUE(EnumAttribute(&tracks, "").ListForEnum().empty());
    EXPECT_TRUE(EnumAttribute(nullptr).ListForEnum().empty());

    EXPECT_EQ(EnumAttribute(std::vector<std::string>{"a", "b"}).ListForEnum(), (Entries{"a", "b"}));
    EXPECT_EQ(EnumAttribute(std::vector<int>{3, 1}).ListForEnum(), (Entries{"3", "1"}));
    // Numbers are listed as digits, but enum values are listed by their registered names.
    EXPECT_EQ(EnumAttribute(std::vector<Surface>{Surface::Ice}).ListForEnum(), (Entries{"Ice"}));
}

}  // namespace
}  // namespace modules::general
