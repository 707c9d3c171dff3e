#include "modules/platform/interop/callback_wrappers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/types/type_registry.h"
#include "modules/platform/interop/android_callback_wrappers.h"

// A native library's reporting functions, as C code sees them: a plain function and its user-data word.
extern "C" {
static void ReportDone(void* word, void (*callback)(void*, bool), bool done) { callback(word, done); }
static void ReportText(void* word, void (*callback)(void*, const char*), const char* text) { callback(word, text); }
}

namespace modules::vessa::interop {
namespace {

struct Score {
    std::int32_t points = 0;
    std::string player;
    static void Describe(engine::TypeBuilder<Score>& type) {
        type.Name("Score").Field("points", &Score::points).Field("player", &Score::player);
    }
};

TEST(CallbackWrappersTest, ATransientWrapperServesOneCallAndAKeptOneServesUntilDisposed) {
    int calls = 0;
    const auto once = pinvoke::BooleanCallbackWrapper::Make([&](bool done) { calls += done ? 1 : 100; });
    const pinvoke::BooleanCallback pair = once->GetCallback();
    ReportDone(pair.ptr, pair.callback, true);
    ReportDone(pair.ptr, pair.callback, true);
    EXPECT_EQ(calls, 1);

    const auto kept = pinvoke::Int32CallbackWrapper::Make([&](std::int32_t value) { calls += value; },
                                                          pinvoke::CallbackWrapperOptions::None);
    const auto keptPair = kept->GetCallback();
    keptPair.callback(keptPair.ptr, 10);
    keptPair.callback(keptPair.ptr, 10);
    EXPECT_EQ(calls, 21);
    kept->Dispose();
    keptPair.callback(keptPair.ptr, 10);
    EXPECT_EQ(calls, 21);

    const auto forStatic = pinvoke::BooleanCallback::ForStaticMethod(&pinvoke::BooleanCallbackWrapperBase::Invoke);
    EXPECT_EQ(forStatic.ptr, nullptr);
    ReportDone(forStatic.ptr, forStatic.callback, true);  // a zero word names no wrapper
    EXPECT_EQ(calls, 21);
    EXPECT_THROW(pinvoke::BooleanCallbackWrapperBase::GetCallback(nullptr), ArgumentNullError);
}

TEST(CallbackWrappersTest, TheFunctionRunsOnTheThreadTheNativeSideCallsOn) {
    std::thread::id ranOn;
    const auto wrapper = pinvoke::VoidCallbackWrapper::Make([&] { ranOn = std::this_thread::get_id(); });
    const auto pair = wrapper->GetCallback();
    std::thread native([pair] { pair.callback(pair.ptr); });
    const auto nativeId = native.get_id();
    native.join();
    EXPECT_EQ(ranOn, nativeId);
}

TEST(CallbackWrappersTest, AJsonTextIsDeliveredAsItsObjectAndOneThatDoesNotFitCallsNothing) {
    engine::Types().Add<Score>();
    std::vector<std::shared_ptr<Score>> delivered;
    const auto make = [&] {
        return std::make_shared<pinvoke::JsonCallbackWrapper<Score>>(
            [&](std::shared_ptr<Score> score) { delivered.push_back(std::move(score)); });
    };
    auto pair = make()->GetCallback();
    ReportText(pair.ptr, pair.callback, R"({"points": 1200, "player": "Ada"})");
    pair = make()->GetCallback();
    ReportText(pair.ptr, pair.callback, "null");
    pair = make()->GetCallback();
    EXPECT_ANY_THROW(ReportText(pair.ptr, pair.callback, R"({"points": "many"})"));

    ASSERT_EQ(delivered.size(), 2u);
    ASSERT_NE(delivered[0], nullptr);
    EXPECT_EQ(delivered[0]->points, 1200);
    EXPECT_EQ(delivered[0]->player, "Ada");
    EXPECT_EQ(delivered[1], nullptr);
}

TEST(AndroidCallbackWrappersTest, TheDeviceCallsOnCompleteThroughTheProxyUntilTheWrapperIsGone) {
    engine::Types().Add<Score>();
    std::vector<std::string> heard;
    auto texts = std::make_shared<androidjni::StringCallbackWrapper>([&](std::string text) { heard.push_back(text); });
    EXPECT_EQ(texts->interfaceName(), "org.vessa.foundation.callbacks.EngineStringCallback");
    const platform::NativeProxy proxy = texts->proxy();
    EXPECT_EQ(proxy->interfaceName(), "org.vessa.foundation.callbacks.EngineStringCallback");
    proxy->OnCallback(std::string("saved"));
    texts.reset();
    proxy->OnCallback(std::string("too late"));
    EXPECT_THAT(heard, testing::ElementsAre("saved"));

    std::shared_ptr<Score> score;
    auto json = std::make_shared<androidjni::JsonCallbackWrapper<Score>>([&](std::shared_ptr<Score> s) { score = s; });
    EXPECT_EQ(json->interfaceName(), "org.vessa.foundation.callbacks.EngineJsonCallback");
    json->proxy()->OnCallback(std::string(R"({"points": 3})"));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->points, 3);

    bool done = false;
    auto other =
        std::make_shared<androidjni::BooleanCallbackWrapper>("org.example.OtherCallback", [&](bool d) { done = d; });
    EXPECT_EQ(other->proxy()->interfaceName(), "org.example.OtherCallback");
    other->proxy()->OnCallback(true);
    EXPECT_TRUE(done);

    // A void wrapper of the application's own, made without naming its interface.
    class Finished final : public androidjni::VoidCallbackWrapperBase {
    public:
        void onComplete() override { ++calls; }
        int calls = 0;
    };
    const auto finished = std::make_shared<Finished>();
    EXPECT_EQ(finished->proxy()->interfaceName(), "org.vessa.foundation.callbacks.EngineVoidCallback");
    finished->proxy()->OnCallback();
    EXPECT_EQ(finished->calls, 1);
}

}  // namespace
}  // namespace modules::vessa::interop
