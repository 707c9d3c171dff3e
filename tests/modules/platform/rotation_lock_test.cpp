/*
 * Checks that the screen's rotation switches follow the device's auto-rotate setting. The fixture
 * answers the setting from a plain flag, so a test changes the flag, tells the world that focus
 * changed and then reads the shared switches. The service is started by hand and has to complete
 * within that call.
 */
#include "modules/platform/rotation_lock.h"

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "tests/modules/platform/platform_fixture.h"

namespace modules::platform {
namespace {

using desktop::standins::NativeLibraryStandIn;

class RotationLockTest : public PlatformTest {
protected:
    RotationLockTest() {
        general::SingletonWorld::Set(&world);
        // The flag is read at each query and not when the answer is defined, so a test can change
        // it after the service has started.
        Device().Define(NativeLibraryStandIn::kSystemSettingsClass, "getInt",
                        [this](const NativeArgs&) { return NativeValue{std::int32_t{autoRotate ? 1 : 0}}; });
    }
    // The world and the switches are shared by the process, so both are put back before the next
    // test.
    ~RotationLockTest() override {
        general::SingletonWorld::Set(nullptr);
        ScreenAutorotation::Current() = {};
    }
    void Start() {
        general::ioc::ServiceContainer container;
        bool completed = false;
        service.InitializeService(container, [&] { completed = true; }, {});
        EXPECT_TRUE(completed);
    }

    engine::World world;
    AndroidAutoRotationLockService service;
    bool autoRotate = false;
};

TEST_F(RotationLockTest, WithAutoRotateOffTheScreenStaysAndTurningItOnGivesBackTheSwitches) {
    Start();
    ASSERT_NE(world.Find(AndroidAutoRotationLock::ObjectName), nullptr);
    EXPECT_EQ(ScreenAutorotation::Current().switchesOn(), 0);

    autoRotate = true;
    world.BroadcastFocusChanged(true);
    EXPECT_TRUE(ScreenAutorotation::Current().autorotateToLandscapeLeft);
    EXPECT_TRUE(ScreenAutorotation::Current().autorotateToLandscapeRight);
    EXPECT_FALSE(ScreenAutorotation::Current().autorotateToPortrait);

    autoRotate = false;
    // Losing focus applies nothing: both switches stay on although the setting is now off, until
    // focus returns.
    world.BroadcastFocusChanged(false);
    EXPECT_EQ(ScreenAutorotation::Current().switchesOn(), 2);
    world.BroadcastFocusChanged(true);
    EXPECT_EQ(ScreenAutorotation::Current().switchesOn(), 0);
}

TEST_F(RotationLockTest, AFixedOrientationNeedsNoLock) {
    // With one of the two landscape switches off, a single orientation is left, so no lock object
    // is made and the count stays at 1.
    ScreenAutorotation::Current().autorotateToLandscapeRight = false;
    Start();
    EXPECT_EQ(world.Find(AndroidAutoRotationLock::ObjectName), nullptr);
    EXPECT_EQ(ScreenAutorotation::Current().switchesOn(), 1);
}

}  // namespace
}  // namespace modules::platform
