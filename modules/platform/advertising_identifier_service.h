#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/math/math.h"
#include "modules/framework/abstraction/android_target.h"
#include "modules/platform/module_service.h"
#include "modules/platform/platform_contracts.h"

namespace engine {
struct PixelImage;
}

namespace modules::platform {

// Which store the build is for; where the modules differ from one store to another, they ask this.
class PlatformInfo {
public:
    static general::abstraction::AndroidTarget AndroidTarget();
};

// The device's advertising identifier, asked for first of all the module services and kept; the store module reads
// it. The engine of this build offers no identifier request of its own, so the native utilities answer for the store
// the build targets.
class AdvertisingIdentifierService final : public IAdvertisingIdentifier,
                                           public general::initialization_queue::IInitializableService {
public:
    static constexpr std::string_view DefaultAdvertisingId = "00000000-0000-0000-0000-000000000000";
    static constexpr std::string_view GetGooglePlayAdvertisingIdMethodName = "UtilitiesGetGooglePlayAdvertisingId";
    static constexpr std::string_view GetAmazonAdvertisingIdMethodName = "UtilitiesGetAmazonAdvertisingId";

    void GetAdvertisingIdentifier(std::function<void(const std::string&)> callback, bool shouldResetCachedId) override;
    engine::Task<std::string> GetAdvertisingIdentifierAsync(int delay, bool shouldResetCachedId) override;
    void Initialize() override {}
    void InitializeService(general::ioc::IServiceContainer& container, std::function<void()> onComplete,
                           InitializationErrorCallback onError) override;

    std::string advertisingIdentifier() const;

    static void Describe(engine::TypeBuilder<AdvertisingIdentifierService>& type);

private:
    std::string AskTheDevice() const;

    mutable std::mutex lock_;
    std::string advertisingIdentifier_;
};

enum class PlatformSplashOrientation { Universal = 0, Portrait = 1, Landscape = 2 };

// One splash image slot of a platform: what it is for and the size and orientation it wants (0 = any).
struct PlatformSplash {
    PlatformSplash(std::string serializedPropertyName, std::string description, int width, int height, int targetDevice,
                   PlatformSplashOrientation orientation);
    PlatformSplash(std::string serializedPropertyName, std::string description, int targetDevice,
                   PlatformSplashOrientation orientation);

    bool HasFixedSize() const { return Width >= 1 && Height > 0; }
    // "Phone (1080x1920, Portrait)", "Phone (Landscape)", or the description and a blank.
    std::string ToString() const;

    std::string SerializedPropertyName;
    std::string Description;
    int Width = 0;
    int Height = 0;
    PlatformSplashOrientation Orientation = PlatformSplashOrientation::Universal;
    int TargetDevice = 0;
    std::string Texture;  // the image's address
};

// The device's static splash image, read back so that a first screen can continue it seamlessly, and the size at
// which the splash screen showed it.
class ISplashHelper {
public:
    virtual ~ISplashHelper() = default;
    virtual engine::Vec2 SplashSize() const = 0;
    // None when there is no splash image to read.
    virtual std::shared_ptr<engine::PixelImage> LoadSplash() = 0;
    virtual void UnloadSplash(const std::shared_ptr<engine::PixelImage>& image) = 0;
};

// For a platform without a static splash image: every member fails as not implemented.
class SplashHelperDummy final : public ISplashHelper {
public:
    engine::Vec2 SplashSize() const override;
    std::shared_ptr<engine::PixelImage> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<engine::PixelImage>& image) override;
};

// The device's static splash image, read back from the application's package, and the size at which the splash
// screen showed it on a screen of the given size in pixels, by the splash mode in the application's manifest.
class SplashHelperAndroid final : public ISplashHelper {
public:
    static constexpr std::string_view GetMetaDataMethodName = "UtilitiesGetMetaDataInt";
    // The manifest's entry for how the splash screen fits the image to the screen.
    static constexpr std::string_view SplashMetaDataKey = "engine.splash_mode";
    // The static splash image among the package's drawable resources.
    static constexpr std::string_view SplashFileName = "splash_image.png";

    explicit SplashHelperAndroid(engine::Vec2 screenSize) : screenSize_(screenSize) {}

    // Zero until a splash image is loaded.
    engine::Vec2 SplashSize() const override { return splashSize_; }
    // None when the package holds no splash image that can be read.
    std::shared_ptr<engine::PixelImage> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<engine::PixelImage>&) override {}

private:
    engine::Vec2 screenSize_;
    engine::Vec2 splashSize_{0, 0};
};

// The splash helper of the running platform, made on first use for a screen of the given size in pixels. The
// desktop has no static splash image before the game draws its own loading screen, so it finds none.
class SplashHelper final : public ISplashHelper {
public:
    explicit SplashHelper(engine::Vec2 screenSize) : screenSize_(screenSize) {}

    engine::Vec2 SplashSize() const override;
    std::shared_ptr<engine::PixelImage> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<engine::PixelImage>& image) override;

private:
    ISplashHelper& Implementor() const;
    engine::Vec2 screenSize_;
    mutable std::unique_ptr<ISplashHelper> splashHelperImplementor_;
};

// The size at which the device's splash screen shows an image of that size, by its splash mode: 0 centred and only
// shrunk, 1 fitted inside, 2 filling the screen. Another mode is an error.
class SplashHelperUtility {
public:
    static engine::Vec2 CalculateSplashSize(int splashMode, float textureWidth, float textureHeight, float screenWidth,
                                            float screenHeight);
};

}  // namespace modules::platform
