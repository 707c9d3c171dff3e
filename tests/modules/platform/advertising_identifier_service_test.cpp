#include "modules/platform/advertising_identifier_service.h"

#include <filesystem>

#include "engine/render/pixel_image.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/utilities/path_utils.h"
#include "tests/modules/platform/platform_fixture.h"
#include "tests/support/temporary_folder.h"

namespace modules::platform {
namespace {

using desktop::standins::NativeLibraryStandIn;

class AdvertisingIdentifierTest : public PlatformTest {
protected:
    AdvertisingIdentifierTest() {
        // The lambda hands out the answers in turn. Since at() throws beyond the third, a service
        // that asks too often fails loudly instead of getting a repeated answer.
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
    // Start-up uses the first, empty answer and still reports completion, so having no identifier
    // does not block it.
    service.InitializeService(container, [&] { completed = true; }, {});
    EXPECT_TRUE(completed);
    EXPECT_EQ(asked, 1u);
    EXPECT_EQ(service.advertisingIdentifier(), "");

    std::string heard;
    // The empty answer was not kept, so this call asks again and hears the second one.
    service.GetAdvertisingIdentifier([&](const std::string& id) { heard = id; }, false);
    EXPECT_EQ(heard, "38400000-8cf0-11bd-b23e-10b96e40000d");
    // A null callback is accepted, and the count stays at 2 because the kept identifier serves the
    // request.
    service.GetAdvertisingIdentifier(nullptr, false);
    EXPECT_EQ(asked, 2u);

    // Passing true discards the kept identifier and asks a third time. The task is already
    // finished when it is returned, so Get needs no waiting.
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
    // For a 512x512 image on a 1080x1920 screen the ratios are 2.109 and 3.75. Mode 0 leaves an
    // image that fits as it is, mode 1 takes the smaller ratio and gives 1080, and mode 2 takes
    // the larger and gives 1920, covering the screen.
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
    // With neither a size nor a fixed orientation no brackets are written, but the space after the
    // name remains.
    EXPECT_EQ(PlatformSplash("a", "Phone", 0, PlatformSplashOrientation::Universal).ToString(), "Phone ");
}

// The splash image where a package keeps it, beside its streaming assets, and the device's splash mode.
class SplashHelperAndroidTest : public PlatformTest {
protected:
    SplashHelperAndroidTest() : dataRootBefore_(general::PathUtils::GetDataRoot()) {
        // The data root is shared by the whole process, so the destructor puts the old one back.
        // Otherwise later tests would look inside a temporary folder that is gone.
        general::PathUtils::SetDataRoot(package.path() / "assets");
        Device().Define(NativeLibraryStandIn::kUtilitiesClass, "UtilitiesGetMetaDataInt",
                        [this](const NativeArgs& args) {
                            // The key is recorded and the mode read at call time, so a test may
                            // change splashMode after construction.
                            askedKey = std::get<std::string>(args.at(0));
                            return NativeValue{splashMode};
                        });
    }
    ~SplashHelperAndroidTest() override { general::PathUtils::SetDataRoot(dataRootBefore_); }

    void WriteSplash(int width, int height) {
        std::filesystem::create_directories(package.path() / "res" / "drawable");
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(
            engine::SavePng(engine::PixelImage(width, height),
                            (package.path() / "res" / "drawable" / SplashHelperAndroid::SplashFileName).string()));
    }

    testsupport::TemporaryFolder package;
    std::int32_t splashMode = 1;
    std::string askedKey;

private:
    std::string dataRootBefore_;
};

TEST_F(SplashHelperAndroidTest, TheSplashImageIsReadAndSizedByTheManifestsMode) {
    WriteSplash(512, 256);
    SplashHelperAndroid splash({1080, 1920});
    const auto image = splash.LoadSplash();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 512);
    EXPECT_EQ(askedKey, SplashHelperAndroid::SplashMetaDataKey);
    // Mode 1 scales 512x256 by the smaller of 1080/512 and 1920/256, about 2.109, which gives
    // 1080x540.
    EXPECT_FLOAT_EQ(splash.SplashSize().x, 1080) << "fitted inside the screen";
    EXPECT_FLOAT_EQ(splash.SplashSize().y, 540);
}

TEST_F(SplashHelperAndroidTest, WithoutASplashImageThereIsNoneAndNoSize) {
    SplashHelper splash({1080, 1920});
    EXPECT_EQ(splash.LoadSplash(), nullptr);
    EXPECT_EQ(splash.SplashSize(), engine::Vec2(0, 0));
    EXPECT_TRUE(askedKey.empty()) << "the mode is read only for an image";
}

}  // namespace
}  // namespace modules::platform
