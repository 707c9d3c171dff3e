/*
 * Reads, writes and calls members of a component by their names as text, through the type
 * descriptions in the engine's registry. A type is added to the registry first, then looked up
 * with TypeOf, and that type goes to ReflectionHelper together with a pointer to the object.
 * Fields and operations come from a type's Describe, while properties are registered separately as
 * a getter with an optional setter. A name that is not found gives an empty result, but a value of
 * the wrong type raises CastError.
 */
#include "modules/framework/ioc/reflection_helper.h"

#include <gtest/gtest.h>

#include "engine/types/type_registry.h"

namespace modules::general::reflection {
namespace {

struct StoreComponent {
    std::string lastReceipt = "none";
    int pending = 2;
    // The texts given here are the names that lookups must use.
    static void Describe(engine::TypeBuilder<StoreComponent>& type) {
        type.Name("Tests.StoreComponent");
        type.Field("lastReceipt", &StoreComponent::lastReceipt);
        type.Field("pending", &StoreComponent::pending);
        type.Operation("PendingOf", [](const StoreComponent& store) { return store.pending; });
    }
};

TEST(ReflectionHelper, ReadsAndWritesDescribedFieldsByName) {
    engine::Types().Add<StoreComponent>();
    const auto type = ioc::TypeOf<StoreComponent>();
    StoreComponent store;
    EXPECT_EQ(ReflectionHelper::GetFieldValue<std::string>(type, &store, "lastReceipt"), "none");
    ReflectionHelper::SetFieldValue(type, &store, "pending", 5);
    EXPECT_EQ(store.pending, 5);
    // An unknown name gives an empty optional, so a caller can tell it from a field that holds
    // zero. Writing to one is silently skipped.
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, &store, "missing"), std::nullopt);
    ReflectionHelper::SetFieldValue(type, &store, "missing", 1);
    EXPECT_EQ(ReflectionHelper::GetFieldInfo(nullptr, "pending"), nullptr);
    // The field exists but holds a string, so asking for an int is an error and not an empty
    // result.
    EXPECT_THROW(ReflectionHelper::GetFieldValue<int>(type, &store, "lastReceipt"), CastError);

    // An operation becomes a plain function that takes the object as its argument, so it returns
    // the 5 written above.
    const auto pendingOf =
        ReflectionHelper::CreateDelegateToMethod<int(const StoreComponent&)>(type, "PendingOf", true);
    EXPECT_EQ(pendingOf(store), 5);
    // With false as the last argument, an unknown name gives an empty function, which must be
    // tested before it is called.
    EXPECT_FALSE(ReflectionHelper::CreateDelegateToMethod<int(const StoreComponent&)>(type, "Restore", false));
    // The name is right but the signature is not, and that raises an error.
    EXPECT_THROW(ReflectionHelper::CreateDelegateToMethod<void()>(type, "PendingOf", true), CastError);
}

// A store component whose properties another module reads by name; the second base puts the component away from
// the start of the derived object, so that reaching it needs the cast through the description.
struct StoreState {
    int receipts = 1;
    int receiptCount() const { return receipts; }
    void SetReceiptCount(int count) { receipts = count; }
    bool isSandbox() const { return true; }
    static void Describe(engine::TypeBuilder<StoreState>& type) { type.Name("Tests.StoreState"); }
};
struct Tagged {
    virtual ~Tagged() = default;
    std::string tag = "tag";
    static void Describe(engine::TypeBuilder<Tagged>& type) { type.Name("Tests.Tagged"); }
};
struct SandboxStore : Tagged, StoreState {
    static void Describe(engine::TypeBuilder<SandboxStore>& type) {
        // Both bases are named so that a lookup on the derived type can find what belongs to
        // StoreState and adjust the pointer on the way.
        type.Name("Tests.SandboxStore").Base<Tagged>().Base<StoreState>();
    }
};

TEST(ReflectionHelper, ReadsAndWritesRegisteredPropertiesByName) {
    engine::Types().Add<StoreState>();
    engine::Types().Add<Tagged>();
    engine::Types().Add<SandboxStore>();
    // Registered for StoreState, yet read below through SandboxStore, so the lookup has to follow
    // the described bases.
    ReflectionHelper::DescribeProperty("ReceiptCount", &StoreState::receiptCount, &StoreState::SetReceiptCount);
    // No setter is given, which makes the property read-only.
    ReflectionHelper::DescribeProperty("IsSandbox", &StoreState::isSandbox);
    const auto type = ioc::TypeOf<SandboxStore>();
    SandboxStore store;

    ASSERT_NE(ReflectionHelper::GetPropertyInfo(type, "ReceiptCount"), nullptr);
    EXPECT_EQ(ReflectionHelper::GetPropertyInfo(type, "Missing"), nullptr);
    // Tagged is merely the other base of SandboxStore, and properties do not leak sideways to it.
    EXPECT_EQ(ReflectionHelper::GetPropertyInfo(ioc::TypeOf<Tagged>(), "ReceiptCount"), nullptr);
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<int>(type, &store, "ReceiptCount"), 1);
    ReflectionHelper::SetPropertyValue(type, &store, "ReceiptCount", 4);
    EXPECT_EQ(store.receipts, 4);
    ReflectionHelper::SetPropertyValue(type, &store, "IsSandbox", false);  // read-only: nothing happens
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<bool>(type, &store, "IsSandbox"), true);
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<int>(type, &store, "Missing"), std::nullopt);
    EXPECT_THROW(ReflectionHelper::GetPropertyValue<std::string>(type, &store, "ReceiptCount"), CastError);

    // Both functions are bound to this store, so it must outlive them. They work on the live
    // object: after setCount(9) the getter gives 9 and not the earlier 4.
    const auto count = ReflectionHelper::CreateDelegateToPropertyGet<int>(type, &store, "ReceiptCount", true);
    const auto setCount = ReflectionHelper::CreateDelegateToPropertySet<int>(type, &store, "ReceiptCount", true);
    setCount(9);
    EXPECT_EQ(count(), 9);
    // A read-only property has no setter to bind, so the result is an empty function.
    EXPECT_FALSE(ReflectionHelper::CreateDelegateToPropertySet<bool>(type, &store, "IsSandbox", false));
    // The type must match exactly: an int property is not converted to float.
    EXPECT_THROW(ReflectionHelper::CreateDelegateToPropertyGet<float>(type, &store, "ReceiptCount", true), CastError);
}

}  // namespace
}  // namespace modules::general::reflection
