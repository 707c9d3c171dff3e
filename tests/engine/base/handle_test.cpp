/*
 * Checks that handles and owners notice the death of the Trackable object they are bound to. The
 * tests end an object's life with optional::reset, so the storage stays where it was and the
 * address alone could not reveal the death.
 */
#include "engine/base/handle.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

struct Thing : Trackable {
    // The virtual destructor makes the type polymorphic, so its real type can be told at run time.
    virtual ~Thing() = default;
    int value = 7;
};
struct SpecialThing : Thing {};

TEST(Handle, EmptiesWhenItsObjectIsDestroyed) {
    std::optional<Thing> thing(std::in_place);
    Handle<Thing> handle(&*thing);
    EXPECT_TRUE(handle);
    EXPECT_EQ(handle->value, 7);

    thing.reset();
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_THROW((void)handle->value, EmptyReferenceError);
    EXPECT_EQ(handle, nullptr);
}

TEST(Handle, CopyOfAnObjectHasALifeOfItsOwn) {
    std::optional<Thing> original(std::in_place);
    // The copy must not share the original's tracking, or destroying the original would empty
    // handles to the copy.
    Thing copy = *original;
    Handle<Thing> toCopy(&copy);
    original.reset();
    EXPECT_TRUE(toCopy);
}

TEST(Handle, ConvertsToBaseAndBackToTheDerivedTypeOnlyWhenItIsOne) {
    SpecialThing special;
    Thing plain;
    Handle<Thing> base = Handle<SpecialThing>(&special);
    EXPECT_EQ(base.As<SpecialThing>().get(), &special);
    EXPECT_FALSE(Handle<Thing>(&plain).As<SpecialThing>());
}

TEST(Owner, DefaultOwnerNeverDiesAndABoundOneDiesWithItsObject) {
    EXPECT_TRUE(Owner().alive());
    std::optional<Thing> thing(std::in_place);
    Owner owner(*thing);
    EXPECT_TRUE(owner.alive());
    thing.reset();
    EXPECT_FALSE(owner.alive());
}

}  // namespace
}  // namespace engine
