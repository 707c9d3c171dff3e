/*
 * Fetches the advertising identifier through native utilities or a store service and caches it,
 * and reads the static splash image back with the size it had on screen. A request takes the
 * cached identifier under a lock, asks the device only when that is empty, stores the answer and
 * then calls back. The splash side works in order: LoadSplash finds and decodes the image, reads
 * the splash mode and computes the size that SplashSize reports afterwards. SplashHelper forwards
 * to one lazily made Android helper, so both calls see the same state.
 */
#include "modules/platform/advertising_identifier_service.h"

#include <algorithm>
#include <filesystem>

#include "engine/render/pixel_image.h"
#include "engine/types/type_builder.h"
#include "modules/framework/abstraction/contracts_platform.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/utilities/path_utils.h"
#include "modules/platform/kv_android_java_singletone.h"

namespace modules::platform {
namespace {

// The tag of the device's utilities class.
struct Utilities {};
using NativeUtilities = KvAndroidJavaSingletone<Utilities>;

const char* OrientationName(PlatformSplashOrientation orientation) {
    switch (orientation) {
        case PlatformSplashOrientation::Portrait: return "Portrait";
        case PlatformSplashOrientation::Landscape: return "Landscape";
        case PlatformSplashOrientation::Universal: break;
    }
    // Reached for Universal and for a value outside the enumeration.
    return "Universal";
}

}  // namespace

void IAdvertisingIdentifier::Describe(engine::TypeBuilder<IAdvertisingIdentifier>& type) {
    type.Name("Modules.General.Abstraction.IAdvertisingIdentifier");
}

// The desktop build stands in for the build for the main store.
general::abstraction::AndroidTarget PlatformInfo::AndroidTarget() {
    return general::abstraction::AndroidTarget::GooglePlay;
}

// Returns a copy made under the lock, since another thread may replace the string at once. It does
// not ask the device, so it is empty until a request has stored an answer.
std::string AdvertisingIdentifierService::advertisingIdentifier() const {
    std::lock_guard guard(lock_);
    return advertisingIdentifier_;
}

std::string AdvertisingIdentifierService::AskTheDevice() const {
    using general::abstraction::AndroidTarget;
    switch (PlatformInfo::AndroidTarget()) {
        case AndroidTarget::Amazon:
            return NativeUtilities::CallStatic<std::string>(std::string(GetAmazonAdvertisingIdMethodName));
        case AndroidTarget::GooglePlay:
            return NativeUtilities::CallStatic<std::string>(std::string(GetGooglePlayAdvertisingIdMethodName));
        case AndroidTarget::Huawei: {
            auto huawei = general::Services::GetService<general::abstraction::IHuaweiServices>();
            // A missing service and an empty answer both end in the default identifier here,
            // whereas the two native calls above pass their answer on as it is, even when empty.
            std::string identifier = huawei ? huawei->GetAdvertisingIdentifier() : std::string();
            return identifier.empty() ? std::string(DefaultAdvertisingId) : identifier;
        }
        default: break;
    }
    return std::string(DefaultAdvertisingId);
}

void AdvertisingIdentifierService::GetAdvertisingIdentifier(std::function<void(const std::string&)> callback,
                                                            bool shouldResetCachedId) {
    std::string cached;
    {
        // The lock covers only the reset and the copy. The device is asked without it, so a slow
        // native call does not hold up readers of the cached value; two calls that both find the
        // cache empty each ask, and the later store stays.
        std::lock_guard guard(lock_);
        if (shouldResetCachedId) advertisingIdentifier_.clear();
        cached = advertisingIdentifier_;
    }
    if (cached.empty()) {
        // An empty answer is kept too, so that the next call asks again.
        cached = AskTheDevice();
        std::lock_guard guard(lock_);
        advertisingIdentifier_ = cached;
    }
    // Runs after the lock is released, so the callback may call this service again without
    // deadlock. It may be null, as when InitializeService only wants the cache filled.
    if (callback) callback(cached);
}

engine::Task<std::string> AdvertisingIdentifierService::GetAdvertisingIdentifierAsync(int, bool shouldResetCachedId) {
    // Every answer of this platform comes within the call, so there is nothing to wait for.
    engine::TaskSource<std::string> answer;
    // An exception thrown by the request becomes the task's error, so the caller meets it when
    // awaiting the task and not at the call.
    try {
        GetAdvertisingIdentifier([answer](const std::string& identifier) mutable { answer.SetResult(identifier); },
                                 shouldResetCachedId);
    } catch (...) {
        answer.SetError(std::current_exception());
    }
    return answer.task();
}

void AdvertisingIdentifierService::InitializeService(general::ioc::IServiceContainer&, std::function<void()> onComplete,
                                                     InitializationErrorCallback) {
    // The cache is filled before completion is reported, so whoever waits for onComplete can
    // already read the stored identifier.
    GetAdvertisingIdentifier(nullptr, false);
    onComplete();
}

void AdvertisingIdentifierService::Describe(engine::TypeBuilder<AdvertisingIdentifierService>& type) {
    type.Name("Modules.General.AdvertisingIdentifierService").Base<IAdvertisingIdentifier>();
    type.Base<general::initialization_queue::IInitializableService>().Constructor<>();
    type.Attribute(general::initialization_queue::InitQueueServiceAttribute(
        -20000, general::ioc::TypeOf<IAdvertisingIdentifier>()));
}

PlatformSplash::PlatformSplash(std::string serializedPropertyName, std::string description, int width, int height,
                               int targetDevice, PlatformSplashOrientation orientation)
    : SerializedPropertyName(std::move(serializedPropertyName)),
      Description(std::move(description)),
      Width(width),
      Height(height),
      Orientation(orientation),
      TargetDevice(targetDevice) {}

// Leaves the size at 0 by 0, which ToString takes as no size to show.
PlatformSplash::PlatformSplash(std::string serializedPropertyName, std::string description, int targetDevice,
                               PlatformSplashOrientation orientation)
    : PlatformSplash(std::move(serializedPropertyName), std::move(description), 0, 0, targetDevice, orientation) {}

// Builds the text in parts: "Phone " and "(1080x1920" and ", Portrait" and ")". The opened flag
// tells whether the orientation continues a bracket or starts it, and whether one must be closed.
// With no size and Universal orientation there is no bracket at all.
std::string PlatformSplash::ToString() const {
    std::string text;
    // A description made only of spaces and tabs counts as empty and is left out with its
    // separating blank.
    if (Description.find_first_not_of(" \t") != std::string::npos) text = Description + " ";
    bool opened = false;
    if (Width >= 1 && Height >= 1) {
        text += "(" + std::to_string(Width) + "x" + std::to_string(Height);
        opened = true;
    }
    if (Orientation != PlatformSplashOrientation::Universal) {
        text += opened ? ", " : "(";
        text += OrientationName(Orientation);
        opened = true;
    }
    if (opened) text += ")";
    return text;
}

// Divides both sides by one ratio, which keeps the image's proportions. A 500x250 image on a
// 1000x1000 screen has ratios 0.5 and 0.25: mode 0 uses 1 and keeps 500x250, mode 1 uses 0.5 for
// 1000x500, mode 2 uses 0.25 for 2000x1000, wider than the screen. The screen's sides must not be
// zero.
engine::Vec2 SplashHelperUtility::CalculateSplashSize(int splashMode, float textureWidth, float textureHeight,
                                                      float screenWidth, float screenHeight) {
    const float widthRatio = textureWidth / screenWidth;
    const float heightRatio = textureHeight / screenHeight;
    float ratio = 1;
    switch (splashMode) {
        case 0: ratio = std::max({widthRatio, heightRatio, 1.0f}); break;
        case 1: ratio = std::max(widthRatio, heightRatio); break;
        case 2: ratio = std::min(widthRatio, heightRatio); break;
        default:
            throw general::NotSupportedError("Splash type with value " + std::to_string(splashMode) +
                                             " not implemented!");
    }
    return {textureWidth / ratio, textureHeight / ratio};
}

}  // namespace modules::platform

namespace modules::platform {

namespace {
// Being marked as not returning lets the members below that have a return type end without a
// return statement.
[[noreturn]] void NoSplash() { throw general::NotSupportedError("This platform has no static splash image"); }
}  // namespace

engine::Vec2 SplashHelperDummy::SplashSize() const { NoSplash(); }
std::shared_ptr<engine::PixelImage> SplashHelperDummy::LoadSplash() { NoSplash(); }
void SplashHelperDummy::UnloadSplash(const std::shared_ptr<engine::PixelImage>&) { NoSplash(); }

std::shared_ptr<engine::PixelImage> SplashHelperAndroid::LoadSplash() {
    // The package's resources lie beside its streaming assets.
    const std::string address = general::PathUtils::RemoveLastPathComponent(general::PathUtils::GetDataRoot()) +
                                "/res/drawable/" + std::string(SplashFileName);
    // With an error code the check reports a failed lookup as false instead of throwing, so it too
    // ends as no image.
    std::error_code error;
    if (!std::filesystem::is_regular_file(address, error)) return nullptr;
    auto image = std::make_shared<engine::PixelImage>(engine::LoadPixelImage(address));
    if (image->empty()) return nullptr;
    // The mode is read only once there is an image to measure. An unsupported mode throws before
    // the assignment, so splashSize_ keeps its earlier value.
    const std::int32_t splashMode =
        NativeUtilities::CallStatic<std::int32_t>(std::string(GetMetaDataMethodName), std::string(SplashMetaDataKey));
    splashSize_ = SplashHelperUtility::CalculateSplashSize(
        splashMode, static_cast<float>(image->width), static_cast<float>(image->height), screenSize_.x, screenSize_.y);
    return image;
}

ISplashHelper& SplashHelper::Implementor() const {
    // The member is mutable because SplashSize is const yet may be the first call to need the
    // helper.
    if (!splashHelperImplementor_) splashHelperImplementor_ = std::make_unique<SplashHelperAndroid>(screenSize_);
    return *splashHelperImplementor_;
}
engine::Vec2 SplashHelper::SplashSize() const { return Implementor().SplashSize(); }
std::shared_ptr<engine::PixelImage> SplashHelper::LoadSplash() { return Implementor().LoadSplash(); }
void SplashHelper::UnloadSplash(const std::shared_ptr<engine::PixelImage>& image) { Implementor().UnloadSplash(image); }

}  // namespace modules::platform
