#include "modules/framework/ioc/reflection_helper.h"

#include <gtest/gtest.h>

#include "engine/types/type_registry.h"

namespace modules::general::reflection {
namespace {

struct StoreComponent {
    std::string lastReceipt = "none";
    int pending = 2;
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
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, &store, "missing"), std::nullopt);
    ReflectionHelper::SetFieldValue(type, &store, "missing", 1);
    EXPECT_EQ(ReflectionHelper::GetFieldInfo(nullptr, "pending"), nullptr);
    EXPECT_THROW(ReflectionHelper::GetFieldValue<int>(type, &store, "lastReceipt"), CastError);

    const auto pendingOf = ReflectionHelper::CreateDelegateToMethod<int(const StoreComponent&)>(type, "PendingOf", true);
    EXPECT_EQ(pendingOf(store), 5);
    EXPECT_FALSE(ReflectionHelper::CreateDelegateToMethod<int(const StoreComponent&)>(type, "Restore", false));
    EXPECT_THROW(ReflectionHelper::CreateDelegateToMethod<void()>(type, "PendingOf", true), CastError);
}

}  // namespace
}  // namespace modules::general::reflection
