#include "modules/platform/kv_notification_manager.h"

#include <gtest/gtest.h>

#include "modules/framework/utilities/singletons/scriptable_singleton.h"
#include "modules/platform/io/vessa_errors.h"
#include "tests/modules/platform/platform_fixture.h"

namespace modules::platform::legacy {
namespace {

using desktop::standins::NativeLibraryStandIn;

TEST(NotificationDataBuilderTest, BuildsACopyWithADailyRepeatAndNamesTheFirstMissingField) {
    NotificationDataBuilder builder;
    builder.SetKey("chest").SetId("7").SetTitle("Your chest is open");
    const NotificationData built = builder.Build();
    EXPECT_EQ(built.DaysRepeat, 1);
    EXPECT_FALSE(built.Description);
    builder.SetTitle("changed later");
    EXPECT_EQ(built.Title, "Your chest is open");

    const auto missing = [](NotificationDataBuilder incomplete) {
        try {
            incomplete.Build();
        } catch (const vessa::ArgumentNullError& error) {
            return error.parameterName();
        }
        return std::string("nothing");
    };
    EXPECT_EQ(missing(NotificationDataBuilder().SetTitle("t").SetId("1")), "Key");
    EXPECT_EQ(missing(NotificationDataBuilder().SetKey("k").SetTitle("t")), "Id");
    EXPECT_EQ(missing(NotificationDataBuilder().SetKey("k").SetId("1")), "Title");
}

class KvNotificationManagerTest : public PlatformTest {
protected:
    KvNotificationManagerTest() {
        engine::Types().Add<KvNotificationSettings>();
        general::ScriptableSingleton<KvNotificationSettings>::Reset();
        Device().Define(NativeLibraryStandIn::kLegacyNotificationClass,
                        KvNotificationManager::MethodScheduleLocalNotification, [this](const NativeArgs& args) {
                            sent = args;
                            return NativeValue{};
                        });
    }
    ~KvNotificationManagerTest() override { general::ScriptableSingleton<KvNotificationSettings>::Reset(); }
    NativeArgs sent;
};

TEST_F(KvNotificationManagerTest, ANotificationGoesOutWithTheKeptImagesAndColoursInTwelveArguments) {
    testsupport::ContentFolder content;
    content.Write("KvNotificationSettings.json", R"({"$type": "KvNotificationSettings",
        "notificationIconTexture": "Art/Notifications/small_icon", "titleColor": "#ff0000ff"})");
    engine::Resources resources(content.root());
    engine::Resources::SetCurrent(&resources);
    KvNotificationManager::Init();
    engine::Resources::SetCurrent(nullptr);

    KvNotificationManager::ScheduleLocalNotification("chest", "7", "Open me", "A chest waits",
                                                     general::DateTime(2026, 12, 30, 18, 5, 9), 2);
    ASSERT_EQ(sent.size(), 12u);
    EXPECT_EQ(std::get<std::string>(sent[0]), "chest");
    EXPECT_EQ(std::get<std::string>(sent[2]), "small_icon");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(sent[3]));                        // an unset image has no name
    EXPECT_EQ(std::get<std::int32_t>(sent[6]), static_cast<std::int32_t>(0xFFFF0000u));  // opaque red as ARGB
    EXPECT_EQ(std::get<std::int32_t>(sent[8]), static_cast<std::int32_t>(0xFF000000u));  // the default opaque black
    EXPECT_EQ(std::get<std::string>(sent[9]), "12/30/2026 18:05:09");
    EXPECT_EQ(std::get<std::int32_t>(sent[10]), 2);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(sent[11]));

    KvNotificationManager::ScheduleLocalNotification(NotificationDataBuilder()
                                                         .SetKey("chest")
                                                         .SetId("8")
                                                         .SetTitle("t")
                                                         .SetCustomViewFactoryClassName("Factory")
                                                         .Build());
    EXPECT_EQ(std::get<std::string>(sent[11]), "Factory");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(sent[9]));  // no fire date was set
    KvNotificationManager::CancelAllLocalNotification("chest");    // the stand-in logs it
}

}  // namespace
}  // namespace modules::platform::legacy
