#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "modules/framework/abstraction/module_records.h"

namespace modules::advertising {

namespace abstraction = general::abstraction;
using abstraction::AdActionResultType;
using abstraction::AdModule;

// A key that closes a test ad with a chosen result.
struct AdCloseStatusHotKey {
    std::string hotkey = "Escape";  // the window's key name
    AdActionResultType closeResultType = AdActionResultType::Success;
};

// What every test ad kind shares: how long its first and later loads take, and the keys that close it.
class AdModuleSettings {
public:
    virtual ~AdModuleSettings() = default;
    virtual AdModule ModuleType() const = 0;

    std::int32_t FirstLoadDelay() const { return firstLoadDelay; }
    void SetFirstLoadDelay(std::int32_t value) { firstLoadDelay = value; }
    std::int32_t ReloadDelay() const { return reloadDelay; }
    void SetReloadDelay(std::int32_t value) { reloadDelay = value; }
    const std::vector<AdCloseStatusHotKey>& HotKeys() const { return hotKeys; }
    void SetHotKeys(std::vector<AdCloseStatusHotKey> value) { hotKeys = std::move(value); }

    std::int32_t firstLoadDelay = 1;
    std::int32_t reloadDelay = 2;
    std::vector<AdCloseStatusHotKey> hotKeys{AdCloseStatusHotKey{}};
};

struct InterstitialSettings final : AdModuleSettings {
    AdModule ModuleType() const override { return AdModule::Interstitial; }
};

struct RewardedVideoSettings final : AdModuleSettings {
    AdModule ModuleType() const override { return AdModule::RewardedVideo; }
};

enum class BannerSizeType {
    BannerType_320x50 = 0,
    BannerType_300x250 = 1,
    BannerType_728x90 = 2,
    BannerType_160x600 = 3,
    BannerType_Custom = 4
};
enum class BannerPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5 };
enum class DeviceDPI {
    None = 0,
    Iphone5 = 326,
    Iphone7Plus = 401,
    IphoneX = 463,
    IphoneXr = 324,
    IphoneXsMax = 456,
    SamsungS8 = 568,
    XiaomiRN5 = 403,
    Custom = 465
};

// The test banner: its size, where it sits and which screen areas it keeps clear of.
struct CustomBannerSettings final : AdModuleSettings {
    CustomBannerSettings() = default;
    CustomBannerSettings(BannerSizeType sizeType, BannerPosition position, engine::Vec2 customBannerSize,
                         bool useNotchArea, float notchAreaSize, bool useHomeButtonArea, float homeButtonAreaSize,
                         DeviceDPI currentDeviceDPI, std::int32_t customDeviceDPI)
        : sizeType(sizeType),
          position(position),
          customBannerSize(customBannerSize),
          useNotchArea(useNotchArea),
          notchAreaSize(notchAreaSize),
          useHomeButtonArea(useHomeButtonArea),
          homeButtonAreaSize(homeButtonAreaSize),
          currentDeviceDPI(currentDeviceDPI),
          customDeviceDPI(customDeviceDPI) {}

    AdModule ModuleType() const override { return AdModule::Banner; }
    BannerSizeType SizeType() const { return sizeType; }
    BannerPosition Position() const { return position; }
    engine::Vec2 CustomBannerSize() const { return customBannerSize; }
    float NotchAreaSize() const { return useNotchArea ? notchAreaSize : 0.0f; }
    float HomeButtonAreaSize() const { return useHomeButtonArea ? homeButtonAreaSize : 0.0f; }
    // The dots per inch the banner is sized for: the named device's, or the custom value, or 463.
    std::int32_t CurrentDeviceDPI() const;

    BannerSizeType sizeType = BannerSizeType::BannerType_320x50;
    BannerPosition position = BannerPosition::Bottom;
    engine::Vec2 customBannerSize{};
    bool useNotchArea = true;
    float notchAreaSize = 63;
    bool useHomeButtonArea = true;
    float homeButtonAreaSize = 44;
    DeviceDPI currentDeviceDPI = DeviceDPI::IphoneX;
    std::int32_t customDeviceDPI = 0;
};

// How long a full-screen test ad runs, and when its close button appears.
struct VideoSettings {
    float FullScreenAdDuration() const { return fullScreenAdDuration; }
    float InterstitialCloseButtonDelay() const { return interstitialCloseButtonDelay; }
    bool ShouldUseUnscaledDeltaTime() const { return shouldUseUnscaledDeltaTime; }

    float fullScreenAdDuration = 15;
    float interstitialCloseButtonDelay = 5;
    bool shouldUseUnscaledDeltaTime = false;
};

// The settings asset of the test ad service: which kinds it offers and how each behaves.
struct AdvertisingEditorSettings {
    std::int32_t supportedModules = 7;  // AdModule flags: rewarded video, interstitial and banner
    CustomBannerSettings customBannerSettings{
        BannerSizeType::BannerType_320x50, BannerPosition::Bottom, {0, 0}, true, 63, true, 44, DeviceDPI::IphoneX, 0};
    VideoSettings videoSettings;
    InterstitialSettings interstitialModuleSettings;
    RewardedVideoSettings rewardedVideoModuleSettings;

    const CustomBannerSettings& EditorBannerSettings() const { return customBannerSettings; }
    const VideoSettings& EditorVideoSettings() const { return videoSettings; }
    const InterstitialSettings& EditorInterstitialModuleSettings() const { return interstitialModuleSettings; }
    const RewardedVideoSettings& EditorRewardedVideoModuleSettings() const { return rewardedVideoModuleSettings; }
    // The offered kinds in the order of the records: banner, interstitial, rewarded video.
    std::vector<AdModule> SupportedModules() const;

    static void Describe(engine::TypeBuilder<AdvertisingEditorSettings>& type);
};

}  // namespace modules::advertising
