// Native callbacks that arrive on the device's own threads.
#include <thread>

#include "modules/platform/application_state.h"
#include "modules/platform/kv_android_java_callback.h"
#include "tests/modules/platform/platform_fixture.h"

namespace modules::platform {
namespace {

using NativeThreadsTest = PlatformTest;

// The text "ab" has two characters and the number is 3, so a single run of the callback leaves 6
// in sum, and a second run would leave 12.
TEST_F(NativeThreadsTest, AProxyWithoutDelayRunsOnTheThreadThatCallsItBeforeTheCallReturns) {
    std::thread::id ranOn;
    int sum = 0;
    auto proxy =
        KvAndroidJavaCallback::ProxyCallback(std::function<void(std::string, int)>([&](std::string text, int n) {
                                                 ranOn = std::this_thread::get_id();
                                                 sum += n * static_cast<int>(text.size());
                                             }),
                                             -1);
    std::thread::id nativeId;
    int seenBeforeReturn = 0;
    std::thread native([&] {
        nativeId = std::this_thread::get_id();
        proxy->OnCallback(std::string("ab"), std::int32_t{3});
        // Copied on the native thread straight after the call, so a callback queued for a later
        // frame would leave 0 here.
        seenBeforeReturn = sum;
    });
    // The join orders the native thread's writes before the reads below, which is why these plain
    // variables need no lock.
    native.join();
    EXPECT_EQ(seenBeforeReturn, 6);
    EXPECT_EQ(ranOn, nativeId);
}

TEST_F(NativeThreadsTest, HidingIsHeardOnTheNativeThreadAndShowingOnTheMainThread) {
    // The relay is called from two threads, so each access to the list takes this lock.
    std::mutex lock;
    std::vector<std::pair<bool, bool>> heard;  // entered the background, on the main thread
    const auto mainThread = std::this_thread::get_id();
    auto relay = KvApplicationStateRegister::OnApplicationEnteredBackground([&](bool entered) {
        std::lock_guard guard(lock);
        heard.emplace_back(entered, std::this_thread::get_id() == mainThread);
    });
    std::thread native([] {
        Device().SetVisible(false);
        Device().SetVisible(true);
    });
    native.join();
    // The return to the foreground waits for this frame; without it the list would end at {true,
    // false}.
    SchedulerFrame();
    std::lock_guard guard(lock);
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
}

}  // namespace
}  // namespace modules::platform
