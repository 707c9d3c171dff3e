#include "modules/platform/advertising_identifier_service.h"

#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/ioc/service_container.h"
#include "tests/modules/platform/platform_fixture.h"

namespace modules::platform {
namespace {

using desktop::standins::NativeLibraryStandIn;

class AdvertisingIdentifierTest : public PlatformTest {
protected:
    AdvertisingIdentifierTest() {
        Device().Define(NativeLibraryStandIn::kUtilitiesClass, "UtilitiesGetGooglePlayAdvertisingId",
                        [this](const NativeArgs&) { return NativeValue{answers.at(asked++)}; });
    }
    std::vector<std::string> answers = {"", "38400000-8cf0-11bd-b23e-10b96e40000d", "fresh"};
    std::size_t asked = 0;
    AdvertisingIdentifierService service;
};

TEST_F(AdvertisingIdentifierTest, TheIdentifierIsAskedOnceAndKeptUntilAResetButAnEmptyAnswerIsAskedAgain) {
    general::ioc::ServiceContainer container;
    bool completed = false;
    service.InitializeService(container, [&] { completed = true; }, {});
    EXPECT_TRUE(completed);
    EXPECT_EQ(asked, 1u);
    EXPECT_EQ(service.advertisingIdentifier(), "");

    std::string heard;
    service.GetAdvertisingIdentifier([&](const std::string& id) { heard = id; }, false);
    EXPECT_EQ(heard, "38400000-8cf0-11bd-b23e-10b96e40000d");
    service.GetAdvertisingIdentifier(nullptr, false);
    EXPECT_EQ(asked, 2u);

    auto fresh = service.GetAdvertisingIdentifierAsync(10, true);
    ASSERT_TRUE(fresh.succeeded());
    EXPECT_EQ(fresh.Get(), "fresh");
    EXPECT_EQ(asked, 3u);
}

TEST(SplashSizeTest, EachModeSizesTheImageAgainstTheScreenAsItShowsIt) {
    struct Case {
        int mode;
        float width, height;
    };
    for (const Case& one : {Case{0, 512, 512}, Case{1, 1080, 1080}, Case{2, 1920, 1920}}) {
        const auto size = SplashHelperUtility::CalculateSplashSize(one.mode, 512, 512, 1080, 1920);
        EXPECT_FLOAT_EQ(size.x, one.width) << one.mode;
        EXPECT_FLOAT_EQ(size.y, one.height) << one.mode;
    }
    // Shrunk only: an image larger than the screen is fitted.
    EXPECT_FLOAT_EQ(SplashHelperUtility::CalculateSplashSize(0, 2160, 1080, 1080, 1920).x, 1080);
    EXPECT_THROW(SplashHelperUtility::CalculateSplashSize(3, 512, 512, 1080, 1920), general::NotSupportedError);

    EXPECT_EQ(PlatformSplash("a", "Phone", 1080, 1920, 0, PlatformSplashOrientation::Portrait).ToString(),
              "Phone (1080x1920, Portrait)");
    EXPECT_EQ(PlatformSplash("a", "Phone", 0, PlatformSplashOrientation::Landscape).ToString(), "Phone (Landscape)");
    EXPECT_EQ(PlatformSplash("a", "Phone", 0, PlatformSplashOrientation::Universal).ToString(), "Phone ");
}

}  // namespace
}  // namespace modules::platform
