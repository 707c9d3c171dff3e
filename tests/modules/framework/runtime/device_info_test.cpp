/*
 * Checks that an installation's device id is derived once, as a salted SHA-1 of the lowercased
 * device identifier, and is afterwards read back from the settings store. The id lives in two
 * places, the store and a copy that DeviceInfo remembers, and the test clears one or both of them
 * to show which one answers a request.
 */
#include "modules/framework/runtime/device_info.h"

#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/hash_utilities.h"

namespace modules::general {
namespace {

class DeviceInfoTest : public testing::Test {
protected:
    void SetUp() override {
        CustomPlayerPrefs::UseStore(&store_);
        DeviceInfo::ForgetKnownId();
    }
    void TearDown() override { CustomPlayerPrefs::UseStore(nullptr); }

    engine::storage::SettingsStore store_;
};

TEST_F(DeviceInfoTest, MakesTheIdOnceAndKeepsIt) {
    DeviceInfo::SetDeviceUniqueIdentifier("ABCDEF-1234");
    std::string first, second;
    DeviceInfo::RequestDeviceId([&](const std::string& id) { first = id; });
    EXPECT_EQ(first, HashUtilities::Sha1Hash("abcdef-1234", DeviceInfo::DeviceIdHashSalt()));
    EXPECT_EQ(first.size(), 40u);
    EXPECT_EQ(store_.GetString("deviceIdKey"), first);

    // A later change of the device's identifier does not change the installation's id.
    DeviceInfo::SetDeviceUniqueIdentifier("other");
    // With the remembered copy gone, only the stored id can still give the first value; hashing
    // "other" would give a different one.
    DeviceInfo::ForgetKnownId();
    DeviceInfo::RequestDeviceId([&](const std::string& id) { second = id; });
    EXPECT_EQ(second, first);
    auto task = DeviceInfo::RequestDeviceIdAsync(10);
    ASSERT_TRUE(task.done());
    EXPECT_EQ(task.Get(), first);
    DeviceInfo::RequestDeviceId(nullptr);

    // An identifier differing only in case gives the same id.
    store_.DeleteAll();
    // Both places have to be cleared, or the request would return the old id without hashing the
    // new identifier.
    DeviceInfo::ForgetKnownId();
    DeviceInfo::SetDeviceUniqueIdentifier("abcdef-1234");
    DeviceInfo::RequestDeviceId([&](const std::string& id) { second = id; });
    EXPECT_EQ(second, first);
    EXPECT_EQ(DeviceInfo::DeviceIdHashSalt().size(), 32u);
}

}  // namespace
}  // namespace modules::general
